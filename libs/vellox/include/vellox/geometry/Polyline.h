#pragma once

#include <vector>

#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

class Path;

// An open chain of points, kept as given.
class Polyline : public TranslatableDefaults<Polyline> {
 public:
  Polyline() = default;
  explicit Polyline(std::vector<Point> points) : points_(std::move(points)) {}
  explicit Polyline(const LineSegment& segment) : points_{segment.start, segment.end} {}

  const std::vector<Point>& points() const { return points_; }
  std::vector<LineSegment> lineSegments() const { return LineSegment::polylineSegments(points_); }
  Rect boundingRect() const { return Rect::containingPoints(points_); }

  // Moved so that the bounding rectangle's origin is (0, 0).
  Polyline normalized() const;
  void normalize() { *this = normalized(); }

  Polyline translated(const Vector& v) const { return Polyline(vellox::translated(points_, v)); }
  // Not closed.
  Path path() const;

 private:
  std::vector<Point> points_;
};

}  // namespace vellox
