#include "plexa_model/grid/GridRectUnionSet.h"

namespace plexa_model {

namespace {

// Whether a frame reaches a side of the union that `replacement` (if any) does not reach: only
// then can the union shrink.
bool leavesBorder(const GridRect& frame, const GridRect& unionRect, const GridRect* replacement) {
  bool r = replacement != nullptr;
  return (frame.minX() == unionRect.minX() && !(r && replacement->minX() <= unionRect.minX())) ||
         (frame.maxX() == unionRect.maxX() && !(r && replacement->maxX() >= unionRect.maxX())) ||
         (frame.minY() == unionRect.minY() && !(r && replacement->minY() <= unionRect.minY())) ||
         (frame.maxY() == unionRect.maxY() && !(r && replacement->maxY() >= unionRect.maxY()));
}

}  // namespace

// A copy has entries of its own, so its owners are looked up again.
GridRectUnionSet::GridRectUnionSet(const GridRectUnionSet& other)
    : unionRect_(other.unionRect_), positions_(other.positions_), rects_(other.rects_), owners_(rects_.size()) {
  for (auto& entry : positions_) owners_[entry.second] = &entry;
}

GridRectUnionSet& GridRectUnionSet::operator=(const GridRectUnionSet& other) {
  if (this != &other) *this = GridRectUnionSet(other);
  return *this;
}

bool GridRectUnionSet::updateRect(const Key& key, const GridRect& rect, bool recompute) {
  auto entry = positions_.find(key);
  if (entry != positions_.end()) {
    GridRect& stored = rects_[entry->second];
    GridRect previous = stored;
    stored = rect;
    if (recompute) return true;
    // Every side that the previous frame did not hold is still held by another frame, so the
    // union stays exact unless the replacement gives up a side.
    if (leavesBorder(previous, *unionRect_, &rect)) return true;
  } else {
    auto inserted = positions_.emplace(key, rects_.size()).first;
    rects_.push_back(rect);
    owners_.push_back(&*inserted);
    if (recompute) return true;
  }
  unionRect_ = unionRect_ ? unionRect_->union_(rect) : rect;
  return false;
}

bool GridRectUnionSet::removeRect(const Key& key, bool recompute) {
  auto entry = positions_.find(key);
  if (entry == positions_.end()) return recompute;
  std::size_t position = entry->second;
  bool touchesBorder = !recompute && leavesBorder(rects_[position], *unionRect_, nullptr);
  // The last frame takes the place of the removed one.
  rects_[position] = rects_.back();
  owners_[position] = owners_.back();
  owners_[position]->second = position;
  rects_.pop_back();
  owners_.pop_back();
  positions_.erase(entry);
  return recompute || touchesBorder;
}

void GridRectUnionSet::recomputeUnion() { unionRect_ = GridRect::formingUnionOf(rects_); }

}  // namespace plexa_model
