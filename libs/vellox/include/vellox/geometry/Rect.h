#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

struct LineSegment;
class Path;
// An axis-aligned rectangle; y grows downwards, so the top edge lies at origin.y.
// Null (an origin coordinate +infinity) is the empty set: it contains and intersects nothing
// and is neutral for union. Sizes may be negative; set operations standardize first.
struct Rect : TranslatableDefaults<Rect>,
              ScalableDefaults<Rect>,
              HitTestableDefaults<Rect>,
              EdgeInsettableDefaults<Rect> {
  Point origin;
  Size size;

  static const Rect null;
  static const Rect zero;

  constexpr Rect() = default;
  constexpr Rect(const Point& origin, const Size& size) : origin(origin), size(size) {}
  constexpr Rect(float x, float y, float width, float height) : origin(x, y), size(width, height) {}
  // Origin (0, 0).
  constexpr explicit Rect(const Size& size) : size(size) {}

  static constexpr Rect fromCenter(const Point& center, const Size& size) {
    return {Point(center.x - size.width * 0.5f, center.y - size.height * 0.5f), size};
  }
  // Always standardized.
  static constexpr Rect fromPoints(const Point& a, const Point& b) {
    float x = a.x, width = b.x - a.x;
    if (b.x < a.x) x = b.x, width = a.x - b.x;
    float y = a.y, height = b.y - a.y;
    if (b.y < a.y) y = b.y, height = a.y - b.y;
    return {x, y, width, height};
  }
  // As fromPoints, then each side raised to the minimum; the origin stays.
  static constexpr Rect fromPoints(const Point& a, const Point& b, const Size& minSize) {
    Rect r = fromPoints(a, b);
    if (r.size.width <= minSize.width) r.size.width = minSize.width;
    if (r.size.height <= minSize.height) r.size.height = minSize.height;
    return r;
  }
  static constexpr Rect fromMinMax(float minX, float minY, float maxX, float maxY) {
    return fromPoints(Point(minX, minY), Point(maxX, maxY));
  }
  // Null for an empty sequence.
  template <std::ranges::input_range Points>
  static Rect containingPoints(const Points& points) {
    Rect result = null;
    for (const Point& p : points) result.extend(p);
    return result;
  }
  // Null for an empty or all-null sequence; a single non-null element comes back unchanged.
  template <std::ranges::input_range Rects>
  static Rect formingUnionOf(const Rects& rects) {
    Rect result = null;
    for (const Rect& r : rects) {
      if (result.isNull())
        result = r;
      else if (!r.isNull())
        result = result.combinedWith(r);
    }
    return result;
  }

  constexpr float x() const { return origin.x; }
  constexpr float y() const { return origin.y; }
  constexpr float width() const { return size.width; }
  constexpr float height() const { return size.height; }
  constexpr void setX(float value) { origin.x = value; }
  constexpr void setY(float value) { origin.y = value; }
  constexpr void setWidth(float value) { size.width = value; }
  constexpr void setHeight(float value) { size.height = value; }

  constexpr float minX() const { return origin.x; }
  constexpr float minY() const { return origin.y; }
  constexpr float maxX() const { return origin.x + size.width; }
  constexpr float maxY() const { return origin.y + size.height; }
  constexpr float midX() const { return size.width * 0.5f + origin.x; }
  constexpr float midY() const { return size.height * 0.5f + origin.y; }
  constexpr Point center() const { return {midX(), midY()}; }
  constexpr void setCenter(const Point& c) { origin = c + Vector(size * -0.5f); }
  float diagonalLength() const { return std::sqrt(size.width * size.width + size.height * size.height); }
  constexpr float dimension(Orientation orientation) const {
    return orientation == Orientation::horizontal ? size.width : size.height;
  }

  constexpr bool isNull() const {
    return origin.x == std::numeric_limits<float>::infinity() || origin.y == std::numeric_limits<float>::infinity();
  }
  // A negative size is not empty.
  constexpr bool isEmpty() const { return isNull() || size.width == 0 || size.height == 0; }

  constexpr Rect withX(float value) const { return {value, origin.y, size.width, size.height}; }
  constexpr Rect withY(float value) const { return {origin.x, value, size.width, size.height}; }
  constexpr Rect withWidth(float value) const { return {origin.x, origin.y, value, size.height}; }
  constexpr Rect withHeight(float value) const { return {origin.x, origin.y, size.width, value}; }
  constexpr Rect withOrigin(const Point& value) const { return {value, size}; }
  constexpr Rect withSize(const Size& value) const { return {origin, value}; }

  constexpr Point cornerPoint(RectCorner corner) const {
    switch (corner) {
      case RectCorner::topLeft: return origin;
      case RectCorner::topRight: return {maxX(), origin.y};
      case RectCorner::bottomLeft: return {origin.x, maxY()};
      case RectCorner::bottomRight: return {maxX(), maxY()};
    }
    return origin;
  }
  constexpr std::array<Point, 4> cornerPoints(RectCorner start, RotationDirection direction) const {
    auto corners = allRectCorners(start, direction);
    return {cornerPoint(corners[0]), cornerPoint(corners[1]), cornerPoint(corners[2]), cornerPoint(corners[3])};
  }
  constexpr Point midPointAtEdge(RectEdge edge) const {
    switch (edge) {
      case RectEdge::top: return {midX(), origin.y};
      case RectEdge::right: return {maxX(), midY()};
      case RectEdge::bottom: return {midX(), maxY()};
      case RectEdge::left: return {origin.x, midY()};
    }
    return origin;
  }
  constexpr std::array<Point, 4> edgeMidPoints(RectEdge start, RotationDirection direction) const {
    auto edges = allRectEdges(start, direction);
    return {midPointAtEdge(edges[0]), midPointAtEdge(edges[1]), midPointAtEdge(edges[2]), midPointAtEdge(edges[3])};
  }

  using HitTestableDefaults<Rect>::contains;
  // Borders inclusive, on the standardized rectangle; false for null.
  bool contains(const Point& p) const;
  // The closed standardized rectangles share a point; false when either is null.
  bool intersects(const Rect& other) const;

  // Null is neutral and the other operand comes back unchanged.
  Rect union_(const Rect& other) const;
  void formUnion(const Rect& other) { *this = union_(other); }
  // A null rectangle becomes the point with size zero.
  Rect extending(const Point& p) const;
  void extend(const Point& p) { *this = extending(p); }

  Rect standardized() const;
  // Outward to integral edges.
  Rect integral() const;

  // Null when either extent would become negative; null comes back unchanged.
  Rect insetting(float d) const;
  Rect insetting(const EdgeInsets& insets) const;

  // Standardized, then moved; null unchanged.
  Rect translated(const Vector& v) const;
  using ScalableDefaults<Rect>::scaled;
  using ScalableDefaults<Rect>::scale;
  // No null check and no standardizing.
  constexpr Rect scaled(float sx, float sy, const Point& anchor) const {
    return {origin.scaled(sx, sy, anchor), Size(sx * size.width, sy * size.height)};
  }

  // The band of the given thickness along an edge, inside or outside the rectangle. An inward
  // band never reaches past the opposite edge: it is clamped to the whole rectangle.
  Rect rectFromEdge(RectEdge edge, float distance, RectEdgeDirection direction) const;

  // p mapped from this rectangle's frame into the target's; nothing when either is null or
  // has a zero side.
  std::optional<Point> scalePoint(const Point& p, const Rect& target) const;

  // Edges walked in the direction, and the two axes, as stored (defined with LineSegment).
  LineSegment segmentForEdge(RectEdge edge, RotationDirection direction) const;
  LineSegment segmentForEdge(RectCorner fromCorner, RotationDirection direction) const;
  std::array<LineSegment, 4> edgeSegments(RectEdge start, RotationDirection direction) const;
  // Horizontal runs from right to left, vertical from top to bottom.
  LineSegment segmentForAxis(Orientation orientation) const;
  std::array<LineSegment, 2> axesSegments() const;
  // An end inside, or a crossing with an edge; parallel edges never count.
  bool intersects(const LineSegment& segment) const;

  // The closed outline from the top-left corner clockwise (defined with Path).
  Path path() const;

  std::string debugDescription() const;

  friend constexpr bool operator==(const Rect& a, const Rect& b) { return a.origin == b.origin && a.size == b.size; }

 private:
  // Both non-null: the smallest standardized rectangle covering the two.
  Rect combinedWith(const Rect& other) const;
};

inline constexpr Rect Rect::null{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(), 0, 0};
inline constexpr Rect Rect::zero{0, 0, 0, 0};

template <class Self>
bool HitTestableDefaults<Self>::contains(const Rect& rect) const {
  return containsAll(rect.cornerPoints(RectCorner::topLeft, RotationDirection::clockwise));
}

}  // namespace vellox

template <>
struct std::hash<vellox::Rect> {
  std::size_t operator()(const vellox::Rect& value) const noexcept;
};
