#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "plexa_model/routes/RouteSegmentDragAdjustmentAlgorithm.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;
using routetest::stepDirection;
using C = GridDirectionChange;
using D = GridDirection;
using E = GridRectEdge;
using Points = std::vector<GridPoint>;

// ---- A route between two 4 x 4 elements, each end in the middle of the edge it crosses ----

GridRect elementAt(const GridPoint& point, E edge) {
  switch (edge) {
    case E::top: return GridRect(point.x - 2, point.y, 4, 4);
    case E::right: return GridRect(point.x - 4, point.y - 2, 4, 4);
    case E::bottom: return GridRect(point.x - 2, point.y - 4, 4, 4);
    case E::left: return GridRect(point.x, point.y - 2, 4, 4);
  }
  return {};
}

struct DragFixture {
  Route route;
  RouteDefinition definition;
  RouteEndAttachmentInfo sourceInfo;
  RouteEndAttachmentInfo targetInfo;

  RouteSegmentDragAdjustmentAlgorithm algorithm() const { return {route, definition, sourceInfo, targetInfo}; }
  RouteSegmentDragSlice slice(std::int64_t index) const { return {route, index, sourceInfo, targetInfo}; }
};

RouteEndAttachmentInfo attachmentInfo(bool fixed, const GridRect& rect, E edge) {
  if (fixed) return RouteFixedEndAttachmentInfo({rect}, edge).attachmentInfo();
  return RouteDynamicEndAttachmentInfo({rect}, edge).attachmentInfo();
}

RouteEndDefinition endDefinition(bool fixed, const GridRect& rect, E edge) {
  if (fixed) return RouteEndDefinition::fixed(rect.middlePort(edge, GridRectEdgeDirection::outwards, GridAxisDirection::down));
  return RouteEndDefinition::dynamic({rect});
}

DragFixture fixtureThrough(Points points, bool sourceFixed = true, bool targetFixed = true) {
  Route route = routeThrough(points, RouteSourceTargetOrdering::sourceBelowTarget);
  E sourceEdge = gridRectEdgeForInwardsDirection(route.sourceEndPoint().direction);
  E targetEdge = gridRectEdgeForInwardsDirection(route.targetEndPoint().direction);
  GridRect sourceRect = elementAt(points.front(), sourceEdge);
  GridRect targetRect = elementAt(points.back(), targetEdge);
  RouteDefinition definition{endDefinition(sourceFixed, sourceRect, sourceEdge),
                             endDefinition(targetFixed, targetRect, targetEdge), route.midPoints(), route.ordering(),
                             route.adjustmentState()};
  return {route, definition, attachmentInfo(sourceFixed, sourceRect, sourceEdge),
          attachmentInfo(targetFixed, targetRect, targetEdge)};
}

// (0, 10) right to (6, 10), down to (6, 14), right to (9, 14), down to (9, 18), right to (12, 18).
const DragFixture staircase = fixtureThrough({{0, 10}, {6, 10}, {6, 14}, {9, 14}, {9, 18}, {12, 18}});

// ---- Slices ----

TEST(RouteSegmentDragSlice, FirstSegmentHasAOnePointSourceAndATwoSegmentTarget) {
  RouteSegmentDragSlice slice = staircase.slice(0);
  EXPECT_EQ(slice.draggedSegment, GridSegment::horizontal(0, 6, 10));
  EXPECT_EQ(slice.sourceTrack,
            RouteSegmentDragTrack::onePoint({GridPort(0, 10, D::right), GridPort(0, 10, D::right), staircase.sourceInfo}));
  EXPECT_EQ(slice.targetTrack, RouteSegmentDragTrack::twoSegments({GridPort(6, 10, D::left), GridSegment::vertical(6, 10, 14),
                                                                   GridSegment::horizontal(6, 9, 14)}));
  EXPECT_EQ(slice.midPointIndexRange, toolwerk::HalfOpenRange<std::size_t>(0, 2));
}

