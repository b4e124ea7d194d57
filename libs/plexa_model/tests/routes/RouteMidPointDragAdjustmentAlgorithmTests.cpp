#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "plexa_model/routes/RouteMidPointDragAdjustmentAlgorithm.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::fixedAttachmentAt;
using routetest::routeThrough;
using D = GridDirection;
using C = GridDirectionChange;
using E = GridRectEdge;
using Points = std::vector<GridPoint>;
using MidPoints = std::vector<RouteMidPoint>;

// Both ends fixed where the route leaves them.
RouteMidPointDragAdjustmentAlgorithm fixedDrag(const Route& route, const RouteEndAttachmentInfo& source,
                                               const RouteEndAttachmentInfo& target) {
  RouteDefinition definition{
      RouteEndDefinition::fixed(GridPort(route.sourceEndPoint().gridPoint, opposite(route.sourceEndPoint().direction))),
      RouteEndDefinition::fixed(GridPort(route.targetEndPoint().gridPoint, opposite(route.targetEndPoint().direction))),
      route.midPoints(), route.ordering(), route.adjustmentState()};
  return {route, std::move(definition), source, target};
}

// Right from the right edge of the source at (0, 0), down and right by turns, down into the
// target's top edge at (50, 50).
RouteMidPointDragAdjustmentAlgorithm staircaseDrag() {
  Route route = routeThrough(
      {{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}, {40, 30}, {40, 40}, {50, 40}, {50, 50}});
  return fixedDrag(route, fixedAttachmentAt({-10, -5, 10, 10}, E::right), fixedAttachmentAt({45, 50, 10, 10}, E::top));
}

// One bend: right from the source's right edge at (0, 0), down into the target's top edge at
// (10, 10).
RouteMidPointDragAdjustmentAlgorithm oneBendDrag() {
  return fixedDrag(routeThrough({{0, 0}, {10, 0}, {10, 10}}), fixedAttachmentAt({-10, -5, 10, 10}, E::right),
                   fixedAttachmentAt({5, 10, 10, 10}, E::top));
}

TEST(RouteMidPointDragAdjustment, ReshapesOnlyTheSliceOfALongRoute) {
  struct Case {
    const char* name;
    std::int64_t index;
    GridPoint target;
    MidPoints midPoints;
  };
  const RouteMidPoint kept0{{10, 0}, C::rightDown}, kept1{{10, 10}, C::downRight}, kept2{{20, 10}, C::rightDown},
      kept8{{50, 40}, C::rightDown};
  const Case cases[] = {
      {"four segments on both sides: the outer three lines of each side stay",
       4,
       {25, 25},
       {kept0,
        {{10, 10}, C::downRight},
        {{20, 10}, C::rightDown},
        {{20, 25}, C::downRight},
        {{25, 25}, C::rightDown},
        {{25, 30}, C::downRight},
        {{40, 30}, C::rightDown},
        {{40, 40}, C::downRight},
        kept8}},
      {"three segments to the target: its second line stays",
       6,
       {45, 35},
       {kept0,
        kept1,
        kept2,
        {{20, 20}, C::downRight},
        {{30, 20}, C::rightDown},
        {{30, 35}, C::downRight},
        {{45, 35}, C::rightDown},
        {{45, 40}, C::downRight},
        {{50, 40}, C::rightDown}}},
      {"a target on the line of the segments before and after: straight through it, one bend fewer",
       4,
       {20, 25},
       {kept0,
        {{10, 10}, C::downRight},
        {{20, 10}, C::rightDown},
        {{20, 30}, C::downRight},
        {{40, 30}, C::rightDown},
        {{40, 40}, C::downRight},
        kept8}},
  };
  const RouteMidPointDragAdjustmentAlgorithm drag = staircaseDrag();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RouteDragAdjustmentIntermediateResult result = drag.run(test.index, test.target);
    ASSERT_TRUE(result.route.has_value());
    EXPECT_EQ(result.route->midPoints(), test.midPoints);
    EXPECT_EQ(result.route->sourceEndPoint(), drag.route.sourceEndPoint());
    EXPECT_EQ(result.route->targetEndPoint(), drag.route.targetEndPoint());
    EXPECT_EQ(result.route->ordering(), drag.route.ordering());
    EXPECT_EQ(result.route->adjustmentState(), RouteAdjustmentState::adjusted);
    EXPECT_EQ(result.highlight,
              (RouteDragAdjustmentIntermediateHighlight{RouteDragAdjustmentHighlightTarget::point(test.target),
                                                        std::nullopt}));
  }
}

