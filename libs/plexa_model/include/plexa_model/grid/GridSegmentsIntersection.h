#pragma once

#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_model {

namespace gridsegmentsintersection {
template <class Point>
struct Point_ {
  Point point;
  constexpr bool operator==(const Point_&) const = default;
};
template <class Segment>
struct Segment_ {
  Segment segment;
  constexpr bool operator==(const Segment_&) const = default;
};
struct None {
  constexpr bool operator==(const None&) const = default;
};
}  // namespace gridsegmentsintersection

// What two segments share: exactly one point, a stretch of positive length, or nothing.
template <class SegmentType>
class GridSegmentsIntersection
    : public TaggedUnion<gridsegmentsintersection::Point_<typename SegmentType::PointType>,
                         gridsegmentsintersection::Segment_<SegmentType>, gridsegmentsintersection::None> {
  using Base = TaggedUnion<gridsegmentsintersection::Point_<typename SegmentType::PointType>,
                           gridsegmentsintersection::Segment_<SegmentType>, gridsegmentsintersection::None>;

 public:
  using PointType = typename SegmentType::PointType;
  using Point = gridsegmentsintersection::Point_<PointType>;
  // The overlap, always running from its lower to its higher coordinate.
  using Segment = gridsegmentsintersection::Segment_<SegmentType>;
  using None = gridsegmentsintersection::None;

  static constexpr GridSegmentsIntersection point(PointType point) { return GridSegmentsIntersection(Point{point}); }
  static constexpr GridSegmentsIntersection segment(SegmentType segment) {
    return GridSegmentsIntersection(Segment{segment});
  }
  static constexpr GridSegmentsIntersection none() { return GridSegmentsIntersection(None{}); }

  friend constexpr bool operator==(const GridSegmentsIntersection& a, const GridSegmentsIntersection& b) {
    return a.sameCaseAndPayload(b);
  }

 private:
  using Base::Base;
};

}  // namespace plexa_model
