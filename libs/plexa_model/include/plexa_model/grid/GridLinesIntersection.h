#pragma once

#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

namespace gridlinesintersection {
template <class Point>
struct Point_ {
  Point point;
  constexpr bool operator==(const Point_&) const = default;
};
template <class Line>
struct Line_ {
  Line line;
  constexpr bool operator==(const Line_&) const = default;
};
struct None {
  constexpr bool operator==(const None&) const = default;
};
}  // namespace gridlinesintersection

// How two axis-parallel lines meet: in one point, along the whole line, or not at all.
template <class LineType>
class GridLinesIntersection
    : public TaggedUnion<gridlinesintersection::Point_<typename LineType::PointType>,
                         gridlinesintersection::Line_<LineType>, gridlinesintersection::None> {
  using Base = TaggedUnion<gridlinesintersection::Point_<typename LineType::PointType>,
                           gridlinesintersection::Line_<LineType>, gridlinesintersection::None>;

 public:
  using PointType = typename LineType::PointType;
  // The lines cross in this point.
  using Point = gridlinesintersection::Point_<PointType>;
  // The lines coincide.
  using Line = gridlinesintersection::Line_<LineType>;
  // The lines are parallel and distinct.
  using None = gridlinesintersection::None;

  static constexpr GridLinesIntersection point(PointType point) { return GridLinesIntersection(Point{point}); }
  static constexpr GridLinesIntersection line(LineType line) { return GridLinesIntersection(Line{line}); }
  static constexpr GridLinesIntersection none() { return GridLinesIntersection(None{}); }

  friend constexpr bool operator==(const GridLinesIntersection& a, const GridLinesIntersection& b) {
    return a.sameCaseAndPayload(b);
  }

 private:
  using Base::Base;
};

}  // namespace plexa_model