TEST(RouteMidPointDragAdjustment, ADragOntoTheMidPointItselfGivesNoRoute) {
  for (const RouteMidPointDragAdjustmentAlgorithm& drag : {staircaseDrag(), oneBendDrag()}) {
    for (std::size_t index = 0; index < drag.route.midPoints().size(); ++index) {
      GridPoint where = drag.route.midPoints()[index].gridPoint;
      RouteDragAdjustmentIntermediateResult result = drag.run(static_cast<std::int64_t>(index), where);
      EXPECT_EQ(result, (RouteDragAdjustmentIntermediateResult{
                            std::nullopt, {RouteDragAdjustmentHighlightTarget::point(where), std::nullopt}}));
    }
  }
}

TEST(RouteMidPointDragAdjustment, SidesLeavingTheTargetTogetherFoldTheShorterSegmentAway) {
  // Dragged down-right of the bend: the source side climbs straight to its edge's line, the
  // target side climbs to the line in front of its element; the shorter climb folds away.
  RouteDragAdjustmentIntermediateResult result = oneBendDrag().run(0, {20, 20});
  ASSERT_TRUE(result.route.has_value());
  EXPECT_EQ(result.route->midPoints(),
            (MidPoints{{{20, 0}, C::rightDown}, {{20, 9}, C::downLeft}, {{10, 9}, C::leftDown}}));
  EXPECT_EQ(result.highlight.collapsedSegment, GridSegment::vertical(20, 9, 20));
  EXPECT_EQ(result.highlight.target, RouteDragAdjustmentHighlightTarget::point({20, 20}));
}

TEST(RouteMidPointDragAdjustment, ABendBetweenFixedEndsKeepsLeavingAndEnteringAtTheSameEdges) {
  const RouteMidPointDragAdjustmentAlgorithm drag = oneBendDrag();
  int moved = 0;
  for (GridScalar x = -6; x <= 26; x = x + 2) {
    for (GridScalar y = -6; y <= 26; y = y + 2) {
      RouteDragAdjustmentIntermediateResult result = drag.run(0, {x, y});
      if (!result.route) continue;
      ++moved;
      SCOPED_TRACE(toolwerk::debugText(GridPoint{x, y}));
      EXPECT_EQ(result.route->data().invalidityReason(), std::nullopt);
      EXPECT_EQ(result.route->sourceEndPoint(), (RouteEndPoint{{0, 0}, D::left}));
      EXPECT_EQ(result.route->targetEndPoint(), (RouteEndPoint{{10, 10}, D::down}));
    }
  }
  // Every target but the bend's own position moves it.
  EXPECT_EQ(moved, 17 * 17 - 1);
}

TEST(RouteMidPointDragAdjustment, DataThatFormNoRouteAreNotDragged) {
  RouteData data = routetest::routeDataThrough({{0, 0}, {10, 0}, {10, 10}});
  // A bend whose segments have no length, as old or foreign data may hold.
  data.midPoints.insert(data.midPoints.begin() + 1, RouteMidPoint{{10, 0}, C::downRight});
  Route route(data);
  RouteMidPointDragAdjustmentAlgorithm drag{route,
                                            {RouteEndDefinition::interactive({0, 0}),
                                             RouteEndDefinition::interactive({10, 10}),
                                             data.midPoints,
                                             data.ordering,
                                             data.adjustmentState},
                                            fixedAttachmentAt({-10, -5, 10, 10}, E::right),
                                            fixedAttachmentAt({5, 10, 10, 10}, E::top)};
  EXPECT_EQ(drag.run(0, {20, 20}).route, std::nullopt);
}

// ---- Two segments on both sides ----

