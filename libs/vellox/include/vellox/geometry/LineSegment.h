#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "vellox/geometry/Angle.h"
#include "vellox/geometry/HitTestable.h"
#include "vellox/geometry/Line.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

class Path;

struct LineSegment : TranslatableDefaults<LineSegment>, ScalableDefaults<LineSegment> {
  Point start;
  Point end;

  constexpr LineSegment() = default;
  constexpr LineSegment(const Point& start, const Point& end) : start(start), end(end) {}

  constexpr Vector vector() const { return Vector(start, end); }
  constexpr std::array<Point, 2> points() const { return {start, end}; }
  constexpr Point midPoint() const { return {(start.x + end.x) * 0.5f, (start.y + end.y) * 0.5f}; }
  // 0 points along +y, as Vector::angle.
  Angle angle() const { return vector().angle(); }
  // The segment must not have zero length.
  Line line() const { return Line(start, end); }
  Rect frame() const;

  // Crossing or touching at one point; collinear overlapping segments do not intersect.
  bool intersects(const LineSegment& other) const {
    return Line::intersection(start, end, other.start, other.end, true).is<Line::Intersection::PointCase>();
  }
  std::optional<Point> intersect(const LineSegment& other) const {
    return Line::intersection(start, end, other.start, other.end, true).pointValue();
  }

  constexpr LineSegment translated(const Vector& v) const { return {start.translated(v), end.translated(v)}; }
  using ScalableDefaults<LineSegment>::scaled;
  using ScalableDefaults<LineSegment>::scale;
  constexpr LineSegment scaled(float sx, float sy, const Point& anchor) const {
    return {start.scaled(sx, sy, anchor), end.scaled(sx, sy, anchor)};
  }

  // The closed edge list: n segments, the last back to the first point.
  Path path() const;

  static std::vector<LineSegment> polygonSegments(std::span<const Point> points);
  // The open edge list: n - 1 segments.
  static std::vector<LineSegment> polylineSegments(std::span<const Point> points);

  std::string debugDescription() const;

  friend constexpr bool operator==(const LineSegment& a, const LineSegment& b) {
    return a.start == b.start && a.end == b.end;
  }
};

template <class Self>
bool HitTestableDefaults<Self>::contains(const LineSegment& segment) const {
  return self().contains(segment.start) && self().contains(segment.end);
}

}  // namespace vellox
