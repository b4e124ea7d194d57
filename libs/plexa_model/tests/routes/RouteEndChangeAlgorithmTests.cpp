#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "plexa_model/routes/RouteEndChangeAlgorithm.h"
#include "plexa_model/routes/RouteLoopRemoval.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;
using D = GridDirection;
using E = GridRectEdge;
using C = GridDirectionChange;
using Ordering = RouteSourceTargetOrdering;

const GridRect sourceRect{-10, -5, 10, 10};
const GridRect targetRect{20, 5, 10, 10};

// Right from the source's right edge, down, right into the target's left edge.
RouteEndChangeAlgorithm threeSegments(RouteAdjustmentState state) {
  Route route = routeThrough({{0, 0}, {5, 0}, {5, 10}, {20, 10}}, Ordering::sourceBelowTarget, state);
  RouteDefinition definition{RouteEndDefinition::fixed({0, 0, D::right}), RouteEndDefinition::fixed({20, 10, D::left}),
                             route.midPoints(), route.ordering(), state};
  return {route, definition, RouteFixedEndAttachmentInfo({sourceRect}, E::right).attachmentInfo(),
          RouteFixedEndAttachmentInfo({targetRect}, E::left).attachmentInfo()};
}

RouteEndChange sourceTo(const RouteEndDefinition& definition) {
  return RouteEndChange::singleEnd({RouteEnd::source, definition});
}

std::vector<RouteMidPoint> freshMidPoints(const RouteEndDefinition& from, const RouteEndDefinition& to) {
  return Route::fromDefinition({from, to, {}, Ordering::sourceBelowTarget, RouteAdjustmentState::default_}, false, false)
      .midPoints();
}

TEST(RouteSingleEndReconstruction, AdjustedHeadAcrossTheThirdSegmentMirrorsTheSecondBend) {
  for (RouteEndDefinition head : {RouteEndDefinition::fixed({0, 15, D::right}), RouteEndDefinition::interactive({0, 15})}) {
    SCOPED_TRACE(head.debugDescription());
    Route route = threeSegments(RouteAdjustmentState::adjusted).reconstructRoute(sourceTo(head));
    ASSERT_FALSE(route.midPoints().empty());
    EXPECT_EQ(route.midPoints().back(), (RouteMidPoint{{5, 10}, C::upRight}));
    EXPECT_EQ(route.targetEndPoint(), (RouteEndPoint{{20, 10}, D::right}));
    EXPECT_EQ(route.data().invalidityReason(), std::nullopt);
  }
}

RouteEndChangeAlgorithm adjustedThroughPoints(std::vector<GridPoint> points, RouteEndAttachmentInfo source,
                                              RouteEndAttachmentInfo target) {
  Route route = routeThrough(std::move(points), Ordering::sourceBelowTarget, RouteAdjustmentState::adjusted);
  RouteDefinition definition{RouteEndDefinition::interactive(route.sourceEndPoint().gridPoint),
                             RouteEndDefinition::interactive(route.targetEndPoint().gridPoint), route.midPoints(),
                             route.ordering(), route.adjustmentState()};
  return {route, definition, source, target};
}

TEST(RouteSingleEndReconstruction, SecondBendFollowsTheNewHead) {
  {
    SCOPED_TRACE("a fixed head facing past the second segment moves the bend along the third segment's line");
    RouteEndChangeAlgorithm algorithm = adjustedThroughPoints(
        {{0, 0}, {0, -5}, {10, -5}, {10, 10}}, RouteFixedEndAttachmentInfo({{-3, 0, 6, 4}}, E::top).attachmentInfo(),
        RouteFixedEndAttachmentInfo({{5, 10, 10, 6}}, E::top).attachmentInfo());
    Route route = algorithm.reconstructRoute(sourceTo(RouteEndDefinition::fixed({3, -8, D::up})));
    ASSERT_FALSE(route.midPoints().empty());
    EXPECT_EQ(route.midPoints().back(), (RouteMidPoint{{10, -9}, C::rightDown}));
    EXPECT_EQ(route.data().invalidityReason(), std::nullopt);
  }
  {
    SCOPED_TRACE("a dynamic head just below the third segment leaves the middle of its top edge");
    RouteEndChangeAlgorithm algorithm = adjustedThroughPoints(
        {{-5, 12}, {2, 12}, {2, 0}, {20, 0}}, RouteDynamicEndAttachmentInfo({{-9, 10, 4, 4}}, E::right).attachmentInfo(),
        RouteFixedEndAttachmentInfo({{20, -3, 6, 6}}, E::left).attachmentInfo());
    Route route = algorithm.reconstructRoute(sourceTo(RouteEndDefinition::dynamic({{-2, 1, 8, 6}})));
    EXPECT_EQ(route.midPoints(), (std::vector<RouteMidPoint>{{{2, 0}, C::upRight}}));
    EXPECT_EQ(route.sourceEndPoint().gridPoint, (GridPoint{2, 1}));
  }
}

