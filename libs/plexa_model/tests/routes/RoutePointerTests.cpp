#include <gtest/gtest.h>

#include <unordered_set>

#include "RouteTestSupport.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RoutePointers.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;
using RD = RouteDirection;

const RouteEndPointPointer source{RouteEnd::source};
const RouteEndPointPointer target{RouteEnd::target};

// Three mid points, four segments: (0,0) → (4,0) → (4,3) → (8,3) → (8,6).
Route threeBends() { return routeThrough({{0, 0}, {4, 0}, {4, 3}, {8, 3}, {8, 6}}); }

TEST(RoutePointers, ConvertToWiderPointers) {
  EXPECT_EQ(RouteMidPointPointer{2}.partPointer(), RoutePartPointer::midPoint({2}));
  EXPECT_EQ(RouteMidPointPointer{2}.innerPartPointer(), RouteInnerPartPointer::midPoint({2}));
  EXPECT_EQ(RouteMidPointPointer{2}.controlPointPointer(), RouteControlPointPointer::midPoint({2}));
  EXPECT_EQ(RouteSegmentPointer{1}.partPointer(), RoutePartPointer::segment({1}));
  EXPECT_EQ(RouteSegmentPointer{1}.innerPartPointer(), RouteInnerPartPointer::segment({1}));
  EXPECT_EQ(target.partPointer(), RoutePartPointer::endPoint(target));
  EXPECT_EQ(target.controlPointPointer(), RouteControlPointPointer::endPoint(target));
  EXPECT_EQ(RouteInnerPartPointer::segment({3}).partPointer(), RoutePartPointer::segment({3}));
  EXPECT_EQ(RouteControlPointPointer::endPoint(source).partPointer(), RoutePartPointer::endPoint(source));
  EXPECT_EQ(source.pointerToOppositeEndPoint(), target);

  auto segmentView = RoutePartPointer::segment({4}).innerPartView();
  ASSERT_TRUE(segmentView.is<RouteInnerPartPointer>());
  EXPECT_EQ(segmentView.as<RouteInnerPartPointer>(), RouteInnerPartPointer::segment({4}));
  EXPECT_TRUE(RoutePartPointer::endPoint(source).innerPartView().is<RouteEndPointPointer>());
}

TEST(RoutePointers, EqualityAndHashingTakeTheCaseFirst) {
  EXPECT_NE(RoutePartPointer::midPoint({1}), RoutePartPointer::segment({1}));
  std::unordered_set<RoutePartPointer> parts = {RoutePartPointer::midPoint({1}), RoutePartPointer::segment({1}),
                                                RoutePartPointer::endPoint(source), RoutePartPointer::midPoint({1})};
  EXPECT_EQ(parts.size(), 3u);
  EXPECT_TRUE(parts.contains(RoutePartPointer::segment({1})));
  EXPECT_FALSE(parts.contains(RoutePartPointer::segment({2})));
}

TEST(RoutePointers, DebugTextsNameThePart) {
  EXPECT_EQ(toolwerk::debugText(target), "endPoint(target)");
  EXPECT_EQ(toolwerk::debugText(RouteMidPointPointer{2}), "midPoint(2)");
  EXPECT_EQ(toolwerk::debugText(RoutePartPointer::segment({0})), "segment(0)");
  EXPECT_EQ(toolwerk::debugText(RouteInnerPartPointer::midPoint({5})), "midPoint(5)");
}

TEST(RouteQueries, ResolvePointersAndRefuseOutOfRange) {
  Route route = threeBends();
  EXPECT_TRUE(route.hasMidPointAtIndex(2));
  EXPECT_FALSE(route.hasMidPointAtIndex(3));
  EXPECT_FALSE(route.hasMidPointAtIndex(-1));
  EXPECT_TRUE(route.hasSegment({3}));
  EXPECT_FALSE(route.hasSegmentAtIndex(4));
  EXPECT_TRUE(route.isFirstSegment({0}));
  EXPECT_FALSE(route.isFirstSegment({1}));
  EXPECT_TRUE(route.isLastSegment({3}));
  EXPECT_FALSE(route.isLastSegment({4}));

  EXPECT_EQ(route.midPoint({1}, RD::toTarget), route.midPoints()[1]);
  EXPECT_EQ(route.midPoint({1}, RD::toSource), route.midPoints()[1].inversed());
  EXPECT_FALSE(route.midPoint({3}, RD::toTarget));
  EXPECT_EQ(route.segment({1}, RD::toSource), route.segments()[1].inversed());
  EXPECT_FALSE(route.segment({-1}, RD::toTarget));
  EXPECT_FALSE(route.segment({4}, RD::toTarget));
  for (RD direction : {RD::toTarget, RD::toSource})
    EXPECT_EQ(route.controlPoint(target.controlPointPointer(), direction),
              RouteControlPoint::endPoint(route.targetEndPoint()));
  EXPECT_EQ(route.controlPoint(RouteMidPointPointer{0}.controlPointPointer(), RD::toSource),
            RouteControlPoint::midPoint(route.midPoints()[0].inversed()));
  EXPECT_FALSE(route.controlPoint(RouteMidPointPointer{7}.controlPointPointer(), RD::toTarget));
  EXPECT_EQ(route.endPoint(source), route.sourceEndPoint());
}