TEST(RouteMidPointDragTwoSegmentsArrangement, LaysBothSidesByHowTheirSecondLinesFaceEachOther) {
  const RouteEndAttachmentInfo sourceRight = fixedAttachmentAt({-10, -5, 10, 10}, E::right);
  struct Case {
    const char* name;
    Points route;
    RouteEndAttachmentInfo target;
    GridPoint dragTarget;
    MidPoints midPoints;
  };
  // A step: right, down, right, down into the target's top edge at (20, 20).
  const Points step{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}};
  // A hook: right, down, left, up into the target's bottom edge at (5, 5).
  const Points hook{{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 5}};
  // Right, down, right, up into the target's bottom edge at (20, 5).
  const Points back{{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 5}};
  const Case cases[] = {
      {"a step dragged between the ends: both sides turn straight onto their ports' lines",
       step,
       fixedAttachmentAt({15, 20, 10, 10}, E::top),
       {15, 5},
       {{{15, 0}, C::rightDown}, {{15, 5}, C::downRight}, {{20, 5}, C::rightDown}}},
      {"a step dragged past both second lines: both sides pass in front of their elements",
       step,
       fixedAttachmentAt({15, 20, 10, 10}, E::top),
       {25, -5},
       {{{1, 0}, C::rightUp},
        {{1, -5}, C::upRight},
        {{25, -5}, C::rightDown},
        {{25, 19}, C::downLeft},
        {{20, 19}, C::leftDown}}},
      {"a hook dragged down-right",
       hook,
       fixedAttachmentAt({0, -5, 10, 10}, E::bottom),
       {15, 15},
       {{{15, 0}, C::rightDown}, {{15, 15}, C::downLeft}, {{5, 15}, C::leftUp}}},
      {"a hook dragged below the source: the source side passes in front of its element",
       hook,
       fixedAttachmentAt({0, -5, 10, 10}, E::bottom),
       {-3, 8},
       {{{1, 0}, C::rightDown},
        {{1, 8}, C::downLeft},
        {{-3, 8}, C::leftUp},
        {{-3, 6}, C::upRight},
        {{5, 6}, C::rightUp}}},
      {"a route coming back up dragged below the target's side: straight through the target",
       back,
       fixedAttachmentAt({15, -5, 10, 10}, E::bottom),
       {15, 15},
       {{{1, 0}, C::rightDown}, {{1, 15}, C::downRight}, {{20, 15}, C::rightUp}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RouteMidPointDragAdjustmentAlgorithm drag = fixedDrag(routeThrough(test.route), sourceRight, test.target);
    ASSERT_TRUE(drag.makeSlice(1).sourceTrack.is<RouteMidPointDragTwoSegmentsTerminatedTrack>());
    ASSERT_TRUE(drag.makeSlice(1).targetTrack.is<RouteMidPointDragTwoSegmentsTerminatedTrack>());
    RouteDragAdjustmentIntermediateResult result = drag.run(1, test.dragTarget);
    ASSERT_TRUE(result.route.has_value());
    EXPECT_EQ(result.route->midPoints(), test.midPoints);
    EXPECT_EQ(result.route->sourceEndPoint(), drag.route.sourceEndPoint());
    EXPECT_EQ(result.route->targetEndPoint(), drag.route.targetEndPoint());
  }
}

// ---- One segment to a dynamically attached end ----

// Leaving the element at (-10, -5) sized 10 by 10 to the left from its right edge, to the dragged
// bend at (10, 0).
RouteMidPointDragOneSegmentTerminatedTrack dynamicSourceTrack() {
  return {{10, 0, D::down},
          GridSegment::horizontal(10, 0, 0),
          RouteDynamicEndAttachmentInfo({{-10, -5, 10, 10}}, E::right).attachmentInfo()};
}

GridPort dynamicSourcePort(GridRectEdge side) {
  return GridRect(-10, -5, 10, 10).middlePort(side, GridRectEdgeDirection::outwards, GridAxisDirection::down);
}

TEST(RouteMidPointDragDynamicEndArrangement, PicksTheSideOfTheElementAndHowToApproachIt) {
  using Bend = RouteMidPointDragTerminatedTrackBendDefinition;
  const Bend inFront = Bend::inFrontOfAttachmentEdge();
  const Bend direct = Bend::direct();
  // The other side runs down from the bend: one segment into a fixed end, or the first of more.
  const GridSegment down = GridSegment::vertical(10, 0, 10);
  const RouteMidPointDragTrack fixedOther =
      RouteMidPointDragTrack::oneSegment({{10, 0, D::left}, down, fixedAttachmentAt({5, 10, 10, 10}, E::top)});
  const RouteMidPointDragTrack longerOther = RouteMidPointDragTrack::twoSegments(
      {{10, 0, D::left}, down, GridSegment::horizontal(10, 20, 10), fixedAttachmentAt({20, 5, 10, 10}, E::left)});
  // Dynamic too, into an element centred at (10, 15).
  const RouteMidPointDragTrack dynamicOther = RouteMidPointDragTrack::oneSegment(
      {{10, 0, D::left}, down, RouteDynamicEndAttachmentInfo({{5, 10, 10, 10}}, E::top).attachmentInfo()});
  struct Case {
    const char* name;
    const RouteMidPointDragTrack* other;
    GridPoint target;
    GridRectEdge side;
    Bend inFrontOfPort;
    Bend otherwise;
  };
  const Case cases[] = {
      {"fixed other: between the segment and the near side, short of the other segment", &fixedOther, {12, -3},
       E::right, inFront, inFront},
      {"fixed other: back from the bend on both axes", &fixedOther, {12, -8}, E::top, direct, inFront},
      {"fixed other: beyond the far side", &fixedOther, {-15, 20}, E::left, direct, inFront},
      {"fixed other: in front of the side the other segment runs to", &fixedOther, {-5, 8}, E::bottom, inFront,
       inFront},
      {"fixed other: in front of the side facing back", &fixedOther, {-5, -8}, E::top, direct, inFront},
      {"fixed other: anywhere else", &fixedOther, {20, 20}, E::right, direct, inFront},
      {"longer other: in front of the attachment edge", &longerOther, {5, 3}, E::right, inFront, inFront},
      {"longer other: beside the element and back from the other first segment", &longerOther, {5, -8}, E::top,
       direct, inFront},
      {"longer other: back from the first segment also beats beyond the far side", &longerOther, {-15, -8}, E::top,
       direct, inFront},
      {"longer other: beyond the far side", &longerOther, {-15, 0}, E::left, direct, inFront},
      {"longer other: past the other first segment, level with the far half", &longerOther, {-7, 12}, E::bottom,
       inFront, inFront},
      {"longer other: past the other first segment, level with the near half", &longerOther, {-2, 12}, E::bottom,
       direct, inFront},
      {"dynamic other: beside the own segment", &dynamicOther, {12, -3}, E::right, inFront, inFront},
      {"dynamic other: beyond the far side, level with the gap to the other element", &dynamicOther, {-15, 10},
       E::bottom, direct, inFront},
      {"dynamic other: beyond the far side elsewhere", &dynamicOther, {-15, 0}, E::left, direct, inFront},
      {"dynamic other: in front of the side facing back", &dynamicOther, {-5, -8}, E::top, direct, inFront},
      {"dynamic other: back from the bend on both axes", &dynamicOther, {12, -8}, E::top, direct, inFront},
      {"dynamic other: in front of the other element's far side", &dynamicOther, {10, 25}, E::bottom, direct,
       inFront},
      {"dynamic other: past the other element's middle, level with the own far half", &dynamicOther, {-7, 16},
       E::bottom, inFront, inFront},
      {"dynamic other: in front of the own side towards the other element", &dynamicOther, {-2, 8}, E::bottom,
       direct, inFront},
      {"dynamic other: past the other element's middle, between the two elements", &dynamicOther, {2, 18},
       E::bottom, direct, inFront},
      {"dynamic other: anywhere else", &dynamicOther, {20, 18}, E::right, direct, inFront},
  };
  const RouteMidPointDragTrack track = RouteMidPointDragTrack::oneSegment(dynamicSourceTrack());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(track.arranged(*test.other, test.target),
              layOutPath(test.target, dynamicSourcePort(test.side), test.inFrontOfPort, test.otherwise));
  }
}

