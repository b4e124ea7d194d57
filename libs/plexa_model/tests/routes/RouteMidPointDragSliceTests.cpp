#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa_model/routes/RouteMidPointDragAdjustmentAlgorithm.h"
#include "plexa_model/routes/RouteMidPointDragSlice.h"
#include "plexa_model/routes/RouteMidPointDragTracks.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::fixedAttachmentAt;
using routetest::routeThrough;
using D = GridDirection;
using C = GridDirectionChange;
using E = GridRectEdge;
using Range = toolwerk::HalfOpenRange<std::size_t>;

RouteDefinition definitionOf(const Route& route) {
  return {RouteEndDefinition::interactive(route.sourceEndPoint().gridPoint),
          RouteEndDefinition::interactive(route.targetEndPoint().gridPoint), route.midPoints(), route.ordering(),
          route.adjustmentState()};
}

const RouteEndAttachmentInfo staircaseSourceInfo = fixedAttachmentAt({-10, -5, 10, 10}, E::right);
const RouteEndAttachmentInfo staircaseTargetInfo = fixedAttachmentAt({45, 50, 10, 10}, E::top);

// Right from (0, 0), then down and right by turns: mid points (10, 0) rightDown, (10, 10)
// downRight, (20, 10) ... (50, 40) rightDown, then down into the target's top edge at (50, 50).
Route staircaseRoute() {
  return routeThrough({{0, 0}, {10, 0}, {10, 10}, {20, 10}, {20, 20}, {30, 20}, {30, 30}, {40, 30}, {40, 40},
                       {50, 40}, {50, 50}});
}

RouteMidPointDragAdjustmentAlgorithm dragOf(const Route& route) {
  return {route, definitionOf(route), staircaseSourceInfo, staircaseTargetInfo};
}

TEST(RouteMidPointDragSlice, TracksReachFourSegmentsOrTheEndAndCoverTheirMidPoints) {
  struct Case {
    std::int64_t index;
    std::string_view sourceKind;
    std::string_view targetKind;
    Range range;
  };
  const Case cases[] = {
      {0, "oneSegment", "fourSegments", Range(0, 4)},    {1, "twoSegments", "fourSegments", Range(0, 5)},
      {2, "threeSegments", "fourSegments", Range(0, 6)}, {3, "fourSegments", "fourSegments", Range(0, 7)},
      {4, "fourSegments", "fourSegments", Range(1, 8)},  {5, "fourSegments", "fourSegments", Range(2, 9)},
      {6, "fourSegments", "threeSegments", Range(3, 9)}, {7, "fourSegments", "twoSegments", Range(4, 9)},
      {8, "fourSegments", "oneSegment", Range(5, 9)},
  };
  const Route route = staircaseRoute();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.index);
    RouteMidPointDragSlice slice = dragOf(route).makeSlice(test.index);
    EXPECT_EQ(slice.midPoint, route.midPoints()[static_cast<std::size_t>(test.index)]);
    EXPECT_EQ(slice.sourceTrack.caseName(), test.sourceKind);
    EXPECT_EQ(slice.targetTrack.caseName(), test.targetKind);
    EXPECT_EQ(slice.midPointIndexRange, test.range);
  }
}

TEST(RouteMidPointDragSlice, SegmentsRunOutwardsFromTheDraggedMidPoint) {
  const Route route = routeThrough({{0, 0}, {10, 0}, {10, 10}, {20, 10}});
  const RouteMidPointDragSlice first = dragOf(route).makeSlice(0);
  EXPECT_EQ(first.sourceTrack, RouteMidPointDragTrack::oneSegment(
                                   {{10, 0, D::down}, GridSegment::horizontal(10, 0, 0), staircaseSourceInfo}));
  EXPECT_EQ(first.targetTrack, RouteMidPointDragTrack::twoSegments({{10, 0, D::left},
                                                                    GridSegment::vertical(10, 0, 10),
                                                                    GridSegment::horizontal(10, 20, 10),
                                                                    staircaseTargetInfo}));
  EXPECT_EQ(first.midPointIndexRange, Range(0, 2));

  // Dragging the bend at (30, 20) of the staircase: three bends back to (10, 0) stay covered,
  // the bend ending the fourth segment on each side stays in the route.
  const RouteMidPointDragSlice middle = dragOf(staircaseRoute()).makeSlice(4);
  EXPECT_EQ(middle.sourceTrack,
            RouteMidPointDragTrack::fourSegments({{30, 20, D::down},
                                                  GridSegment::horizontal(30, 20, 20),
                                                  GridSegment::vertical(20, 20, 10),
                                                  GridSegment::horizontal(20, 10, 10),
                                                  GridSegment::vertical(10, 10, 0)}));
  EXPECT_EQ(middle.targetTrack.outPort(), (GridPort{30, 20, D::left}));
  EXPECT_EQ(middle.targetTrack.as<RouteMidPointDragFourSegmentsTrack>().endPort(), (GridPort{50, 40, D::left}));
}

