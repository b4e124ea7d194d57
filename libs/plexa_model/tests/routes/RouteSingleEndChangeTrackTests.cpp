#include <gtest/gtest.h>

#include <vector>

#include "plexa_model/routes/RouteEndChangeAlgorithm.h"
#include "plexa_model/routes/RouteSingleEndChangeTrack.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;
using E = GridRectEdge;
using C = GridDirectionChange;

const RouteEndAttachmentInfo fixedSourceInfo =
    RouteFixedEndAttachmentInfo({{-10, -5, 10, 10}}, E::right).attachmentInfo();
const RouteEndAttachmentInfo dynamicTargetInfo =
    RouteDynamicEndAttachmentInfo({{40, 30, 10, 10}}, E::left).attachmentInfo();

RouteEndChangeAlgorithm algorithmFor(const Route& route) {
  RouteDefinition definition{RouteEndDefinition::interactive(route.sourceEndPoint().gridPoint),
                             RouteEndDefinition::interactive(route.targetEndPoint().gridPoint), route.midPoints(),
                             route.ordering(), route.adjustmentState()};
  return {route, definition, fixedSourceInfo, dynamicTargetInfo};
}

// A staircase with as many mid points as asked, from (0, 0) towards the lower right.
Route staircaseOf(int midPointCount, RouteSourceTargetOrdering ordering = RouteSourceTargetOrdering::sourceBelowTarget) {
  std::vector<GridPoint> points{{0, 0}};
  for (int index = 0; index <= midPointCount; ++index) {
    GridPoint last = points.back();
    points.push_back(index % 2 == 0 ? GridPoint(last.x + 4, last.y) : GridPoint(last.x, last.y + 4));
  }
  return routeThrough(points, ordering);
}

TEST(RouteSingleEndChangeTrack, WithoutMidPointsTheOtherEndIsTheTail) {
  Route route = routeThrough({{0, 0}, {6, 0}});
  RouteEndChangeAlgorithm algorithm = algorithmFor(route);
  EXPECT_EQ(algorithm.computeTrack(RouteEnd::source),
            RouteSingleEndChangeTrack::oneSegment({RouteSingleEndChangeTrackOrdering::headBelowTail,
                                                   {GridSegment::horizontal(0, 6, 0), fixedSourceInfo, dynamicTargetInfo}}));
  EXPECT_EQ(algorithm.computeTrack(RouteEnd::target),
            RouteSingleEndChangeTrack::oneSegment({RouteSingleEndChangeTrackOrdering::headAboveTail,
                                                   {GridSegment::horizontal(6, 0, 0), dynamicTargetInfo, fixedSourceInfo}}));
}

TEST(RouteSingleEndChangeTrack, ReadFromTheTargetSegmentsRunBackAndBendsAreInversed) {
  Route route = routeThrough({{0, 0}, {6, 0}, {6, 4}});
  RouteSingleEndChangeTrack track = algorithmFor(route).computeTrack(RouteEnd::target);
  RouteMidPoint m1{{6, 0}, C::upLeft};
  EXPECT_EQ(track, RouteSingleEndChangeTrack::twoSegments(
                       {RouteSingleEndChangeTrackOrdering::headAboveTail,
                        {GridSegment::vertical(6, 4, 0), dynamicTargetInfo, m1},
                        {GridSegment::horizontal(6, 0, 0), m1, fixedSourceInfo}}));
  EXPECT_EQ(track.midPointsCount(), 1);
  EXPECT_EQ(track.makeTailDefinition(), RouteSingleEndChangeReconstructionTailDefinition::whole(
                                            RouteEndDefinition::fixed({0, 0, GridDirection::right})));
}

