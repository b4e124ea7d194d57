#pragma once

#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridRay.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

namespace gridhalfplanelineintersection {
// The line crosses the boundary; the part inside is this ray.
struct Ray {
  GridRay ray;
  constexpr bool operator==(const Ray&) const = default;
};
// The whole line lies inside.
struct Line {
  GridLine line;
  constexpr bool operator==(const Line&) const = default;
};
struct None {
  constexpr bool operator==(const None&) const = default;
};
}  // namespace gridhalfplanelineintersection

// Where a whole-unit line meets a half plane.
class GridHalfPlaneLineIntersection
    : public TaggedUnion<gridhalfplanelineintersection::Ray, gridhalfplanelineintersection::Line,
                         gridhalfplanelineintersection::None> {
 public:
  using Ray = gridhalfplanelineintersection::Ray;
  using Line = gridhalfplanelineintersection::Line;
  using None = gridhalfplanelineintersection::None;

  static constexpr GridHalfPlaneLineIntersection ray(const GridRay& ray) { return GridHalfPlaneLineIntersection(Ray{ray}); }
  static constexpr GridHalfPlaneLineIntersection line(const GridLine& line) {
    return GridHalfPlaneLineIntersection(Line{line});
  }
  static constexpr GridHalfPlaneLineIntersection none() { return GridHalfPlaneLineIntersection(None{}); }

  constexpr bool isLine() const { return is<Line>(); }

  friend constexpr bool operator==(const GridHalfPlaneLineIntersection& a, const GridHalfPlaneLineIntersection& b) {
    return a.sameCaseAndPayload(b);
  }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