// Two sides that both keep their outer lines and first turn onto vertical lines: the source side
// onto x = 20, the target side onto x = `targetLine`.
RouteMidPointDragSlice foldingSlice(GridScalar targetLine) {
  const GridPort out{25, 0, D::left};
  return {{{25, 0}, C::rightDown},
          RouteMidPointDragTrack::fourSegments({out, GridSegment::horizontal(25, 20, 0),
                                                GridSegment::vertical(20, 0, -10), GridSegment::horizontal(20, 10, -10),
                                                GridSegment::vertical(10, -10, -20)}),
          RouteMidPointDragTrack::fourSegments(
              {out, GridSegment::horizontal(25, targetLine, 10), GridSegment::vertical(targetLine, 10, 20),
               GridSegment::horizontal(targetLine, 30, 20), GridSegment::vertical(30, 20, 30)}),
          Range(0, 6)};
}

TEST(RouteMidPointDragSliceEffect, SidesLeavingTheTargetTogetherFoldOneSegmentAway) {
  // Both sides turn at (20, 5): both lose that bend, and the stretch back to the target folds.
  EXPECT_EQ(foldingSlice(20).effect({30, 5}),
            (RouteMidPointDragSliceEffect{{{{10, -10}, C::downRight},
                                           {{20, -10}, C::rightDown},
                                           {{20, 20}, C::downRight},
                                           {{30, 20}, C::rightDown}},
                                          GridSegment::horizontal(20, 30, 5)}));
  // The source side turns nearer the target: its first segment folds, its first bend is entered
  // from the other side.
  EXPECT_EQ(foldingSlice(10).effect({30, 5}),
            (RouteMidPointDragSliceEffect{{{{10, -10}, C::downRight},
                                           {{20, -10}, C::rightDown},
                                           {{20, 5}, C::downLeft},
                                           {{10, 5}, C::leftDown},
                                           {{10, 20}, C::downRight},
                                           {{30, 20}, C::rightDown}},
                                          GridSegment::horizontal(20, 30, 5)}));
  // Leaving the target on opposite sides: straight through it, no fold.
  EXPECT_EQ(foldingSlice(40).effect({30, 5}),
            (RouteMidPointDragSliceEffect{{{{10, -10}, C::downRight},
                                           {{20, -10}, C::rightDown},
                                           {{20, 5}, C::downRight},
                                           {{40, 5}, C::rightDown},
                                           {{40, 20}, C::downLeft},
                                           {{30, 20}, C::leftDown}},
                                          std::nullopt}));
  EXPECT_EQ(foldingSlice(20).effect({25, 0}), std::nullopt);
}

TEST(RouteMidPointDragSliceDeathTest, StopsForAnIndexOutsideTheMidPoints) {
  const RouteMidPointDragAdjustmentAlgorithm drag = dragOf(staircaseRoute());
  EXPECT_DEATH(drag.makeSlice(-1), "Invalid pointer to dragged mid point");
  EXPECT_DEATH(drag.makeSlice(9), "Invalid pointer to dragged mid point");
  EXPECT_DEATH(drag.run(9, {0, 0}), "Invalid pointer to dragged mid point");
}