TEST(RouteSegmentDragSlice, TracksReadOutwardsOnBothSides) {
  struct Case {
    std::int64_t index;
    RouteSegmentDragTrack source;
    RouteSegmentDragTrack target;
    toolwerk::HalfOpenRange<std::size_t> range;
  };
  const Case cases[] = {
      {1,
       RouteSegmentDragTrack::oneSegment({GridPort(6, 10, D::down), GridSegment::horizontal(6, 0, 10), staircase.sourceInfo}),
       RouteSegmentDragTrack::twoSegments({GridPort(6, 14, D::up), GridSegment::horizontal(6, 9, 14),
                                           GridSegment::vertical(9, 14, 18)}),
       {0, 3}},
      {2,
       RouteSegmentDragTrack::twoSegments({GridPort(6, 14, D::right), GridSegment::vertical(6, 14, 10),
                                           GridSegment::horizontal(6, 0, 10)}),
       RouteSegmentDragTrack::twoSegments({GridPort(9, 14, D::left), GridSegment::vertical(9, 14, 18),
                                           GridSegment::horizontal(9, 12, 18)}),
       {0, 4}},
      // Next to the last mid point: the target side ends at the route's end, the range at the last mid point.
      {3,
       RouteSegmentDragTrack::twoSegments({GridPort(9, 14, D::down), GridSegment::horizontal(9, 6, 14),
                                           GridSegment::vertical(6, 14, 10)}),
       RouteSegmentDragTrack::oneSegment({GridPort(9, 18, D::up), GridSegment::horizontal(9, 12, 18), staircase.targetInfo}),
       {1, 4}},
      {4,
       RouteSegmentDragTrack::twoSegments({GridPort(9, 18, D::right), GridSegment::vertical(9, 18, 14),
                                           GridSegment::horizontal(9, 6, 14)}),
       RouteSegmentDragTrack::onePoint({GridPort(12, 18, D::left), GridPort(12, 18, D::left), staircase.targetInfo}),
       {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "segment " << c.index);
    RouteSegmentDragSlice slice = staircase.slice(c.index);
    EXPECT_EQ(slice.sourceTrack, c.source);
    EXPECT_EQ(slice.targetTrack, c.target);
    EXPECT_EQ(slice.midPointIndexRange, c.range);
  }
}

TEST(RouteSegmentDragSlice, OnlySegmentHasTwoOnePointTracksAndReplacesNothing) {
  DragFixture straight = fixtureThrough({{0, 10}, {10, 10}});
  RouteSegmentDragSlice slice = straight.slice(0);
  EXPECT_TRUE(slice.sourceTrack.is<RouteSegmentDragOnePointTerminatedTrack>());
  EXPECT_TRUE(slice.targetTrack.is<RouteSegmentDragOnePointTerminatedTrack>());
  EXPECT_EQ(slice.midPointIndexRange, toolwerk::HalfOpenRange<std::size_t>(0, 0));
  // The new bends come from the two end moves alone.
  EXPECT_EQ(slice.effect(12, GridOrientation::horizontal),
            (RouteSegmentDragSliceEffect{{{{1, 10}, C::rightDown}, {{1, 12}, C::downRight}, {{9, 12}, C::rightUp},
                                          {{9, 10}, C::upRight}},
                                         GridSegment::horizontal(1, 9, 12)}));
}

TEST(RouteSegmentDragSlice, PointerOutsideTheRouteStops) {
  EXPECT_DEATH(staircase.slice(-1), "Invalid pointer to dragged segment");
  EXPECT_DEATH(staircase.slice(5), "Invalid pointer to dragged segment");
  EXPECT_DEATH(staircase.algorithm().run(5, {0, 0}), "Invalid pointer to dragged segment");
}

TEST(ControlPointIndexRange, WidensAroundTheSegmentAndClamps) {
  struct Case {
    std::int64_t segment, before, after;
    std::size_t lower, upper;
  };
  for (const Case& c : {Case{0, 0, 0, 0, 1}, Case{0, 3, 1, 0, 2}, Case{2, 1, 1, 0, 4}, Case{2, 0, 0, 1, 3},
                        Case{4, 1, 0, 2, 4}, Case{4, 0, 7, 3, 4}})
    EXPECT_EQ(controlPointIndexRange(staircase.route, c.segment, c.before, c.after),
              toolwerk::HalfOpenRange<std::size_t>(c.lower, c.upper))
        << c.segment << " " << c.before << " " << c.after;
}

// ---- Whole drags ----

struct DragCase {
  std::string name;
  DragFixture fixture;
  std::int64_t segment;
  GridPoint target;
  Points expectedPoints;
  GridSegment expectedHighlight;
};

class SegmentDrag : public testing::TestWithParam<DragCase> {};

TEST_P(SegmentDrag, RebuildsTheRouteAroundTheSegmentOnItsNewLine) {
  const DragCase& c = GetParam();
  RouteDragAdjustmentIntermediateResult result = c.fixture.algorithm().run(c.segment, c.target);
  ASSERT_TRUE(result.route);
  EXPECT_EQ(result.route->gridPoints(), c.expectedPoints);
  EXPECT_EQ(result.route->adjustmentState(), RouteAdjustmentState::adjusted);
  EXPECT_EQ(result.route->ordering(), c.fixture.route.ordering());
  EXPECT_EQ(result.highlight.target, RouteDragAdjustmentHighlightTarget::segment(c.expectedHighlight));
  EXPECT_EQ(result.highlight.collapsedSegment, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, SegmentDrag,
    testing::Values(
        DragCase{"FirstSegmentBetweenTheBends", staircase, 0, {3, 12},
                 {{0, 10}, {1, 10}, {1, 12}, {6, 12}, {6, 14}, {9, 14}, {9, 18}, {12, 18}},
                 GridSegment::horizontal(1, 6, 12)},
        DragCase{"FirstSegmentOntoTheThirdsLine", staircase, 0, {-5, 14},
                 {{0, 10}, {1, 10}, {1, 14}, {9, 14}, {9, 18}, {12, 18}}, GridSegment::horizontal(1, 9, 14)},
        DragCase{"MiddleSegmentOneUnitDown", staircase, 2, {7, 15},
                 {{0, 10}, {6, 10}, {6, 15}, {9, 15}, {9, 18}, {12, 18}}, GridSegment::horizontal(6, 9, 15)},
        DragCase{"VerticalSegmentToTheRight", staircase, 1, {8, 0},
                 {{0, 10}, {8, 10}, {8, 14}, {9, 14}, {9, 18}, {12, 18}}, GridSegment::vertical(8, 10, 14)},
        DragCase{"OnlySegment", fixtureThrough({{0, 10}, {10, 10}}), 0, {5, 12},
                 {{0, 10}, {1, 10}, {1, 12}, {9, 12}, {9, 10}, {10, 10}}, GridSegment::horizontal(1, 9, 12)},
        // Both ends run along the new line the same way: the nearer side turns round to meet the other.
        DragCase{"BothSidesLeavingTheSameWay", fixtureThrough({{0, 10}, {4, 10}, {4, 4}, {0, 4}}), 1, {8, 7},
                 {{0, 10}, {8, 10}, {8, 4}, {0, 4}}, GridSegment::vertical(8, 10, 4)},
        // A dynamic end crossed by the line is left from the middle of the side facing the drag.
        DragCase{"DynamicEndCrossedByTheLine", fixtureThrough({{0, 10}, {6, 10}, {6, 14}, {12, 14}}, false, true), 0,
                 {3, 11}, {{0, 10}, {1, 10}, {1, 11}, {6, 11}, {6, 14}, {12, 14}}, GridSegment::horizontal(1, 6, 11)},
        // ...and one the line passes beside from the middle of the edge facing the line.
        DragCase{"DynamicEndBesideTheLine", fixtureThrough({{0, 10}, {6, 10}, {6, 14}, {12, 14}}, false, true), 0,
                 {3, 5}, {{-2, 8}, {-2, 5}, {6, 5}, {6, 14}, {12, 14}}, GridSegment::horizontal(-2, 6, 5)}),
    [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST(SegmentDrag, TargetOnTheSegmentsOwnLineGivesNoRoute) {
  for (GridPoint target : {GridPoint(6, -40), GridPoint(6, 12), GridPoint(6, 99)}) {
    RouteDragAdjustmentIntermediateResult result = staircase.algorithm().run(1, target);
    EXPECT_EQ(result.route, std::nullopt);
    EXPECT_EQ(result.highlight.target, RouteDragAdjustmentHighlightTarget::segment(GridSegment::vertical(6, 10, 14)));
    EXPECT_EQ(result.highlight.collapsedSegment, std::nullopt);
  }
}

// A stored route may hold an empty segment (old files, pastes): no drag over it stops the
// program, and nothing is rebuilt from it.
TEST(SegmentDrag, RouteWithAnEmptySegmentIsKept) {
  RouteData data;
  data.sourceEndPoint = {{0, 10}, D::left};
  data.midPoints = {{{6, 10}, C::rightDown}, {{6, 10}, C::downRight}, {{9, 10}, C::rightDown}};
  data.targetEndPoint = {{9, 14}, D::down};
  data.adjustmentState = RouteAdjustmentState::adjusted;
  ASSERT_TRUE(data.invalidityReason());
  const Route route(data);
  const GridRect sourceRect(-4, 8, 4, 4), targetRect(7, 14, 4, 4);
  RouteSegmentDragAdjustmentAlgorithm algorithm{
      route,
      {endDefinition(true, sourceRect, E::right), endDefinition(false, targetRect, E::top), data.midPoints, data.ordering,
       data.adjustmentState},
      attachmentInfo(true, sourceRect, E::right),
      attachmentInfo(false, targetRect, E::top)};

  const GridSegment asTheyLie[] = {GridSegment::horizontal(0, 6, 10), GridSegment::vertical(6, 10, 10),
                                   GridSegment::horizontal(6, 9, 10), GridSegment::vertical(9, 10, 14)};
  for (std::int64_t index = 0; index < 4; ++index)
    for (GridPoint target : {GridPoint(0, 0), GridPoint(6, 10), GridPoint(20, 30)}) {
      RouteDragAdjustmentIntermediateResult result = algorithm.run(index, target);
      EXPECT_EQ(result.route, std::nullopt);
      EXPECT_EQ(result.highlight.target, RouteDragAdjustmentHighlightTarget::segment(asTheyLie[index])) << index;
    }
}

// ---- Property: any drag of any segment gives a valid route that keeps the bends it does not touch ----

Points randomWalk(std::mt19937& random) {
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Points points{{0, 0}};
  GridOrientation orientation = uniform(0, 1) == 0 ? GridOrientation::horizontal : GridOrientation::vertical;
  const int segments = uniform(1, 9);
  for (int index = 0; index < segments; ++index) {
    D direction = gridDirection(orientation, uniform(0, 1) == 0 ? GridAxisDirection::up : GridAxisDirection::down);
    points.push_back(points.back().offsetting(uniform(1, 7), direction));
    orientation = perpendicular(orientation);
  }
  return points;
}

bool containsRun(const std::vector<RouteMidPoint>& in, const std::vector<RouteMidPoint>& run) {
  return std::ranges::search(in, run).begin() != in.end() || run.empty();
}

TEST(SegmentDragProperty, RandomDragsGiveValidAdjustedRoutesKeepingBendsOutsideTheSlice) {
  std::mt19937 random(20261213);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  int rebuilt = 0;
  for (int iteration = 0; iteration < 600; ++iteration) {
    const bool sourceFixed = uniform(0, 1) == 0, targetFixed = uniform(0, 1) == 0;
    const DragFixture fixture = fixtureThrough(randomWalk(random), sourceFixed, targetFixed);
    const auto segmentCount = static_cast<std::int64_t>(fixture.route.gridSegments().size());
    const std::int64_t index = uniform(0, static_cast<int>(segmentCount) - 1);
    const GridPoint target(uniform(-30, 30), uniform(-30, 30));
    SCOPED_TRACE(testing::Message() << "iteration " << iteration << ", segment " << index << " to "
                                    << toolwerk::debugText(target) << " of " << fixture.route.debugDescription());

    RouteDragAdjustmentIntermediateResult result = fixture.algorithm().run(index, target);
    const GridSegment dragged = fixture.route.gridSegments()[static_cast<std::size_t>(index)];
    const GridScalar line = target.coordinate(perpendicularAxis(dragged.orientation()));
    ASSERT_TRUE(result.highlight.target.is<GridSegment>());
    const GridSegment& highlighted = result.highlight.target.as<GridSegment>();
    EXPECT_EQ(highlighted.line, GridLine(line, dragged.orientation()));
    if (!result.route) {
      EXPECT_EQ(line, dragged.line.coordinate);
      continue;
    }
    ++rebuilt;
    const Route& route = *result.route;
    ASSERT_EQ(route.data().invalidityReason(), std::nullopt);
    EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::adjusted);

    const toolwerk::HalfOpenRange<std::size_t> range = fixture.slice(index).midPointIndexRange;
    const std::vector<RouteMidPoint>& before = fixture.route.midPoints();
    const std::vector<RouteMidPoint> prefix(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(range.lowerBound()));
    const std::vector<RouteMidPoint> suffix(before.begin() + static_cast<std::ptrdiff_t>(range.upperBound()), before.end());
    const std::vector<RouteMidPoint>& after = route.midPoints();
    ASSERT_GE(after.size(), prefix.size() + suffix.size());
    if (sourceFixed) {
      EXPECT_TRUE(std::equal(prefix.begin(), prefix.end(), after.begin()));
      EXPECT_EQ(route.sourceEndPoint(), fixture.route.sourceEndPoint());
    }
    if (targetFixed) {
      EXPECT_TRUE(std::equal(suffix.rbegin(), suffix.rend(), after.rbegin()));
      EXPECT_EQ(route.targetEndPoint(), fixture.route.targetEndPoint());
    }
    EXPECT_TRUE(containsRun(after, prefix));
    EXPECT_TRUE(containsRun(after, suffix));
  }
  EXPECT_GT(rebuilt, 400);
}

}  // namespace
}  // namespace plexa_model
