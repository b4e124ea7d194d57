#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteLoopRemoval.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;

RouteLoopsRemovalResult removeLoopsBetweenEnds(const std::vector<GridPoint>& points) {
  Route route = routeThrough(points);
  return removingLoops(route, RouteEndDefinition::interactive(points.front()),
                       RouteEndDefinition::interactive(points.back()));
}

struct LoopRemovalCase {
  std::string name;
  std::vector<GridPoint> points;
  std::vector<GridPoint> expectedPoints;
  std::size_t expectedLoopCount;
  // Whether the route passes a grid point twice, also where it only touches itself.
  bool crossesItself = true;
};

class RouteLoopRemovalCases : public testing::TestWithParam<LoopRemovalCase> {};

TEST_P(RouteLoopRemovalCases, CutsLoopsAndRebuildsAValidRoute) {
  const LoopRemovalCase& c = GetParam();
  RouteLoopsRemovalResult result = removeLoopsBetweenEnds(c.points);
  EXPECT_EQ(result.route.gridPoints(), c.expectedPoints);
  EXPECT_EQ(result.loops.size(), c.expectedLoopCount);
  EXPECT_EQ(result.route.data().invalidityReason(), std::nullopt);
  EXPECT_EQ(routeCrossesItself(routeThrough(c.points)), c.crossesItself);
  // What is cut no longer crosses; a route that only ends on itself is left as it is.
  EXPECT_EQ(routeCrossesItself(result.route), c.crossesItself && c.expectedLoopCount == 0);
  for (const RouteLoop& loop : result.loops) EXPECT_EQ(loop.path.kind(), GridRectilinearPathKind::closed);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, RouteLoopRemovalCases,
    testing::Values(
        LoopRemovalCase{"ThreeSegmentsKeepTheirBends", {{0, 0}, {4, 0}, {4, 4}, {8, 4}}, {{0, 0}, {4, 0}, {4, 4}, {8, 4}}, 0, false},
        LoopRemovalCase{"ASpiralThatNeverMeetsItself",
                        {{0, 0}, {6, 0}, {6, 6}, {1, 6}, {1, 2}, {4, 2}, {4, 4}},
                        {{0, 0}, {6, 0}, {6, 6}, {1, 6}, {1, 2}, {4, 2}, {4, 4}},
                        0,
                        false},
        LoopRemovalCase{"UTurnCrossingTheFirstSegment",
                        {{0, 0}, {10, 0}, {10, 3}, {5, 3}, {5, -3}, {12, -3}},
                        {{0, 0}, {5, 0}, {5, -3}, {12, -3}},
                        1},
        LoopRemovalCase{"OnlyTheFarthestOfNestedCrossingsIsCut",
                        {{0, 0}, {20, 0}, {20, 2}, {15, 2}, {15, -2}, {10, -2}, {10, 2}, {5, 2}, {5, -4}, {30, -4}},
                        {{0, 0}, {5, 0}, {5, -4}, {30, -4}},
                        1},
        LoopRemovalCase{"RunningBackAlongTheHeadIsJoined",
                        {{0, 0}, {10, 0}, {10, 2}, {6, 2}, {6, 0}, {2, 0}},
                        {{0, 0}, {2, 0}},
                        1},
        // The joined segment would have no length: it is dropped and the neighbours merge.
        LoopRemovalCase{"DoublingBackExactlyLeavesNoEmptySegment",
                        {{0, 0}, {10, 0}, {10, 2}, {4, 2}, {4, 0}, {0, 0}, {0, -6}, {5, -6}},
                        {{0, 0}, {0, -6}, {5, -6}},
                        1},
        LoopRemovalCase{"TouchingTheHeadLineAtOnePointIsACrossing",
                        {{0, -3}, {0, 0}, {10, 0}, {10, 2}, {4, 2}, {4, 0}, {0, 0}, {0, 6}},
                        {{0, -3}, {0, 6}},
                        1},
        LoopRemovalCase{"EndingOnTheHeadSegmentIsNoCrossing",
                        {{0, 0}, {10, 0}, {10, 2}, {5, 2}, {5, 0}},
                        {{0, 0}, {10, 0}, {10, 2}, {5, 2}, {5, 0}},
                        0},
        LoopRemovalCase{"LoopsInARowAreCutInOrder",
                        {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, -1}, {5, -1}, {5, 0}, {4, 0}, {4, -2}, {8, -2}},
                        {{0, 0}, {2, 0}, {2, -1}, {4, -1}, {4, -2}, {8, -2}},
                        2}),
    [](const testing::TestParamInfo<LoopRemovalCase>& info) { return info.param.name; });

TEST(RouteLoopRemoval, ReportsTheCutPieceAsAClosedPathFromTheCrossing) {
  RouteLoopsRemovalResult result = removeLoopsBetweenEnds({{0, 0}, {10, 0}, {10, 3}, {5, 3}, {5, -3}, {12, -3}});
  ASSERT_EQ(result.loops.size(), 1u);
  std::vector<GridPoint> corners{{5, 0}, {10, 0}, {10, 3}, {5, 3}};
  EXPECT_EQ(result.loops[0].path, GridRectilinearPath::closedWithPoints(corners));
  EXPECT_EQ(result.route.midPoints(),
            (std::vector<RouteMidPoint>{{{5, 0}, GridDirectionChange::rightUp}, {{5, -3}, GridDirectionChange::upRight}}));
}