TEST(RouteMidPointDragTwoSegmentsArrangement, AgainstADynamicEndRunsBackAlongItsFirstLineFromPastTheElement) {
  // Down from the bend at (10, 0), right into the fixed left edge at (20, 10); the other side
  // runs left into the dynamic element centred at (-5, 0).
  const RouteMidPointDragTwoSegmentsTerminatedTrack track{
      {10, 0, D::left}, GridSegment::vertical(10, 0, 10), GridSegment::horizontal(10, 20, 10),
      fixedAttachmentAt({20, 5, 10, 10}, E::left)};
  const RouteMidPointDragTrack other = RouteMidPointDragTrack::oneSegment(dynamicSourceTrack());
  EXPECT_EQ(RouteMidPointDragTrack::twoSegments(track).arranged(other, {-8, 15}),
            (RouteMidPointDragTrackEffect{D::right, {{{10, 15}, C::rightUp}, {{10, 10}, C::upRight}}}));
  // Level with the line below the element's centre counts as past it.
  EXPECT_EQ(track.arrangedAgainstDynamicEnd(other.as<RouteMidPointDragOneSegmentTerminatedTrack>(), {-5, 11}),
            (RouteMidPointDragTrackEffect{D::right, {{{10, 11}, C::rightUp}, {{10, 10}, C::upRight}}}));
  const GridPoint notPast{5, 15};
  EXPECT_EQ(RouteMidPointDragTrack::twoSegments(track).arranged(other, notPast),
            layOutPath(notPast, {20, 10, D::left}, RouteMidPointDragTerminatedTrackBendDefinition::direct(),
                       RouteMidPointDragTerminatedTrackBendDefinition::inFrontOfAttachmentEdge()));
}

// ---- Two against three segments ----

