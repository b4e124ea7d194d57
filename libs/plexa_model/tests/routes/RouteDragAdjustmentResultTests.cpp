#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_model/routes/RouteDragAdjustmentResult.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;

RouteLoop openLoop(std::vector<GridPoint> points) { return {GridRectilinearPath::openWithPoints(points)}; }
RouteLoop closedLoop(std::vector<GridPoint> points) { return {GridRectilinearPath::closedWithPoints(points)}; }

const GridSegment collapsed = GridSegment::horizontal(2, 7, 5);

// ---- The collapsed segment's own path ----

struct ConnectionCase {
  std::string name;
  std::vector<RouteLoop> loops;
  bool connected;
};

class CollapsedSegmentConnection : public testing::TestWithParam<ConnectionCase> {};

TEST_P(CollapsedSegmentConnection, IsConnectedWhenItsStartIsAnInnerPointOfALoop) {
  std::optional<RouteCollapsedPath> path = RouteCollapsedPath::fromCollapsedSegment(collapsed, GetParam().loops);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->path.kind(), GridRectilinearPathKind::open);
  EXPECT_EQ(path->path.points(), (std::vector<GridPoint>{{2, 5}, {7, 5}}));
  EXPECT_EQ(path->path.segments(), std::vector<GridSegment>{collapsed});
  EXPECT_EQ(path->isConnectedToOtherCollapsedPath, GetParam().connected);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, CollapsedSegmentConnection,
    testing::Values(
        ConnectionCase{"NoLoops", {}, false},
        ConnectionCase{"StartInsideAnOpenLoop", {openLoop({{0, 5}, {2, 5}, {2, 8}, {0, 8}, {0, 5}})}, true},
        ConnectionCase{"StartIsFirstPointOfOpenLoop", {openLoop({{2, 5}, {2, 8}, {0, 8}})}, false},
        ConnectionCase{"StartIsLastPointOfOpenLoop", {openLoop({{0, 8}, {0, 5}, {2, 5}})}, true},
        ConnectionCase{"StartIsLastPointOfClosedLoop", {closedLoop({{0, 5}, {0, 8}, {2, 8}, {2, 5}})}, false},
        ConnectionCase{"StartIsMiddlePointOfClosedLoop", {closedLoop({{0, 5}, {2, 5}, {2, 8}, {0, 8}})}, true},
        ConnectionCase{"SecondLoopTouches",
                       {openLoop({{10, 10}, {12, 10}}), openLoop({{0, 0}, {2, 0}, {2, 5}})},
                       true},
        ConnectionCase{"OnlyTheEndTouches", {openLoop({{9, 5}, {7, 5}})}, false}),
    [](const testing::TestParamInfo<ConnectionCase>& info) { return info.param.name; });

TEST(RouteCollapsedPath, NoCollapsedSegmentGivesNoPath) {
  EXPECT_EQ(RouteCollapsedPath::fromCollapsedSegment(std::nullopt, std::vector<RouteLoop>{openLoop({{0, 5}, {2, 5}})}),
            std::nullopt);
}

// ---- The paths of a drag highlight ----

TEST(RouteCollapsedPath, DragHighlightListsTheSegmentFirstThenEveryLoopUnconnected) {
  std::vector<RouteLoop> loops{openLoop({{0, 5}, {2, 5}, {2, 8}}), closedLoop({{2, 5}, {4, 5}, {4, 7}, {2, 7}})};
  std::vector<RouteCollapsedPath> paths = RouteCollapsedPath::collapsedPaths(collapsed, loops);
  ASSERT_EQ(paths.size(), 3u);
  EXPECT_EQ(paths[0].path, GridRectilinearPath(collapsed));
  EXPECT_TRUE(paths[0].isConnectedToOtherCollapsedPath);
  for (std::size_t index = 0; index < loops.size(); ++index) {
    EXPECT_EQ(paths[index + 1].path, loops[index].path);
    EXPECT_FALSE(paths[index + 1].isConnectedToOtherCollapsedPath);
  }
}

TEST(RouteCollapsedPath, DragHighlightWithoutSegmentOrLoopsIsEmpty) {
  EXPECT_TRUE(RouteCollapsedPath::collapsedPaths(std::nullopt, std::vector<RouteLoop>{}).empty());
  std::vector<RouteLoop> loops{openLoop({{0, 5}, {2, 5}, {2, 8}})};
  std::vector<RouteCollapsedPath> loopsOnly = RouteCollapsedPath::collapsedPaths(std::nullopt, loops);
  EXPECT_EQ(loopsOnly, RouteCollapsedPath::collapsedPaths(std::span<const RouteLoop>(loops)));
}

// ---- Results and highlights ----

TEST(RouteDragAdjustmentResult, ComparesRoutesByTheirDataNotTheirCaches) {
  RouteDragAdjustmentHighlight highlight{RouteDragAdjustmentHighlightTarget::segment(collapsed), {}};
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 3}});
  (void)route.gridSegments();
  RouteDragAdjustmentResult withCache{route, highlight};
  RouteDragAdjustmentResult fresh{Route(route.data()), highlight};
  EXPECT_EQ(withCache, fresh);

  RouteDragAdjustmentResult adjusted{route.adjusted(), highlight};
  EXPECT_NE(withCache, adjusted);
  RouteDragAdjustmentResult otherTarget{route, {RouteDragAdjustmentHighlightTarget::point({4, 0}), {}}};
  EXPECT_NE(withCache, otherTarget);
}

TEST(RouteDragAdjustmentHighlight, ComparesTargetAndCollapsedPathsInOrder) {
  std::vector<RouteLoop> loops{openLoop({{0, 5}, {2, 5}, {2, 8}})};
  RouteDragAdjustmentHighlight a{RouteDragAdjustmentHighlightTarget::point({1, 1}),
                                 RouteCollapsedPath::collapsedPaths(collapsed, loops)};
  RouteDragAdjustmentHighlight reordered = a;
  std::swap(reordered.collapsedPaths[0], reordered.collapsedPaths[1]);
  EXPECT_EQ(a, RouteDragAdjustmentHighlight(a));
  EXPECT_NE(a, reordered);
}

TEST(RouteDragAdjustmentHighlight, DebugTextsNameTheirParts) {
  RouteDragAdjustmentHighlight highlight{RouteDragAdjustmentHighlightTarget::point({3, -2}), {}};
  std::string text = highlight.debugDescription();
  EXPECT_NE(text.find("RouteDragAdjustmentHighlight"), std::string::npos) << text;
  EXPECT_NE(text.find("target"), std::string::npos) << text;
  EXPECT_NE(text.find("(3, -2)"), std::string::npos) << text;
  EXPECT_NE(text.find("collapsedPaths"), std::string::npos) << text;

  std::string resultText = RouteDragAdjustmentResult{routeThrough({{0, 0}, {4, 0}}), highlight}.debugDescription();
  EXPECT_EQ(resultText.rfind("RouteDragAdjustmentResult", 0), 0u) << resultText;
  EXPECT_NE(resultText.find("route"), std::string::npos) << resultText;
  EXPECT_NE(resultText.find("highlight"), std::string::npos) << resultText;
}

}  // namespace
}  // namespace plexa_model
