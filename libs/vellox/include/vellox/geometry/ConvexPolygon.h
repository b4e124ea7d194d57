#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Polygon.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

class Path;

// A polygon known to be convex. The factories emit their vertices clockwise on the y-down
// canvas, which the containment test expects. Factories, translation and insetting stop the
// program when their result would not be convex (a caller error).
class ConvexPolygon : public TranslatableDefaults<ConvexPolygon>,
                      public HitTestableDefaults<ConvexPolygon>,
                      public InsettableDefaults<ConvexPolygon> {
 public:
  static constexpr std::string_view debugTypeName = "ConvexPolygon";

  ConvexPolygon() = default;
  // Corners from the top-left clockwise; empty for a null rectangle or a zero side.
  explicit ConvexPolygon(const Rect& rect);
  explicit ConvexPolygon(const Size& rectOf) : ConvexPolygon(Rect(rectOf)) {}
  // The rectangle with the listed corners cut off by the chamfer size.
  ConvexPolygon(const Rect& rect, const Size& chamferSize, const std::unordered_set<RectCorner>& corners);
  ConvexPolygon(const Size& rectOf, const Size& chamferSize, const std::unordered_set<RectCorner>& corners)
      : ConvexPolygon(Rect(rectOf), chamferSize, corners) {}
  // The same from a braced list of corners, without building a set.
  ConvexPolygon(const Rect& rect, const Size& chamferSize, std::initializer_list<RectCorner> corners);
  ConvexPolygon(const Size& rectOf, const Size& chamferSize, std::initializer_list<RectCorner> corners)
      : ConvexPolygon(Rect(rectOf), chamferSize, corners) {}

  // Nothing unless the polygon is convex.
  static std::optional<ConvexPolygon> fromPolygon(Polygon polygon);
  static std::optional<ConvexPolygon> fromPoints(std::vector<Point> points) {
    return fromPolygon(Polygon(std::move(points)));
  }

  // The midpoints of the top, right, bottom and left edges.
  static ConvexPolygon rhombusIn(const Rect& rect);
  static ConvexPolygon rhombusOf(const Size& size) { return rhombusIn(Rect(size)); }
  // Two opposite corners moved along their edges by the offset, clamped to the side; an offset
  // reaching the whole side gives the empty polygon.
  static ConvexPolygon parallelogramIn(const Rect& rect, Orientation orientation, RotationDirection skewDirection,
                                       float skewOffset);
  static ConvexPolygon parallelogramOf(const Size& size, Orientation orientation, RotationDirection skewDirection,
                                       float skewOffset) {
    return parallelogramIn(Rect(size), orientation, skewDirection, skewOffset);
  }
  // Apexes at the two ends along the orientation, apexLength deep (at most half the side).
  static ConvexPolygon hexagonIn(const Rect& rect, Orientation orientation, float apexLength);
  static ConvexPolygon hexagonOf(const Size& size, Orientation orientation, float apexLength) {
    return hexagonIn(Rect(size), orientation, apexLength);
  }

  static const ConvexPolygon& empty();

  const Polygon& polygon() const { return polygon_; }
  const std::vector<Point>& points() const { return polygon_.points(); }
  bool isEmpty() const { return polygon_.isEmpty(); }
  std::vector<LineSegment> lineSegments() const { return polygon_.lineSegments(); }
  Rect boundingRect() const { return polygon_.boundingRect(); }

  using HitTestableDefaults<ConvexPolygon>::contains;
  // Edges and vertices included; expects clockwise (y-down) vertices.
  bool contains(const Point& point) const;
  bool intersects(const Rect& rect) const;

  ConvexPolygon translated(const Vector& v) const;
  // Every edge moved inwards by the distance (outwards when negative).
  ConvexPolygon insetting(float distance) const;

  // The closed outline through the points.
  Path path() const;

  std::string debugDescription() const;

  friend bool operator==(const ConvexPolygon& a, const ConvexPolygon& b) { return a.polygon_ == b.polygon_; }

 private:
  explicit ConvexPolygon(Polygon polygon, bool /*checked*/) : polygon_(std::move(polygon)) {}
  static ConvexPolygon requiringConvex(std::vector<Point> points);
  // `isCut(corner)` tells whether a corner is cut off.
  template <class IsCut>
  static ConvexPolygon chamferedRect(const Rect& rect, const Size& chamferSize, IsCut&& isCut);

  Polygon polygon_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::ConvexPolygon> {
  std::size_t operator()(const vellox::ConvexPolygon& value) const noexcept {
    return std::hash<vellox::Polygon>()(value.polygon());
  }
};