TEST(RouteMidPointDragTwoAndThreeSegmentsArrangement, ClearTheOtherElementByHowTheOuterLinesFace) {
  using Bend = RouteMidPointDragTerminatedTrackBendDefinition;
  using Lines = std::vector<GridLine>;
  const GridLine x10(10, GridOrientation::vertical), y20(20, GridOrientation::horizontal);
  auto vertical = [](GridScalar x) { return GridLine(x, GridOrientation::vertical); };
  auto horizontal = [](GridScalar y) { return GridLine(y, GridOrientation::horizontal); };
  // Dragging the third of four bends: three segments back to the source's right edge at (0, 0),
  // two on to the target's left edge at (30, 20). The source element is short (its second
  // line y = 20 passes beside it) or tall (the line crosses its extent).
  auto slice = [](const GridRect& sourceFrame) {
    Route route = routeThrough({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}});
    return fixedDrag(route, fixedAttachmentAt(sourceFrame, E::right), fixedAttachmentAt({30, 15, 10, 10}, E::left)).makeSlice(2);
  };
  const RouteMidPointDragSlice shortSource = slice({-10, -5, 10, 10});
  const RouteMidPointDragSlice tallSource = slice({-10, -5, 10, 30});
  const GridPort targetPort{30, 20, D::left};
  struct Case {
    const char* name;
    const RouteMidPointDragSlice* slice;
    GridPoint target;
    RouteMidPointDragTrackEffect sourceEffect;
    RouteMidPointDragTrackEffect targetEffect;
  };
  const Case cases[] = {
      {"outer line beside the element, target behind its edge: round the element's bottom", &shortSource, {-5, 0},
       layOutPath({-5, 0}, {0, 0, D::right}, Bend::atLines(Lines{horizontal(6), x10})),
       layOutPath({-5, 0}, targetPort, Bend::atLines({x10, horizontal(6), vertical(-5), y20}),
                  Bend::inFrontOfAttachmentEdge())},
      {"outer line beside the element, target outside both bands", &shortSource, {5, 3},
       layOutPath({5, 3}, {0, 0, D::right}, Bend::atLines(Lines{x10})),
       layOutPath({5, 3}, targetPort, Bend::direct(), Bend::inFrontOfAttachmentEdge())},
      {"outer line across the element, target behind its edge: across to the outer line", &tallSource, {-3, 12},
       layOutPath({-3, 12}, {0, 10, D::right}, Bend::atLines({y20, horizontal(12), x10})),
       layOutPath({-3, 12}, targetPort, Bend::atLines({x10, y20}), Bend::inFrontOfAttachmentEdge())},
      {"outer line across the element, target past it", &tallSource, {5, 22},
       layOutPath({5, 22}, {0, 10, D::right}, Bend::atLines(Lines{x10})),
       layOutPath({5, 22}, targetPort, Bend::direct(), Bend::inFrontOfAttachmentEdge())},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(test.slice->sourceTrack.is<RouteMidPointDragThreeSegmentsTerminatedTrack>());
    ASSERT_TRUE(test.slice->targetTrack.is<RouteMidPointDragTwoSegmentsTerminatedTrack>());
    EXPECT_EQ(test.slice->sourceTrack.arranged(test.slice->targetTrack, test.target), test.sourceEffect);
    EXPECT_EQ(test.slice->targetTrack.arranged(test.slice->sourceTrack, test.target), test.targetEffect);
  }
}

// ---- Arrangements next to a one-segment track into a fixed end, and of such a track ----

