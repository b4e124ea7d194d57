#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridHalfPlane.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/SubGridLine.h"
#include "plexa_model/grid/SubGridSegment.h"

namespace plexa_model {
namespace {

using A = GridAxisDirection;
using D = GridDirection;
using O = GridOrientation;
using HK = GridHalfPlaneKind;
using Lines = GridLinesIntersection<GridLine>;
using Segments = GridSegmentsIntersection<GridSegment>;
using HalfPlaneLine = GridHalfPlaneLineIntersection;

TEST(GridIntersection, LinesTable) {
  struct Case {
    GridLine a;
    GridLine b;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {GridLine(3, O::vertical), GridLine(5, O::horizontal), Lines::point({3, 5})},
      {GridLine(5, O::horizontal), GridLine(3, O::vertical), Lines::point({3, 5})},
      {GridLine(5, O::horizontal), GridLine(5, O::horizontal), Lines::line(GridLine(5, O::horizontal))},
      {GridLine(5, O::horizontal), GridLine(6, O::horizontal), Lines::none()},
      {GridLine(5, O::vertical), GridLine(5, O::horizontal), Lines::point({5, 5})},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a.intersect(c.b), c.expected) << c.a.debugDescription() << " " << c.b.debugDescription();
  EXPECT_EQ(SubGridLine(1, O::horizontal).intersect(SubGridLine(-3, O::vertical)),
            GridLinesIntersection<SubGridLine>::point({-3, 1}));
}

TEST(GridIntersection, SegmentsTable) {
  struct Case {
    std::string name;
    GridSegment a;
    GridSegment b;
    Segments expected;
  };
  const auto horizontal = GridSegment::horizontal;
  const auto vertical = GridSegment::vertical;
  const std::vector<Case> cases = {
      {"crossing", horizontal(0, 4, 2), vertical(2, 0, 4), Segments::point({2, 2})},
      {"crossing point off one", horizontal(0, 4, 2), vertical(2, 3, 9), Segments::none()},
      {"touching at an end", horizontal(0, 4, 2), vertical(4, 2, 9), Segments::point({4, 2})},
      {"T", horizontal(0, 4, 2), vertical(1, 2, -5), Segments::point({1, 2})},
      {"overlap against a leftward one", horizontal(0, 5, 0), horizontal(7, 3, 0), Segments::segment(horizontal(3, 5, 0))},
      {"overlap the other way round", horizontal(7, 3, 0), horizontal(0, 5, 0), Segments::segment(horizontal(3, 5, 0))},
      {"overlap both leftward", horizontal(5, 0, 0), horizontal(9, 2, 0), Segments::segment(horizontal(2, 5, 0))},
      {"containing", vertical(1, 9, 0), vertical(1, 3, 4), Segments::segment(vertical(1, 3, 4))},
      {"touching end to end", horizontal(0, 5, 0), horizontal(5, 9, 0), Segments::point({5, 0})},
      {"collinear apart", horizontal(0, 5, 0), horizontal(6, 9, 0), Segments::none()},
      {"collinear apart the other way", horizontal(6, 9, 0), horizontal(0, 5, 0), Segments::none()},
      {"length 0 inside", horizontal(2, 2, 0), horizontal(0, 5, 0), Segments::point({2, 0})},
      {"parallel lines", horizontal(0, 5, 0), horizontal(0, 5, 1), Segments::none()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.intersect(c.b), c.expected) << c.name;
    EXPECT_EQ(c.a.intersects(c.b), !c.expected.is<Segments::None>()) << c.name;
  }
  EXPECT_EQ(SubGridSegment::horizontal(0, 3, 1).intersect(SubGridSegment::vertical(2, 0, 1)),
            GridSegmentsIntersection<SubGridSegment>::point({2, 1}));
}

TEST(GridIntersection, HalfPlaneAndLineTable) {
  struct Case {
    std::string name;
    GridHalfPlane halfPlane;
    GridLine line;
    HalfPlaneLine expected;
  };
  const GridHalfPlane xAtLeast3(GridLine(3, O::vertical), A::up, HK::closed);
  const GridHalfPlane xAbove3(GridLine(3, O::vertical), A::up, HK::open);
  const GridHalfPlane yAtMost4(GridLine(4, O::horizontal), A::down, HK::closed);
  const GridHalfPlane yBelow4(GridLine(4, O::horizontal), A::down, HK::open);
  const std::vector<Case> cases = {
      {"crossing closed", xAtLeast3, GridLine(7, O::horizontal),
       HalfPlaneLine::ray(GridRay({3, 7}, D::right, GridRayKind::closed))},
      {"crossing open", xAbove3, GridLine(7, O::horizontal), HalfPlaneLine::ray(GridRay({3, 7}, D::right, GridRayKind::open))},
      {"crossing upwards", yAtMost4, GridLine(1, O::vertical), HalfPlaneLine::ray(GridRay({1, 4}, D::up, GridRayKind::closed))},
      {"crossing leftwards", GridHalfPlane(GridLine(3, O::vertical), A::down, HK::open), GridLine(0, O::horizontal),
       HalfPlaneLine::ray(GridRay({3, 0}, D::left, GridRayKind::open))},
      {"boundary of closed", xAtLeast3, GridLine(3, O::vertical), HalfPlaneLine::line(GridLine(3, O::vertical))},
      {"boundary of open", xAbove3, GridLine(3, O::vertical), HalfPlaneLine::none()},
      {"parallel inside", xAtLeast3, GridLine(8, O::vertical), HalfPlaneLine::line(GridLine(8, O::vertical))},
      {"parallel outside", xAtLeast3, GridLine(0, O::vertical), HalfPlaneLine::none()},
      {"parallel inside below", yBelow4, GridLine(3, O::horizontal), HalfPlaneLine::line(GridLine(3, O::horizontal))},
      {"parallel outside below", yBelow4, GridLine(5, O::horizontal), HalfPlaneLine::none()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.halfPlane.intersectLine(c.line), c.expected) << c.name;
    EXPECT_EQ(c.halfPlane.intersectLine(c.line).isLine(), c.expected.is<HalfPlaneLine::Line>()) << c.name;
  }
}

TEST(GridIntersection, ResultsExposeTheirPayloads) {
  const auto result = GridSegment::horizontal(0, 5, 0).intersect(GridSegment::horizontal(7, 3, 0));
  ASSERT_TRUE(result.is<Segments::Segment>());
  const GridSegment& overlap = result.as<Segments::Segment>().segment;
  EXPECT_EQ(overlap.startCoordinate, GridScalar(3));
  EXPECT_EQ(overlap.endCoordinate, GridScalar(5));
  EXPECT_EQ(overlap.direction(), D::right);
  const bool visited = result.visit([](const auto& payload) {
    return std::is_same_v<std::decay_t<decltype(payload)>, Segments::Segment>;
  });
  EXPECT_TRUE(visited);
  EXPECT_NE(Segments::point({1, 1}), Segments::point({1, 2}));
  EXPECT_NE(Segments::point({1, 1}), Segments::none());
}

}  // namespace
}  // namespace plexa_model