TEST(RouteMidPointDragTrack, ForwardsToItsPayloadAndComparesCaseFirst) {
  const GridPort out{0, 0, D::right};
  const GridSegment segment = GridSegment::horizontal(0, 4, 0);
  const RouteMidPointDragTrack one = RouteMidPointDragTrack::oneSegment({out, segment, staircaseTargetInfo});
  const RouteMidPointDragTrack two =
      RouteMidPointDragTrack::twoSegments({out, segment, GridSegment::vertical(4, 0, 1), staircaseTargetInfo});
  const RouteMidPointDragFourSegmentsTrack fourPayload{out, segment, GridSegment::vertical(4, 0, 1),
                                                       GridSegment::horizontal(1, 4, 8),
                                                       GridSegment::vertical(8, 1, -3)};
  const RouteMidPointDragTrack four = RouteMidPointDragTrack::fourSegments(fourPayload);

  EXPECT_NE(one, two);
  EXPECT_EQ(one.outPort(), out);
  EXPECT_EQ(one.controlPointExtent(), 1);
  EXPECT_EQ(two.controlPointExtent(), 2);
  EXPECT_EQ(four.controlPointExtent(), 3);
  EXPECT_EQ(four.attachmentInfo(), nullptr);
  ASSERT_NE(two.attachmentInfo(), nullptr);
  EXPECT_EQ(*two.attachmentInfo(), staircaseTargetInfo);
  EXPECT_EQ(toolwerk::debugText(two), two.as<RouteMidPointDragTwoSegmentsTerminatedTrack>().debugDescription());
  EXPECT_EQ(toolwerk::debugText(four),
            "RouteMidPointDragFourSegmentsTrack(firstSegment=" + toolwerk::debugText(fourPayload.firstSegment) +
                ", secondSegment=" + toolwerk::debugText(fourPayload.secondSegment) +
                ", thirdSegment=" + toolwerk::debugText(fourPayload.thirdSegment) +
                ", fourthSegment=" + toolwerk::debugText(fourPayload.fourthSegment) + ")");
}

TEST(RouteMidPointDragTrack, UnitLengthSegment) {
  const std::pair<int, bool> table[] = {{1, true}, {-1, true}, {2, false}, {0, false}};
  for (auto [end, unit] : table) {
    RouteMidPointDragOneSegmentTerminatedTrack track{{0, 0, D::up}, GridSegment::vertical(0, 0, end), staircaseTargetInfo};
    EXPECT_EQ(track.hasUnitLengthSegment(), unit) << end;
  }
}

TEST(RouteMidPointDragTrack, FirstPathPointIsTheFirstBendOrWhereThePathMeetsTheElement) {
  const GridRect frame{0, 10, 5, 4};
  const GridPort out{2, 0, D::right};
  const GridSegment segment = GridSegment::vertical(2, 0, 10);
  const RouteMidPointDragTrack fixedTop =
      RouteMidPointDragTrack::oneSegment({out, segment, fixedAttachmentAt(frame, E::top)});
  const RouteMidPointDragTrack dynamic = RouteMidPointDragTrack::oneSegment(
      {out, segment, RouteDynamicEndAttachmentInfo({frame}, E::top).attachmentInfo()});
  const RouteMidPointDragTrack four = RouteMidPointDragTrack::fourSegments(
      {out, segment, GridSegment::horizontal(10, 2, 6), GridSegment::vertical(6, 10, 12),
       GridSegment::horizontal(12, 6, 9)});

  const RouteMidPointDragTrackEffect bent{D::left, {{{-3, 0}, C::leftDown}}};
  const RouteMidPointDragTrackEffect intoLeftSide{D::right, {}};
  EXPECT_EQ(four.firstPathPoint(bent), (GridPoint{-3, 0}));
  // The middle of an edge of odd length is rounded towards smaller coordinates.
  EXPECT_EQ(fixedTop.firstPathPoint(intoLeftSide), (GridPoint{2, 10}));
  EXPECT_EQ(dynamic.firstPathPoint(intoLeftSide), (GridPoint{0, 12}));
  EXPECT_EQ(dynamic.firstPathPoint({D::up, {}}), (GridPoint{2, 14}));
  EXPECT_EQ(four.firstPathPoint(intoLeftSide), std::nullopt);
}

}  // namespace
}  // namespace plexa_model