TEST(RouteMidPointDragFixedOneSegmentArrangements, ClearTheElementsOfBothEnds) {
  using Bend = RouteMidPointDragTerminatedTrackBendDefinition;
  auto vertical = [](GridScalar x) { return GridLine(x, GridOrientation::vertical); };
  auto horizontal = [](GridScalar y) { return GridLine(y, GridOrientation::horizontal); };
  const RouteEndAttachmentInfo sourceRight = fixedAttachmentAt({-10, -5, 10, 10}, E::right);
  auto sliced = [&](Points points, const RouteEndAttachmentInfo& target, std::int64_t index) {
    return fixedDrag(routeThrough(std::move(points)), sourceRight, target).makeSlice(index);
  };
  // The last bend of three, against a target below (entered from above) or above (from below).
  const RouteMidPointDragSlice below =
      sliced({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}}, fixedAttachmentAt({15, 20, 10, 10}, E::top), 2);
  const RouteMidPointDragSlice above =
      sliced({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 5}}, fixedAttachmentAt({15, -5, 10, 10}, E::bottom), 2);
  // The first bend of two, the second line below the source element (clear of it) or level with
  // it, or running back left like the source segment; the first bend of a staircase.
  const RouteMidPointDragSlice clear =
      sliced({{0, 0}, {10, 0}, {10, 10}, {20, 10}}, fixedAttachmentAt({20, 5, 10, 10}, E::left), 0);
  const RouteMidPointDragSlice level =
      sliced({{0, 0}, {10, 0}, {10, 3}, {20, 3}}, fixedAttachmentAt({20, -2, 10, 10}, E::left), 0);
  const RouteMidPointDragSlice back =
      sliced({{0, 0}, {10, 0}, {10, 10}, {5, 10}}, fixedAttachmentAt({-5, 8, 10, 6}, E::right), 0);
  const RouteMidPointDragSlice longer = staircaseDrag().makeSlice(0);
  const RouteMidPointDragSlice threeOn =
      sliced({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}}, fixedAttachmentAt({15, 20, 10, 10}, E::top), 0);

  enum class Laid { source, target };
  struct Case {
    const char* name;
    const RouteMidPointDragSlice* slice;
    Laid laid;
    GridPoint target;
    Bend inFrontOfPort;
    Bend otherwise;
  };
  const Bend inFront = Bend::inFrontOfAttachmentEdge();
  const Case cases[] = {
      // Three segments against one: a single bend definition wherever the target lies.
      {"three segments: second line past the other element, target within it", &below, Laid::source, {18, 25},
       Bend::atLines({horizontal(19), vertical(14), horizontal(25), vertical(10)}),
       Bend::atLines({horizontal(19), vertical(14), horizontal(25), vertical(10)})},
      {"three segments: own element short of the other's edge, target beside it", &below, Laid::source, {5, 5},
       Bend::atLines({vertical(10)}), Bend::atLines({vertical(10)})},
      {"three segments: own element short of the other's edge, target behind its edge", &below, Laid::source,
       {-5, 3}, Bend::atLines({horizontal(6), vertical(10)}), Bend::atLines({horizontal(6), vertical(10)})},
      {"three segments, outer segments the same way: own element reaching past the other's front", &above,
       Laid::source, {-5, 3}, Bend::atLines({horizontal(6), vertical(10)}),
       Bend::atLines({horizontal(6), vertical(10)})},
      // Two segments against one.
      {"two segments: second line past the other element, target within it", &clear, Laid::target, {-5, 0},
       Bend::atLines({vertical(1), horizontal(6), vertical(-5), horizontal(10)}), inFront},
      {"two segments: target clear of the other element", &clear, Laid::target, {5, 15}, Bend::direct(), inFront},
      {"two segments the same way: past the second line, in front of the port", &back, Laid::target, {8, 12},
       inFront, inFront},
      {"two segments the same way: short of the second line, in front of the port", &back, Laid::target, {8, 9},
       Bend::direct(), inFront},
      {"two segments the same way: beside the own element", &back, Laid::target, {3, 9}, Bend::direct(),
       Bend::atLines({horizontal(7), vertical(6)})},
      {"two segments the same way: above the own element", &back, Laid::target, {3, 2}, Bend::direct(), inFront},
      // One segment against two or four.
      {"other outer line clear of the element, target behind it", &clear, Laid::source, {-5, 0},
       Bend::atLines({horizontal(6), vertical(1)}), Bend::atLines({horizontal(6), vertical(1)})},
      {"other outer line clear of the element, target outside its bands", &clear, Laid::source, {5, 5},
       Bend::atLines({vertical(1)}), Bend::atLines({vertical(1)})},
      {"other outer line level with the element, target behind its edge and short of the line", &level,
       Laid::source, {-5, 0}, Bend::atLines({horizontal(3), horizontal(0), vertical(1)}),
       Bend::atLines({horizontal(3), horizontal(0), vertical(1)})},
      {"other outer line level with the element, target in front of it", &level, Laid::source, {5, 0},
       Bend::atLines({vertical(1)}), Bend::atLines({vertical(1)})},
      {"running the same way: target behind the other element's edge and side", &back, Laid::source, {3, 9},
       Bend::atLines({vertical(6), horizontal(7), vertical(3)}), inFront},
      {"running the same way: target behind the other element's edge only", &back, Laid::source, {3, 2},
       Bend::direct(), inFront},
      {"running the same way: target beyond the other edge, back across the own segment", &back, Laid::source,
       {8, -3}, inFront, inFront},
      {"running the same way, not in front: behind the other element's side", &back, Laid::source, {-3, 9},
       Bend::direct(), Bend::atLines({vertical(6), horizontal(7), vertical(1)})},
      {"running the same way, not in front: elsewhere", &back, Laid::source, {-3, 2}, Bend::direct(), inFront},
      {"four segments on: target behind the element", &longer, Laid::source, {-5, 0},
       Bend::atLines({horizontal(6), vertical(1)}), Bend::atLines({horizontal(6), vertical(1)})},
      {"four segments on: target clear of it", &longer, Laid::source, {5, 5}, inFront, inFront},
      {"three segments on: target behind the own element", &threeOn, Laid::source, {-5, 0},
       Bend::atLines({horizontal(6), vertical(1)}), Bend::atLines({horizontal(6), vertical(1)})},
      {"three segments on: target behind the other element's edge", &threeOn, Laid::source, {18, 25},
       Bend::atLines({horizontal(10), vertical(14), horizontal(25), vertical(1)}),
       Bend::atLines({horizontal(10), vertical(14), horizontal(25), vertical(1)})},
      {"three segments on: target clear of both", &threeOn, Laid::source, {5, 5}, inFront, inFront},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const bool source = test.laid == Laid::source;
    const RouteMidPointDragTrack& track = source ? test.slice->sourceTrack : test.slice->targetTrack;
    const RouteMidPointDragTrack& other = source ? test.slice->targetTrack : test.slice->sourceTrack;
    ASSERT_TRUE(track.is<RouteMidPointDragOneSegmentTerminatedTrack>() ||
                other.is<RouteMidPointDragOneSegmentTerminatedTrack>());
    const RouteEndAttachmentInfo& info = *track.attachmentInfo();
    const GridPort port = info.anchorsLayout().rect.middlePort(info.attachmentEdge(), GridRectEdgeDirection::outwards,
                                                              GridAxisDirection::down);
    EXPECT_EQ(track.arranged(other, test.target), layOutPath(test.target, port, test.inFrontOfPort, test.otherwise));
  }
}

