#pragma once

// Where the canvas's objects lie: a hierarchy of uniform grids whose cells list the objects
// whose frames reach into them. Each object sits in the finest grid in which its frame spans
// at most two cells along each axis, so a point meets one cell per grid and no object twice;
// frames too large or not finite for any grid are kept aside and always taken. Null frames
// contain and meet nothing and are not kept at all.
//
// The index only narrows the search: it yields every object whose frame may hold a point or
// meet a rectangle (edges included, as Rect::contains and Rect::intersects judge them), and
// the caller still tests each one. Copies share their cells until changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/CanvasObject.h"
#include "vellox/scene/detail/PersistentHashTrie.h"

namespace vellox::detail {

class CanvasSpatialIndex {
 public:
  void insert(const CanvasObjectIdentifier& identifier, const Rect& frame);
  // `frame` must be the one the object was inserted with.
  void remove(const CanvasObjectIdentifier& identifier, const Rect& frame);

  // Every object whose frame may hold the point, each once, in no defined order.
  void collectAt(const Point& point, std::vector<const CanvasObjectIdentifier*>& found) const;
  // Every object whose frame may meet one of the rectangles, possibly repeated, in no defined
  // order; false, with nothing collected, when the rectangles cover more cells than there are
  // objects, so that walking every object is cheaper.
  bool collectIn(const std::vector<Rect>& rects, std::vector<const CanvasObjectIdentifier*>& found) const;

 private:
  static constexpr int levelCount = 10;

  struct CellKey {
    std::int64_t level;
    std::int64_t x;
    std::int64_t y;
    bool operator==(const CellKey&) const = default;
  };
  struct CellKeyHash {
    std::size_t operator()(const CellKey& key) const noexcept;
  };
  // The cells a frame's closed span covers in one grid.
  struct CellSpan {
    std::int64_t minX, minY, maxX, maxY;
  };

  static double cellSize(int level);
  static bool cellSpan(const Rect& standardized, int level, CellSpan& span);
  // The grid the frame belongs in, or levelCount for the objects kept aside.
  static int levelFor(const Rect& standardized);

  PersistentHashTrie<CellKey, std::vector<CanvasObjectIdentifier>, CellKeyHash> cells_;
  std::array<std::size_t, levelCount> levelPopulation_{};
  // Shared between copies until one of them changes it.
  std::shared_ptr<const std::vector<CanvasObjectIdentifier>> unbounded_;
  std::size_t population_ = 0;
};

}  // namespace vellox::detail