TEST(RouteLoopRemoval, OrdersLoopsFromTheSourceAndKeepsStateAndOrdering) {
  Route route = routeThrough({{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, -1}, {5, -1}, {5, 0}, {4, 0}, {4, -2}, {8, -2}},
                             RouteSourceTargetOrdering::sourceAboveTarget, RouteAdjustmentState::adjusted);
  RouteLoopsRemovalResult result =
      removingLoops(route, RouteEndDefinition::interactive({0, 0}), RouteEndDefinition::interactive({8, -2}));
  ASSERT_EQ(result.loops.size(), 2u);
  EXPECT_EQ(result.loops[0].path.points().front(), (GridPoint{2, 0}));
  EXPECT_EQ(result.loops[1].path.points().front(), (GridPoint{4, -1}));
  EXPECT_EQ(result.route.ordering(), RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(result.route.adjustmentState(), RouteAdjustmentState::adjusted);
}

TEST(RouteLoopRemoval, MergingAppendKeepsNeighboursTurning) {
  std::vector<GridSegment> segments;
  appendMergingSegment(segments, GridSegment::horizontal(0, 4, 0));
  appendMergingSegment(segments, GridSegment::horizontal(4, 7, 0));
  EXPECT_EQ(segments, (std::vector<GridSegment>{GridSegment::horizontal(0, 7, 0)}));
  appendMergingSegment(segments, GridSegment::vertical(7, 0, 0));
  EXPECT_EQ(segments.size(), 1u) << "a segment without length is never kept";
  appendMergingSegment(segments, GridSegment::horizontal(7, 0, 0));
  EXPECT_TRUE(segments.empty()) << "a run that doubles back exactly vanishes";
}

TEST(RouteLoopValues, EqualityAndTexts) {
  GridRectilinearPath path(GridSegment::horizontal(0, 2, 1));
  EXPECT_NE((RouteCollapsedPath{path, false}), (RouteCollapsedPath{path, true}));
  EXPECT_EQ(toolwerk::debugText(RouteDragAdjustmentHighlightTarget::point({3, -2})), "(3, -2)");
  EXPECT_EQ(toolwerk::debugText(RouteDragAdjustmentHighlightTarget::segment(GridSegment::horizontal(0, 2, 1))),
            toolwerk::debugText(GridSegment::horizontal(0, 2, 1)));
  EXPECT_NE(RouteDragAdjustmentHighlightTarget::point({0, 0}),
            RouteDragAdjustmentHighlightTarget::segment(GridSegment::horizontal(0, 0, 0)));
  EXPECT_EQ(toolwerk::debugText(RouteCollapsedPath{path, true}),
            "RouteCollapsedPath(path=" + toolwerk::debugText(path) + ", isConnected=true)");
  EXPECT_EQ(toolwerk::debugText(RouteLoop{path}), "RouteLoop(" + toolwerk::debugText(path) + ")");

  std::vector<RouteLoop> loops{RouteLoop{path}, RouteLoop{GridRectilinearPath(GridSegment::vertical(1, 0, 3))}};
  std::vector<RouteCollapsedPath> collapsed = RouteCollapsedPath::collapsedPaths(loops);
  ASSERT_EQ(collapsed.size(), 2u);
  EXPECT_EQ(collapsed[1], (RouteCollapsedPath{loops[1].path, false}));
}

}  // namespace
}  // namespace plexa_model

#include "plexa_model/routes/RouteMidPointDragTracks.h"

namespace plexa_model {
namespace {

TEST(RouteMidPointDragTracks, EqualOnlyWithTheSameAttachmentEdgeAndNamedByField) {
  GridPort out({0, 0}, GridDirection::right);
  GridSegment first = GridSegment::horizontal(0, 4, 0);
  GridSegment second = GridSegment::vertical(4, 0, 6);
  RouteEndAnchorsLayout frame{{2, 6, 4, 4}};
  RouteMidPointDragTwoSegmentsTerminatedTrack top{out, first, second,
                                                  RouteFixedEndAttachmentInfo(frame, GridRectEdge::top).attachmentInfo()};
  RouteMidPointDragTwoSegmentsTerminatedTrack left = top;
  left.attachmentInfo = RouteFixedEndAttachmentInfo(frame, GridRectEdge::left).attachmentInfo();
  EXPECT_NE(top, left);
  EXPECT_EQ(top, (RouteMidPointDragTwoSegmentsTerminatedTrack{out, first, second, top.attachmentInfo}));
  EXPECT_EQ(toolwerk::debugText(top),
            "RouteMidPointDragTwoSegmentsTerminatedTrack(outPort=" + toolwerk::debugText(out) + ", firstSegment=" +
                toolwerk::debugText(first) + ", secondSegment=" + toolwerk::debugText(second) +
                ", attachmentInfo=" + toolwerk::debugText(top.attachmentInfo) + ")");
  EXPECT_EQ(RouteMidPointDragThreeSegmentsTerminatedTrack::controlPointExtent, 3);
}

}  // namespace
}  // namespace plexa_model