// ---- The four-segment arrangements ----

struct FourAgainstOne {
  RouteMidPointDragFourSegmentsTrack four;
  RouteMidPointDragOneSegmentTerminatedTrack one;
};

// The last bend of a staircase ending in a target's left edge at (30, 20).
FourAgainstOne fourAgainstOne(const GridRect& targetFrame) {
  Route route = routeThrough({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}});
  RouteMidPointDragSlice slice = fixedDrag(route, fixedAttachmentAt({-10, -5, 10, 10}, E::right), fixedAttachmentAt(targetFrame, E::left))
                                     .makeSlice(3);
  return {slice.sourceTrack.as<RouteMidPointDragFourSegmentsTrack>(),
          slice.targetTrack.as<RouteMidPointDragOneSegmentTerminatedTrack>()};
}

TEST(RouteMidPointDragFourSegmentsArrangement, ClearsTheOtherElementOrKeepsTheOuterLines) {
  // The second line (y = 10) lies past the line above the other element (y = 14): the band test.
  const FourAgainstOne clear = fourAgainstOne({30, 15, 10, 10});
  EXPECT_EQ(clear.four.arranged(clear.one, {35, 30}),
            (RouteMidPointDragTrackEffect{D::left,
                                          {{{29, 30}, C::leftUp},
                                           {{29, 14}, C::upRight},
                                           {{35, 14}, C::rightUp},
                                           {{35, 10}, C::upLeft},
                                           {{10, 10}, C::leftUp},
                                           {{10, 0}, C::upLeft}}}));
  EXPECT_EQ(clear.four.arranged(clear.one, {25, 30}), std::nullopt);

  // The other element reaches above the second line: the edge-and-line test.
  const FourAgainstOne tall = fourAgainstOne({30, 8, 10, 20});
  EXPECT_EQ(tall.four.arranged(tall.one, {35, 30}),
            (RouteMidPointDragTrackEffect{
                D::left, {{{29, 30}, C::leftUp}, {{29, 10}, C::upLeft}, {{10, 10}, C::leftUp}, {{10, 0}, C::upLeft}}}));
  EXPECT_EQ(tall.four.arranged(tall.one, {25, 30}), std::nullopt);

  // Where no clearing applies the dispatch keeps the outer three lines.
  const RouteMidPointDragTrack four = RouteMidPointDragTrack::fourSegments(clear.four);
  const RouteMidPointDragTrackEffect alongOuter{
      D::up, {{{25, 10}, C::upLeft}, {{10, 10}, C::leftUp}, {{10, 0}, C::upLeft}}};
  EXPECT_EQ(clear.four.arrangedAlongOuterSegments({25, 30}), alongOuter);
  EXPECT_EQ(four.arranged(RouteMidPointDragTrack::oneSegment(clear.one), {25, 30}), alongOuter);
  const RouteMidPointDragTrack two = RouteMidPointDragTrack::twoSegments(
      {clear.one.outPort, clear.one.segment, GridSegment::vertical(30, 20, 25), clear.one.attachmentInfo});
  EXPECT_EQ(four.arranged(two, {25, 30}), alongOuter);
}