TEST(RouteSingleEndReconstruction, HeadOnTheThirdSegmentsLineRebuildsWholly) {
  RouteEndDefinition head = RouteEndDefinition::interactive({0, 10});
  Route route = threeSegments(RouteAdjustmentState::adjusted).reconstructRoute(sourceTo(head));
  EXPECT_EQ(route.midPoints(), freshMidPoints(head, RouteEndDefinition::fixed({20, 10, D::left})));
}

TEST(RouteSingleEndReconstruction, FixedHeadFacingPastTheTailEdgeRebuildsWholly) {
  // The front point reaches the tail element's left edge line, with the third segment running right.
  RouteEndDefinition head = RouteEndDefinition::fixed({19, -3, D::right});
  Route route = threeSegments(RouteAdjustmentState::adjusted).reconstructRoute(sourceTo(head));
  EXPECT_EQ(route.midPoints(), freshMidPoints(head, RouteEndDefinition::fixed({20, 10, D::left})));
}

TEST(RouteSingleEndReconstruction, DefaultRouteIsRebuiltAlongItsWholeTrack) {
  RouteEndDefinition head = RouteEndDefinition::fixed({0, 15, D::right});
  Route route = threeSegments(RouteAdjustmentState::default_).reconstructRoute(sourceTo(head));
  EXPECT_EQ(route.midPoints(), freshMidPoints(head, RouteEndDefinition::fixed({20, 10, D::left})));
  EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::default_);
}

// A long staircase whose bends beyond the fourth from the moved end must survive.
RouteEndChangeAlgorithm longStaircase(RouteAdjustmentState state) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 4}, {8, 4}, {8, 8}, {12, 8}, {12, 12}, {16, 12}},
                             Ordering::sourceBelowTarget, state);
  RouteDefinition definition{RouteEndDefinition::interactive({0, 0}), RouteEndDefinition::interactive({16, 12}),
                             route.midPoints(), route.ordering(), state};
  RouteEndAttachmentInfo source = RouteDynamicEndAttachmentInfo({{-4, -2, 4, 4}}, E::right).attachmentInfo();
  RouteEndAttachmentInfo target = RouteDynamicEndAttachmentInfo({{16, 10, 4, 4}}, E::left).attachmentInfo();
  return {route, definition, source, target};
}

TEST(RouteSingleEndReconstruction, BendsBeyondTheTrackStay) {
  for (RouteAdjustmentState state : {RouteAdjustmentState::default_, RouteAdjustmentState::adjusted}) {
    for (RouteEnd end : {RouteEnd::source, RouteEnd::target}) {
      SCOPED_TRACE(testing::Message() << toString(state) << " " << toString(end));
      RouteEndChangeAlgorithm algorithm = longStaircase(state);
      GridPoint moved = end == RouteEnd::source ? GridPoint{-3, 2} : GridPoint{19, 15};
      Route route = algorithm.reconstructRoute(RouteEndChange::singleEnd({end, RouteEndDefinition::interactive(moved)}));
      const std::vector<RouteMidPoint>& old = algorithm.route.midPoints();
      const std::vector<RouteMidPoint>& now = route.midPoints();
      ASSERT_GE(now.size(), 2u);
      // The fourth bend from the moved end and those after it are unchanged.
      if (end == RouteEnd::source)
        EXPECT_TRUE(std::equal(old.begin() + 3, old.end(), now.end() - 3));
      else
        EXPECT_TRUE(std::equal(old.begin(), old.begin() + 3, now.begin()));
      EXPECT_EQ(route.endPoint(end).gridPoint, moved);
      EXPECT_EQ(route.endPoint(opposite(end)), algorithm.route.endPoint(opposite(end)));
    }
  }
}

TEST(RouteSingleEndReconstruction, FourSegmentsHeadOnTheThirdBendRunsStraightIntoTheTail) {
  RouteEndChangeAlgorithm algorithm = longStaircase(RouteAdjustmentState::adjusted);
  const std::vector<RouteMidPoint>& old = algorithm.route.midPoints();
  Route route = algorithm.reconstructRoute(sourceTo(RouteEndDefinition::interactive(old[2].gridPoint)));
  std::vector<RouteMidPoint> expected = freshMidPoints(
      RouteEndDefinition::interactive(old[2].gridPoint),
      RouteEndDefinition::fixed({old[3].gridPoint, opposite(inDirection(old[3].directionChange))}));
  expected.insert(expected.end(), old.begin() + 3, old.end());
  EXPECT_EQ(route.midPoints(), expected);
}

