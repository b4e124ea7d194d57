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

bool GridRectUnionSet::updateRect(const Key& key, const GridRect& rect, bool recompute) {
  auto entry = rects_.find(key);
  if (entry != rects_.end()) {
    GridRect previous = entry->second;
    entry->second = rect;
    if (recompute) return true;
    // Every side that the previous frame did not hold is still held by another frame, so the
    // union stays exact unless the replacement gives up a side.
    if (leavesBorder(previous, *unionRect_, &rect)) return true;
  } else {
    rects_.emplace(key, rect);
    if (recompute) return true;
  }
  unionRect_ = unionRect_ ? unionRect_->union_(rect) : rect;
  return false;
}

bool GridRectUnionSet::removeRect(const Key& key, bool recompute) {
  auto entry = rects_.find(key);
  if (entry == rects_.end()) return recompute;
  bool touchesBorder = !recompute && leavesBorder(entry->second, *unionRect_, nullptr);
  rects_.erase(entry);
  return recompute || touchesBorder;
}

void GridRectUnionSet::recomputeUnion() {
  unionRect_ = GridRect::formingUnionOf(rects_ | std::views::values);
}

}  // namespace plexa_model