TEST(RouteSingleEndChangeTrack, FourSegmentsAtMost) {
  struct Case {
    int midPointCount;
    RouteEnd head;
    bool open;
  };
  for (Case c : {Case{3, RouteEnd::source, false}, Case{3, RouteEnd::target, false}, Case{4, RouteEnd::source, true},
                 Case{6, RouteEnd::source, true}, Case{6, RouteEnd::target, true}}) {
    SCOPED_TRACE(testing::Message() << c.midPointCount << " mid points, head " << toString(c.head));
    Route route = staircaseOf(c.midPointCount);
    RouteSingleEndChangeTrack track = algorithmFor(route).computeTrack(c.head);
    ASSERT_TRUE(track.is<RouteSingleEndChangeFourSegmentsTrack>());
    const auto& four = track.as<RouteSingleEndChangeFourSegmentsTrack>();
    EXPECT_EQ(four.fourthPart.isTerminated(), !c.open);
    EXPECT_EQ(track.midPointsCount(), c.open ? 4 : 3);
    // Consecutive parts share their bends and turn at them.
    EXPECT_EQ(four.firstPart.midPointAtEnd, four.secondPart.midPointAtStart);
    EXPECT_EQ(four.secondPart.midPointAtEnd, four.thirdPart.midPointAtStart);
    EXPECT_EQ(four.firstPart.segment.endPoint(), four.firstPart.midPointAtEnd.gridPoint);
    EXPECT_NE(four.thirdPart.segment.orientation(), four.fourthPart.segment().orientation());
    if (c.open) {
      std::size_t fourth = c.head == RouteEnd::source ? 3 : route.midPoints().size() - 4;
      RouteMidPoint kept = route.midPoints()[fourth];
      if (c.head == RouteEnd::target) kept = kept.inversed();
      EXPECT_EQ(track.makeTailDefinition(), RouteSingleEndChangeReconstructionTailDefinition::partial({{kept}}));
    } else {
      EXPECT_TRUE(track.makeTailDefinition().isWhole());
    }
  }
}

TEST(RouteSingleEndChangeTrack, ThreeSegmentsAndOrderingFromTheHead) {
  Route route = staircaseOf(2, RouteSourceTargetOrdering::sourceAboveTarget);
  RouteEndChangeAlgorithm algorithm = algorithmFor(route);
  RouteSingleEndChangeTrack fromTarget = algorithm.computeTrack(RouteEnd::target);
  ASSERT_TRUE(fromTarget.is<RouteSingleEndChangeThreeSegmentsTrack>());
  EXPECT_EQ(fromTarget.ordering(), RouteSingleEndChangeTrackOrdering::headBelowTail);
  EXPECT_EQ(algorithm.computeTrack(RouteEnd::source).ordering(), RouteSingleEndChangeTrackOrdering::headAboveTail);
  EXPECT_EQ(trackOrdering(RouteSourceTargetOrdering::same, RouteEnd::target), RouteSingleEndChangeTrackOrdering::same);
  EXPECT_EQ(fromTarget.midPointsCount(), 2);
  EXPECT_EQ(fromTarget.as<RouteSingleEndChangeThreeSegmentsTrack>().thirdPart.tailEndAttachmentInfo, fixedSourceInfo);
}

TEST(RouteSingleEndChangeTrack, TailEndDefinitions) {
  // An odd edge is rounded towards the smaller coordinate; the port faces away from the element.
  RouteEndAttachmentInfo odd = RouteFixedEndAttachmentInfo({{0, 0, 5, 4}}, E::bottom).attachmentInfo();
  EXPECT_EQ(tailEndDefinition(odd), RouteEndDefinition::fixed({2, 4, GridDirection::down}));
  EXPECT_EQ(tailEndDefinition(dynamicTargetInfo), RouteEndDefinition::dynamic({{40, 30, 10, 10}}));

  RouteMidPoint a{{1, 1}, C::upRight};
  RouteMidPoint b{{4, 1}, C::rightDown};
  auto whole = RouteSingleEndChangeReconstructionTailDefinition::whole(tailEndDefinition(odd));
  EXPECT_EQ(whole.prepending(b), RouteSingleEndChangeReconstructionTailDefinition::partial({{b}}));
  EXPECT_EQ(whole.prepending(b).prepending(a), RouteSingleEndChangeReconstructionTailDefinition::partial({{a, b}}));
}

TEST(RouteSingleEndChangeTrack, TextsNameTheOrderingLast) {
  Route route = routeThrough({{0, 0}, {6, 0}});
  std::string text = toolwerk::debugText(algorithmFor(route).computeTrack(RouteEnd::source));
  EXPECT_EQ(text.rfind("RouteSingleEndChangeOneSegmentTrack(part=RouteSingleEndChangeTrackSinglePart(", 0), 0u);
  EXPECT_NE(text.find("), ordering=headBelowTail)"), std::string::npos);
}

}  // namespace
}  // namespace plexa_model