TEST(RouteEndChange, BothEndsIsTheSourceChangeFollowedByTheTargetChange) {
  RouteEndChangeAlgorithm algorithm = threeSegments(RouteAdjustmentState::adjusted);
  RouteEndDefinition source = RouteEndDefinition::fixed({0, 15, D::right});
  RouteEndDefinition target = RouteEndDefinition::fixed({24, 4, D::up});
  Route both = algorithm.reconstructRoute(RouteEndChange::bothEnds({source, target}));

  Route first = algorithm.reconstructRoute(sourceTo(source));
  RouteDefinition definition = algorithm.routeDefinition.replacingEndDefinitions({{RouteEnd::source, source}}, std::nullopt);
  definition.midPoints = first.midPoints();
  RouteEndChangeAlgorithm second{first, definition, algorithm.sourceAttachmentInfo, algorithm.targetAttachmentInfo};
  EXPECT_EQ(both, second.reconstructRoute(RouteEndChange::singleEnd({RouteEnd::target, target})));
  EXPECT_EQ(both.targetEndPoint(), (RouteEndPoint{{24, 4}, D::down}));
}

TEST(RouteEndChange, OptionsDecideHighlightAndExtension) {
  RouteEndChangeAlgorithm algorithm = threeSegments(RouteAdjustmentState::adjusted);
  RouteEndChange change = sourceTo(RouteEndDefinition::fixed({0, 15, D::right}));

  RouteEndChangeResult plain = algorithm.run(change, {false, false});
  EXPECT_EQ(plain.route, algorithm.reconstructRoute(change));
  EXPECT_FALSE(plain.highlight);
  EXPECT_TRUE(plain.extendedEnds.empty());

  RouteEndChangeResult withLoops = algorithm.run(change, {true, false});
  ASSERT_TRUE(withLoops.highlight);
  EXPECT_TRUE(withLoops.highlight->collapsedPaths.empty());

  // Two fixed ends: the route is built again, but no end is extended.
  EXPECT_TRUE(algorithm.run(change, {false, true}).extendedEnds.empty());

  RouteEndChangeResult dynamicTarget =
      algorithm.run(RouteEndChange::bothEnds({RouteEndDefinition::fixed({0, 15, D::right}),
                                              RouteEndDefinition::dynamic({targetRect})}),
                    {false, true});
  EXPECT_EQ(dynamicTarget.extendedEnds, (std::unordered_set<RouteEnd>{RouteEnd::target}));
  EXPECT_EQ(dynamicTarget.route.targetEndPoint().gridPoint, targetRect.center(GridPointRoundingRule::default_));
}

TEST(RouteEndChange, ALoopMadeByTheChangeIsCutOnlyWhenAsked) {
  // A long route whose head moves far behind its own third segment makes the fresh stretch cross
  // the kept part.
  Route route = routeThrough({{0, 0}, {10, 0}, {10, 6}, {4, 6}, {4, 12}, {20, 12}}, Ordering::sourceBelowTarget,
                             RouteAdjustmentState::adjusted);
  RouteDefinition definition{RouteEndDefinition::interactive({0, 0}), RouteEndDefinition::interactive({20, 12}),
                             route.midPoints(), route.ordering(), route.adjustmentState()};
  RouteEndAttachmentInfo info = RouteDynamicEndAttachmentInfo({{-4, -2, 4, 4}}, E::right).attachmentInfo();
  RouteEndChangeAlgorithm algorithm{route, definition, info, info};
  RouteEndChange change = sourceTo(RouteEndDefinition::interactive({7, 9}));

  RouteEndChangeResult kept = algorithm.run(change, {false, false});
  RouteEndChangeResult cut = algorithm.run(change, {true, false});
  ASSERT_TRUE(cut.highlight);
  EXPECT_FALSE(kept.highlight);
  EXPECT_EQ(cut.highlight->collapsedPaths.size(),
            removingLoops(kept.route, RouteEndDefinition::interactive({7, 9}), definition.targetEndDefinition).loops.size());
  EXPECT_LE(cut.route.midPoints().size(), kept.route.midPoints().size());
}

// ---- Property: whatever the route and the move, a valid route reaches each end as bound ----