TEST(RouteWalks, FromMidPointsReachNeighboursAndEnds) {
  Route route = threeBends();
  struct Case {
    std::int64_t from;
    RD direction;
    std::optional<std::int64_t> nextMidPoint;
    std::optional<RouteEnd> nextEnd;
    std::int64_t nextSegment;
  };
  const std::vector<Case> cases = {
      {0, RD::toSource, std::nullopt, RouteEnd::source, 0},
      {0, RD::toTarget, 1, std::nullopt, 1},
      {1, RD::toSource, 0, std::nullopt, 1},
      {2, RD::toTarget, std::nullopt, RouteEnd::target, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << toString(c.direction));
    RouteMidPointPointer pointer{c.from};
    std::optional<RouteMidPointPointer> nextMid = route.pointerToMidPointNextToMidPoint(pointer, c.direction);
    EXPECT_EQ(nextMid.has_value(), c.nextMidPoint.has_value());
    if (c.nextMidPoint) {
      EXPECT_EQ(nextMid->index, *c.nextMidPoint);
      EXPECT_EQ(route.midPointNextToMidPoint(pointer, c.direction), route.midPoint(*nextMid, c.direction));
      EXPECT_EQ(route.pointerToControlPointNextToMidPoint(pointer, c.direction), nextMid->controlPointPointer());
    }
    std::optional<RouteEndPointPointer> end = route.pointerToEndPointNextToMidPoint(pointer, c.direction);
    EXPECT_EQ(end.has_value(), c.nextEnd.has_value());
    if (c.nextEnd) {
      EXPECT_EQ(end->end, *c.nextEnd);
      EXPECT_EQ(route.endPointNextToMidPoint(pointer, c.direction), route.endPoint(*c.nextEnd));
      EXPECT_EQ(route.controlPointNextToMidPoint(pointer, c.direction),
                RouteControlPoint::endPoint(route.endPoint(*c.nextEnd)));
    } else {
      EXPECT_FALSE(route.endPointNextToMidPoint(pointer, c.direction));
    }
    EXPECT_EQ(route.pointerToSegmentNextToMidPoint(pointer, c.direction).index, c.nextSegment);
    // The segment is described leaving the mid point.
    RouteSegment next = route.segmentNextToMidPoint(pointer, c.direction);
    EXPECT_EQ(next.start(), route.midPoints()[static_cast<std::size_t>(c.from)].gridPoint);
  }
  EXPECT_EQ(route.controlPointNextToMidPoint({1}, RD::toSource),
            RouteControlPoint::midPoint(route.midPoints()[0].inversed()));
}

TEST(RouteWalks, FromSegmentsReachTheControlPointAhead) {
  Route route = threeBends();
  EXPECT_EQ(route.pointerToControlPointNextToSegment({1}, RD::toTarget), RouteMidPointPointer{1}.controlPointPointer());
  EXPECT_EQ(route.pointerToControlPointNextToSegment({1}, RD::toSource), RouteMidPointPointer{0}.controlPointPointer());
  EXPECT_EQ(route.pointerToControlPointNextToSegment({0}, RD::toSource), source.controlPointPointer());
  EXPECT_EQ(route.pointerToControlPointNextToSegment({3}, RD::toTarget), target.controlPointPointer());
  EXPECT_EQ(route.pointerToEndPointNextToSegment({3}, RD::toTarget), target);
  EXPECT_FALSE(route.pointerToEndPointNextToSegment({3}, RD::toSource));
  EXPECT_EQ(route.pointerToMidPointNextToSegment({3}, RD::toSource), RouteMidPointPointer{2});
  EXPECT_FALSE(route.pointerToMidPointNextToSegment({0}, RD::toSource));
}

TEST(RouteWalks, FromEndPointsGoOutwards) {
  Route straight = routeThrough({{0, 0}, {5, 0}});
  EXPECT_EQ(straight.pointerToControlPointNextToEndPoint(source), target.controlPointPointer());
  EXPECT_EQ(straight.pointerToControlPointNextToEndPoint(target), source.controlPointPointer());
  EXPECT_EQ(straight.pointerToSegmentNextToEndPoint(source).index, 0);
  EXPECT_EQ(straight.pointerToSegmentNextToEndPoint(target).index, 0);
  EXPECT_EQ(straight.segmentNextToEndPoint(target), straight.segments()[0].inversed());
  EXPECT_EQ(straight.controlPointNextToEndPoint(source), RouteControlPoint::endPoint(straight.targetEndPoint()));

  Route route = threeBends();
  EXPECT_EQ(route.pointerToControlPointNextToEndPoint(target), RouteMidPointPointer{2}.controlPointPointer());
  EXPECT_EQ(route.pointerToSegmentNextToEndPoint(target).index, 3);
  EXPECT_EQ(route.segmentNextToEndPoint(target).start(), route.targetEndPoint().gridPoint);
  EXPECT_EQ(route.controlPointNextToEndPoint(target), RouteControlPoint::midPoint(route.midPoints()[2].inversed()));
  EXPECT_EQ(route.controlPointNextToEndPoint(source), RouteControlPoint::midPoint(route.midPoints()[0]));
}

TEST(RouteWalksDeathTest, StopOnPointersOutsideTheRoute) {
  Route route = threeBends();
  EXPECT_DEATH(route.pointerToSegmentNextToMidPoint({3}, RD::toTarget), "Invalid pointer to a mid point");
  EXPECT_DEATH(route.pointerToControlPointNextToSegment({4}, RD::toTarget), "Invalid pointer to a segment");
}

}  // namespace
}  // namespace plexa_model
