#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Translatable.h"

namespace vellox {

class Path;

// A closed polygon: no points, or at least three with no two consecutive points equal and the
// last different from the first. The constructors clean their input to keep this.
class Polygon : public TranslatableDefaults<Polygon> {
 public:
  static constexpr std::string_view debugTypeName = "Polygon";

  Polygon() = default;
  explicit Polygon(std::vector<Point> points);
  // Corners from the top-left clockwise; empty for a null rectangle or a zero side.
  explicit Polygon(const Rect& rect);

  static const Polygon& empty();

  bool isEmpty() const { return points_ == nullptr; }
  const std::vector<Point>& points() const { return points_ ? *points_ : noPoints(); }
  std::vector<LineSegment> lineSegments() const { return LineSegment::polygonSegments(points()); }
  Rect boundingRect() const { return Rect::containingPoints(points()); }

  // Turns all of one sign summing to one full turn. Collinear vertices count with the
  // clockwise (y-down) turns, so they keep a clockwise polygon convex.
  bool isConvex() const;

  // Moved and cleaned again.
  Polygon translated(const Vector& v) const { return Polygon(vellox::translated(points(), v)); }
  // Closed.
  Path path() const;

  std::string debugDescription() const;

  friend bool operator==(const Polygon& a, const Polygon& b) {
    return a.points_ == b.points_ || a.points() == b.points();
  }

 private:
  static const std::vector<Point>& noPoints() {
    static const std::vector<Point> none;
    return none;
  }

  // Null when empty, else at least three points. Shared between copies: shapes are copied into
  // layouts, components and hit areas far more often than they are made, and never changed.
  std::shared_ptr<const std::vector<Point>> points_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::Polygon> {
  std::size_t operator()(const vellox::Polygon& value) const noexcept;
};