// ---- Random drags ----

GridRect frameBehind(const GridPoint& point, GridDirection outwards, std::mt19937& random) {
  GridScalar width = 2 + static_cast<std::int64_t>(random() % 6);
  GridScalar height = 2 + static_cast<std::int64_t>(random() % 6);
  GridScalar along = static_cast<std::int64_t>(random() % 3);
  switch (outwards) {
    case D::up: return GridRect(point.x - along, point.y, width, height);
    case D::down: return GridRect(point.x - along, point.y - height, width, height);
    case D::left: return GridRect(point.x, point.y - along, width, height);
    case D::right: return GridRect(point.x - width, point.y - along, width, height);
  }
  return {};
}

// An end fixed where the route leaves it, or attached anywhere on the same frame.
struct RandomEnd {
  RouteEndDefinition definition;
  RouteEndAttachmentInfo info;
};

RandomEnd randomEnd(const RouteEndPoint& endPoint, std::mt19937& random) {
  const GridDirection outwards = opposite(endPoint.direction);
  const GridRect frame = frameBehind(endPoint.gridPoint, outwards, random);
  const GridRectEdge edge = gridRectEdgeForOutwardsDirection(outwards);
  if (random() % 2 == 0)
    return {RouteEndDefinition::fixed(GridPort(endPoint.gridPoint, outwards)), fixedAttachmentAt(frame, edge)};
  return {RouteEndDefinition::dynamic({frame}), RouteDynamicEndAttachmentInfo({frame}, edge).attachmentInfo()};
}

TEST(RouteMidPointDragAdjustment, RandomDragsGiveValidRoutesAndKeepTheRestOfTheRoute) {
  std::mt19937 random(28);
  int moved = 0;
  for (int iteration = 0; iteration < 3000; ++iteration) {
    Points points{{0, 0}};
    D direction = static_cast<D>(random() % 4);
    const int segmentCount = 2 + static_cast<int>(random() % 12);
    for (int index = 0; index < segmentCount; ++index) {
      if (index > 0) direction = random() % 2 ? clockwise(direction) : counterClockwise(direction);
      points.push_back(points.back().offsetting(1 + static_cast<std::int64_t>(random() % 6), direction));
    }
    const Route route = routeThrough(points);
    const RandomEnd source = randomEnd(route.sourceEndPoint(), random);
    const RandomEnd target = randomEnd(route.targetEndPoint(), random);
    const RouteMidPointDragAdjustmentAlgorithm drag{
        route,
        {source.definition, target.definition, route.midPoints(), route.ordering(), route.adjustmentState()},
        source.info,
        target.info};

    const auto index = static_cast<std::int64_t>(random() % route.midPoints().size());
    const GridRect frame = route.frame();
    GridPoint dragTarget{frame.minX() - 4 + static_cast<std::int64_t>(random() % (frame.size.width.value + 9)),
                         frame.minY() - 4 + static_cast<std::int64_t>(random() % (frame.size.height.value + 9))};
    SCOPED_TRACE(toolwerk::debugText(drag.routeDefinition) + " dragging " + std::to_string(index) + " to " +
                 toolwerk::debugText(dragTarget));
    RouteDragAdjustmentIntermediateResult result = drag.run(index, dragTarget);
    if (!result.route) continue;
    ++moved;
    ASSERT_EQ(result.route->data().invalidityReason(), std::nullopt);
    EXPECT_EQ(result.route->adjustmentState(), RouteAdjustmentState::adjusted);

    // Bends outside the slice stay, in order, at both ends of the new route's bends, where the
    // end beyond them is fixed (a dynamic end may be placed anew).
    toolwerk::HalfOpenRange<std::size_t> range = drag.makeSlice(index).midPointIndexRange;
    const MidPoints& before = route.midPoints();
    const MidPoints& after = result.route->midPoints();
    const auto keptBefore = static_cast<std::ptrdiff_t>(range.lowerBound());
    const auto keptAfter = static_cast<std::ptrdiff_t>(before.size() - range.upperBound());
    ASSERT_GE(after.size(), static_cast<std::size_t>(keptBefore + keptAfter));
    if (source.definition.isFixed()) {
      EXPECT_TRUE(std::equal(before.begin(), before.begin() + keptBefore, after.begin()));
    }
    if (target.definition.isFixed()) {
      EXPECT_TRUE(std::equal(before.end() - keptAfter, before.end(), after.end() - keptAfter));
    }
  }
  // Nearly every drag moves the route: only a target on the bend itself or a fold that cannot be
  // resolved keeps it.
  EXPECT_GT(moved, 2900);
}

}  // namespace
}  // namespace plexa_model