void expectEntersAsBound(const Route& route, RouteEnd end, const RouteEndDefinition& definition, bool extended) {
  const RouteEndPoint& endPoint = route.endPoint(end);
  if (definition.isInteractive()) {
    EXPECT_EQ(endPoint.gridPoint, definition.as<GridPoint>());
  } else if (definition.isFixed()) {
    EXPECT_EQ(endPoint.gridPoint, definition.as<GridPort>().point);
    EXPECT_EQ(endPoint.direction, opposite(definition.as<GridPort>().direction));
  } else if (!extended) {
    E edge = gridRectEdgeForInwardsDirection(endPoint.direction);
    EXPECT_TRUE(definition.as<RouteEndAnchorsLayout>().rect.containsPoint(endPoint.gridPoint, edge))
        << "enters through " << toString(edge);
  }
}

TEST(RouteEndChangeProperty, RandomRoutesAndMovesGiveValidRoutesEnteringAsBound) {
  std::mt19937 random(20261213);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  auto endDefinition = [&](const GridRect& rect) {
    if (uniform(0, 1) == 0) return RouteEndDefinition::dynamic({rect});
    return RouteEndDefinition::fixed(
        rect.middlePort(allGridRectEdges[uniform(0, 3)], GridRectEdgeDirection::outwards, GridAxisDirection::down));
  };
  auto attachmentInfo = [](const RouteEndDefinition& definition, const GridRect& rect, const RouteEndPoint& endPoint) {
    E edge = gridRectEdgeForInwardsDirection(endPoint.direction);
    if (definition.isDynamic()) return RouteDynamicEndAttachmentInfo({rect}, edge).attachmentInfo();
    return RouteFixedEndAttachmentInfo({rect}, edge).attachmentInfo();
  };
  auto moved = [](const RouteEndDefinition& definition, GridVector by) {
    if (definition.isFixed()) {
      GridPort port = definition.as<GridPort>();
      return RouteEndDefinition::fixed({port.point + by, port.direction});
    }
    GridRect rect = definition.as<RouteEndAnchorsLayout>().rect;
    return RouteEndDefinition::dynamic({{rect.origin + by, rect.size}});
  };

  for (int iteration = 0; iteration < 300; ++iteration) {
    SCOPED_TRACE(testing::Message() << "iteration " << iteration);
    GridRect source{uniform(-30, -12), uniform(-20, 10), uniform(2, 9), uniform(2, 9)};
    GridRect target{uniform(12, 30), uniform(-20, 10), uniform(2, 9), uniform(2, 9)};
    RouteEndDefinition sourceDefinition = endDefinition(source);
    RouteEndDefinition targetDefinition = endDefinition(target);
    Ordering ordering = uniform(0, 1) == 0 ? Ordering::sourceBelowTarget : Ordering::sourceAboveTarget;
    RouteAdjustmentState state = uniform(0, 1) == 0 ? RouteAdjustmentState::default_ : RouteAdjustmentState::adjusted;
    Route route = Route::fromDefinition({sourceDefinition, targetDefinition, {}, ordering, state}, false, true);
    RouteDefinition definition{sourceDefinition, targetDefinition, route.midPoints(), ordering, state};
    RouteEndChangeAlgorithm algorithm{route, definition, attachmentInfo(sourceDefinition, source, route.sourceEndPoint()),
                                      attachmentInfo(targetDefinition, target, route.targetEndPoint())};

    GridVector by(uniform(-25, 25), uniform(-25, 25));
    RouteEnd end = uniform(0, 1) == 0 ? RouteEnd::source : RouteEnd::target;
    RouteEndDefinition newDefinition = uniform(0, 4) == 0
                                           ? RouteEndDefinition::interactive({uniform(-40, 40), uniform(-40, 40)})
                                           : moved(end == RouteEnd::source ? sourceDefinition : targetDefinition, by);
    RouteEndChangeOptions options{uniform(0, 1) == 1, uniform(0, 3) == 0};
    RouteEndChangeResult result = algorithm.run(RouteEndChange::singleEnd({end, newDefinition}), options);

    ASSERT_EQ(result.route.data().invalidityReason(), std::nullopt);
    const std::vector<GridSegment>& segments = result.route.gridSegments();
    for (std::size_t index = 0; index < segments.size(); ++index) {
      EXPECT_NE(segments[index].length(), 0);
      if (index > 0) {
        EXPECT_NE(segments[index].orientation(), segments[index - 1].orientation());
      }
    }
    RouteEndDefinition after[2] = {end == RouteEnd::source ? newDefinition : sourceDefinition,
                                   end == RouteEnd::target ? newDefinition : targetDefinition};
    for (RouteEnd checked : {RouteEnd::source, RouteEnd::target})
      expectEntersAsBound(result.route, checked, after[static_cast<int>(checked)], result.extendedEnds.contains(checked));
  }
}

}  // namespace
}  // namespace plexa_model
