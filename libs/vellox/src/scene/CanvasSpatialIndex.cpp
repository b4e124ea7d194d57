#include "CanvasSpatialIndex.h"

#include <algorithm>
#include <cmath>

namespace vellox::detail {

namespace {

// The finest cells fit a few typical elements; each coarser grid is four times as wide.
constexpr double finestSpatialCellSize = 128;
constexpr double spatialCellGrowth = 4;
// Cell numbers stay far inside the 64-bit range; coordinates beyond it go aside.
constexpr double largestSpatialCellNumber = 1e15;

bool spatialIndexRemoveOne(std::vector<CanvasObjectIdentifier>& identifiers, const CanvasObjectIdentifier& identifier) {
  auto found = std::ranges::find(identifiers, identifier);
  if (found == identifiers.end()) return false;
  if (found != identifiers.end() - 1) *found = std::move(identifiers.back());
  identifiers.pop_back();
  return true;
}

}  // namespace

std::size_t CanvasSpatialIndex::CellKeyHash::operator()(const CellKey& key) const noexcept {
  // Mixed so that neighbouring cells spread over the trie's buckets.
  std::uint64_t h = static_cast<std::uint64_t>(key.x) * 0x9E3779B97F4A7C15ull;
  h ^= static_cast<std::uint64_t>(key.y) + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2);
  h ^= static_cast<std::uint64_t>(key.level) * 0xC2B2AE3D27D4EB4Full;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 32;
  return static_cast<std::size_t>(h);
}

double CanvasSpatialIndex::cellSize(int level) { return finestSpatialCellSize * std::pow(spatialCellGrowth, level); }

bool CanvasSpatialIndex::cellSpan(const Rect& standardized, int level, CellSpan& span) {
  const double size = cellSize(level);
  // Float bounds as Rect compares them, divided by a positive size: the order of any point
  // between them is kept, so a point inside lands in a cell inside.
  const double bounds[4] = {std::floor(static_cast<double>(standardized.minX()) / size),
                            std::floor(static_cast<double>(standardized.minY()) / size),
                            std::floor(static_cast<double>(standardized.maxX()) / size),
                            std::floor(static_cast<double>(standardized.maxY()) / size)};
  for (double bound : bounds)
    if (!(std::fabs(bound) <= largestSpatialCellNumber)) return false;
  span = CellSpan{static_cast<std::int64_t>(bounds[0]), static_cast<std::int64_t>(bounds[1]),
                  static_cast<std::int64_t>(bounds[2]), static_cast<std::int64_t>(bounds[3])};
  return true;
}

int CanvasSpatialIndex::levelFor(const Rect& standardized) {
  for (int level = 0; level < levelCount; ++level) {
    CellSpan span;
    if (!cellSpan(standardized, level, span)) return levelCount;
    if (span.maxX - span.minX <= 1 && span.maxY - span.minY <= 1) return level;
  }
  return levelCount;
}

void CanvasSpatialIndex::insert(const CanvasObjectIdentifier& identifier, const Rect& frame) {
  if (frame.isNull()) return;
  const Rect standardized = frame.standardized();
  const int level = levelFor(standardized);
  ++population_;
  if (level == levelCount) {
    auto unbounded = unbounded_ ? std::make_shared<std::vector<CanvasObjectIdentifier>>(*unbounded_)
                                : std::make_shared<std::vector<CanvasObjectIdentifier>>();
    unbounded->push_back(identifier);
    unbounded_ = std::move(unbounded);
    return;
  }
  ++levelPopulation_[static_cast<std::size_t>(level)];
  CellSpan span;
  cellSpan(standardized, level, span);
  for (std::int64_t y = span.minY; y <= span.maxY; ++y)
    for (std::int64_t x = span.minX; x <= span.maxX; ++x) {
      const CellKey key{level, x, y};
      if (auto* cell = cells_.findMutable(key))
        cell->push_back(identifier);
      else
        cells_.insertOrAssign(key, {identifier});
    }
}

void CanvasSpatialIndex::remove(const CanvasObjectIdentifier& identifier, const Rect& frame) {
  if (frame.isNull()) return;
  const Rect standardized = frame.standardized();
  const int level = levelFor(standardized);
  --population_;
  if (level == levelCount) {
    auto unbounded = std::make_shared<std::vector<CanvasObjectIdentifier>>(*unbounded_);
    spatialIndexRemoveOne(*unbounded, identifier);
    unbounded_ = std::move(unbounded);
    return;
  }
  --levelPopulation_[static_cast<std::size_t>(level)];
  CellSpan span;
  cellSpan(standardized, level, span);
  for (std::int64_t y = span.minY; y <= span.maxY; ++y)
    for (std::int64_t x = span.minX; x <= span.maxX; ++x) {
      const CellKey key{level, x, y};
      auto* cell = cells_.findMutable(key);
      if (cell == nullptr) continue;
      spatialIndexRemoveOne(*cell, identifier);
      if (cell->empty()) cells_.erase(key);
    }
}

void CanvasSpatialIndex::collectAt(const Point& point, std::vector<const CanvasObjectIdentifier*>& found) const {
  if (unbounded_)
    for (const auto& identifier : *unbounded_) found.push_back(&identifier);
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  const Rect at(point, Size(0, 0));
  for (int level = 0; level < levelCount; ++level) {
    if (levelPopulation_[static_cast<std::size_t>(level)] == 0) continue;
    CellSpan span;
    if (!cellSpan(at, level, span)) continue;
    if (const auto* cell = cells_.find(CellKey{level, span.minX, span.minY}))
      for (const auto& identifier : *cell) found.push_back(&identifier);
  }
}

bool CanvasSpatialIndex::collectIn(const std::vector<Rect>& rects,
                                   std::vector<const CanvasObjectIdentifier*>& found) const {
  // The cells to look at first: too many of them and the plain walk is cheaper.
  std::vector<std::pair<int, CellSpan>> spans;
  double cellsToVisit = 0;
  for (const Rect& rect : rects) {
    if (rect.isNull()) continue;
    const Rect standardized = rect.standardized();
    for (int level = 0; level < levelCount; ++level) {
      if (levelPopulation_[static_cast<std::size_t>(level)] == 0) continue;
      CellSpan span;
      if (!cellSpan(standardized, level, span)) return false;
      cellsToVisit +=
          (static_cast<double>(span.maxX - span.minX) + 1) * (static_cast<double>(span.maxY - span.minY) + 1);
      if (cellsToVisit > static_cast<double>(population_)) return false;
      spans.emplace_back(level, span);
    }
  }
  if (unbounded_)
    for (const auto& identifier : *unbounded_) found.push_back(&identifier);
  for (const auto& [level, span] : spans)
    for (std::int64_t y = span.minY; y <= span.maxY; ++y)
      for (std::int64_t x = span.minX; x <= span.maxX; ++x)
        if (const auto* cell = cells_.find(CellKey{level, x, y}))
          for (const auto& identifier : *cell) found.push_back(&identifier);
  return true;
}

}  // namespace vellox::detail
