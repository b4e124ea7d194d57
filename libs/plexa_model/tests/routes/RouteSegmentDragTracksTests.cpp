#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "plexa_model/routes/RouteSegmentDragTracks.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using Move = RouteSegmentDragTrackMove;
using C = GridDirectionChange;
using D = GridDirection;
using O = GridOrientation;

// ---- Bends entering from a side ----

TEST(GridDirectionChangeOut, ComesInFromTheNamedSide) {
  struct Case {
    D out;
    bool inNegative;
    C expected;
  };
  for (const Case& c : {Case{D::up, true, C::leftUp}, Case{D::up, false, C::rightUp}, Case{D::down, true, C::leftDown},
                        Case{D::down, false, C::rightDown}, Case{D::right, true, C::upRight},
                        Case{D::right, false, C::downRight}, Case{D::left, true, C::upLeft},
                        Case{D::left, false, C::downLeft}})
    EXPECT_EQ(gridDirectionChangeOut(c.out, c.inNegative), c.expected) << toString(c.out) << " " << c.inNegative;
}

// ---- The moves of the terminated sides ----

struct MoveCase {
  std::string name;
  Move actual;
  Move expected;
};

class SegmentDragMoves : public testing::TestWithParam<MoveCase> {};

TEST_P(SegmentDragMoves, LayTheSideAgain) { EXPECT_EQ(GetParam().actual, GetParam().expected); }

const GridRect rect(10, 20, 6, 8);  // x 10...16, y 20...28; edge middles (13, 20), (16, 24), (13, 28), (10, 24)

INSTANTIATE_TEST_SUITE_P(
    Moves, SegmentDragMoves,
    testing::Values(
        MoveCase{"ApproachUpPortFromTheRight", Move::approachingPort(GridPort(5, 10, D::up), 8, O::vertical),
                 {false, {{{8, 9}, C::downLeft}, {{5, 9}, C::leftDown}}, 9}},
        MoveCase{"ApproachRightPortFromAbove", Move::approachingPort(GridPort(4, 10, D::right), 6, O::horizontal),
                 {true, {{{5, 6}, C::leftDown}, {{5, 10}, C::downLeft}}, 5}},
        MoveCase{"ApproachPortOnTheLineGoingDown", Move::approachingPort(GridPort(5, 10, D::down), 5, O::vertical),
                 {true, {}, 10}},
        MoveCase{"ApproachPortOnTheLineGoingLeft", Move::approachingPort(GridPort(5, 10, D::left), 10, O::horizontal),
                 {false, {}, 5}},
        // Port (13, 20) facing up; the line y = 15 lies in front of it.
        MoveCase{"OneSegmentLineInFront", Move::fixedOneSegmentMove(GridPort(13, 20, D::up), true, 15),
                 {true, {{{13, 15}, C::leftDown}}, 13}},
        MoveCase{"OneSegmentLineInFrontRunningRight", Move::fixedOneSegmentMove(GridPort(13, 20, D::up), false, 15),
                 {false, {{{13, 15}, C::rightDown}}, 13}},
        // The line y = 24 lies behind the port: out one unit in front and back in, on the route's side.
        MoveCase{"OneSegmentLineBehindComingFromTheRight", Move::fixedOneSegmentMove(GridPort(13, 20, D::up), true, 24),
                 {true, {{{14, 24}, C::leftUp}, {{14, 19}, C::upLeft}, {{13, 19}, C::leftDown}}, 14}},
        MoveCase{"OneSegmentLineBehindComingFromTheLeft", Move::fixedOneSegmentMove(GridPort(13, 20, D::up), false, 20),
                 {false, {{{12, 20}, C::rightUp}, {{12, 19}, C::upRight}, {{13, 19}, C::rightDown}}, 12}},
        MoveCase{"DynamicLineThroughTheElement", Move::dynamicMove(rect, D::right, 22, O::horizontal),
                 Move::approachingPort(GridPort(16, 24, D::right), 22, O::horizontal)},
        MoveCase{"DynamicLineOnTheElementsEdge", Move::dynamicMove(rect, D::left, 28, O::horizontal),
                 Move::approachingPort(GridPort(10, 24, D::left), 28, O::horizontal)},
        MoveCase{"DynamicLineAboveTheElement", Move::dynamicMove(rect, D::right, 15, O::horizontal),
                 Move::fixedOneSegmentMove(GridPort(13, 20, D::up), true, 15)},
        MoveCase{"DynamicLineBelowTheElement", Move::dynamicMove(rect, D::left, 30, O::horizontal),
                 Move::fixedOneSegmentMove(GridPort(13, 28, D::down), false, 30)},
        MoveCase{"DynamicLineLeftOfTheElement", Move::dynamicMove(rect, D::down, 4, O::vertical),
                 Move::fixedOneSegmentMove(GridPort(10, 24, D::left), true, 4)},
        MoveCase{"DynamicLineRightOfTheElement", Move::dynamicMove(rect, D::up, 17, O::vertical),
                 Move::fixedOneSegmentMove(GridPort(16, 24, D::right), false, 17)},
        MoveCase{"RefitTurnsTheNearestBendRound",
                 Move{true, {{{8, 9}, C::leftDown}, {{5, 9}, C::downLeft}}, 9}.reversingFirstIncomingDirection(),
                 {false, {{{8, 9}, C::rightDown}, {{5, 9}, C::downLeft}}, 9}},
        MoveCase{"RefitOfNothingKeepsTheMove", Move{true, {}, 4}.reversingFirstIncomingDirection(), {true, {}, 4}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return info.param.name; });

// Whatever the line, a move's bends lead from the line into the port: every step is straight,
// consecutive steps turn as the bends say, and the last one enters the port.
void expectLeadsIntoPort(const Move& move, const GridPort& port, GridScalar lineCoordinate, O lineOrientation) {
  SCOPED_TRACE(move.debugDescription());
  GridPoint onLine;
  onLine.setCoordinate(lineCoordinate, perpendicularAxis(lineOrientation));
  onLine.setCoordinate(move.endCoordinate, parallelAxis(lineOrientation));
  std::vector<GridPoint> points{onLine};
  for (const RouteMidPoint& midPoint : move.midPoints) points.push_back(midPoint.gridPoint);
  points.push_back(port.point);
  if (move.midPoints.empty()) {
    EXPECT_EQ(onLine, port.point);
    return;
  }
  EXPECT_EQ(move.midPoints.front().gridPoint, onLine);
  for (std::size_t index = 0; index < move.midPoints.size(); ++index) {
    const GridPoint& at = points[index + 1];
    const GridPoint& next = points[index + 2];
    ASSERT_TRUE(at.x == next.x || at.y == next.y);
    ASSERT_NE(at, next);
    EXPECT_EQ(outDirection(move.midPoints[index].directionChange), routetest::stepDirection(at, next));
    if (index > 0) {
      EXPECT_EQ(inDirection(move.midPoints[index].directionChange), routetest::stepDirection(points[index], at));
    }
  }
  EXPECT_EQ(outDirection(move.midPoints.back().directionChange), opposite(port.direction));
  EXPECT_EQ(orientation(inDirection(move.midPoints.front().directionChange)), lineOrientation);
  EXPECT_EQ(move.outwardsDecreasing, inDirection(move.midPoints.front().directionChange) == D::up ||
                                         inDirection(move.midPoints.front().directionChange) == D::left);
}

TEST(SegmentDragMoves, EveryMoveLeadsFromTheLineIntoThePort) {
  std::mt19937 random(4711);
  auto uniform = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int iteration = 0; iteration < 400; ++iteration) {
    const GridRect element(uniform(-5, 5), uniform(-5, 5), 2 * uniform(1, 4), 2 * uniform(1, 4));
    const O lineOrientation = uniform(0, 1) == 0 ? O::horizontal : O::vertical;
    const GridScalar c = uniform(-15, 15);
    const D out = gridDirection(lineOrientation, uniform(0, 1) == 0 ? GridAxisDirection::up : GridAxisDirection::down);
    const GridScalar lower = element.coordinate(edgeWithOrientation(lineOrientation, GridAxisDirection::down));
    const GridScalar upper = element.coordinate(edgeWithOrientation(lineOrientation, GridAxisDirection::up));
    GridPort port = c < lower    ? element.middlePort(edgeWithOrientation(lineOrientation, GridAxisDirection::down),
                                                      GridRectEdgeDirection::outwards, GridAxisDirection::down)
                    : c > upper ? element.middlePort(edgeWithOrientation(lineOrientation, GridAxisDirection::up),
                                                     GridRectEdgeDirection::outwards, GridAxisDirection::down)
                                : element.middlePort(gridRectEdgeForOutwardsDirection(out),
                                                     GridRectEdgeDirection::outwards, GridAxisDirection::down);
    expectLeadsIntoPort(Move::dynamicMove(element, out, c, lineOrientation), port, c, lineOrientation);

    const GridPort edgePort = element.middlePort(allGridRectEdges[uniform(0, 3)], GridRectEdgeDirection::outwards,
                                                 GridAxisDirection::down);
    const O parallel = edgePort.orientation();
    expectLeadsIntoPort(Move::approachingPort(edgePort, c, parallel), edgePort, c, parallel);
    const bool outwardsUpOrLeft = uniform(0, 1) == 0;
    expectLeadsIntoPort(Move::fixedOneSegmentMove(edgePort, outwardsUpOrLeft, c), edgePort, c,
                        perpendicular(parallel));
    EXPECT_EQ(Move::fixedOneSegmentMove(edgePort, outwardsUpOrLeft, c).outwardsDecreasing, outwardsUpOrLeft);
  }
}

// ---- The two-segment side ----

// Segment 0 of the route (0, 10) → (6, 10) → (6, 14) → (9, 14) → … dragged down: the side
// towards the target leaves (6, 10) facing left.
const RouteSegmentDragTwoSegmentsTrack targetSide{GridPort(6, 10, D::left), GridSegment::vertical(6, 10, 14),
                                                  GridSegment::horizontal(6, 9, 14)};

TEST(RouteSegmentDragTwoSegmentsTrack, CutsTheFirstSegmentAtTheNewLine) {
  EXPECT_EQ(targetSide.move(D::left, 12, O::horizontal),
            (Move{false, {{{6, 12}, C::rightDown}, {{6, 14}, C::downRight}}, 6}));
  // Past the second segment the first one is cut beyond it and the bend turns back up.
  EXPECT_EQ(targetSide.move(D::left, 17, O::horizontal),
            (Move{false, {{{6, 17}, C::rightUp}, {{6, 14}, C::upRight}}, 6}));
}

TEST(RouteSegmentDragTwoSegmentsTrack, OnTheSecondSegmentsLineTheFirstVanishes) {
  EXPECT_EQ(targetSide.move(D::left, 14, O::horizontal), (Move{false, {}, 9}));
  const RouteSegmentDragTwoSegmentsTrack runningLeft{GridPort(6, 10, D::right), GridSegment::vertical(6, 10, 14),
                                                     GridSegment::horizontal(6, 2, 14)};
  EXPECT_EQ(runningLeft.move(D::right, 14, O::horizontal), (Move{true, {}, 2}));
}

TEST(RouteSegmentDragTrack, ForwardsToItsSide) {
  RouteSegmentDragTrack track = RouteSegmentDragTrack::twoSegments(targetSide);
  EXPECT_EQ(track.outPort(), GridPort(6, 10, D::left));
  EXPECT_EQ(track.controlPointExtent(), 1);
  EXPECT_EQ(track.move(12, O::horizontal), targetSide.move(D::left, 12, O::horizontal));
  EXPECT_EQ(track.debugDescription(), targetSide.debugDescription());
  EXPECT_EQ(track.caseName(), "twoSegments");

  const RouteEndAttachmentInfo fixedTop = RouteFixedEndAttachmentInfo({rect}, GridRectEdge::top).attachmentInfo();
  RouteSegmentDragTrack onePoint =
      RouteSegmentDragTrack::onePoint({GridPort(13, 20, D::up), GridPort(13, 20, D::up), fixedTop});
  EXPECT_EQ(onePoint.controlPointExtent(), 0);
  EXPECT_EQ(onePoint.move(16, O::vertical), Move::approachingPort(GridPort(13, 20, D::up), 16, O::vertical));
  RouteSegmentDragTrack oneSegment =
      RouteSegmentDragTrack::oneSegment({GridPort(13, 15, D::left), GridSegment::vertical(13, 15, 20), fixedTop});
  EXPECT_EQ(oneSegment.controlPointExtent(), 1);
  EXPECT_EQ(oneSegment.move(17, O::horizontal), Move::fixedOneSegmentMove(GridPort(13, 20, D::up), false, 17));
}

TEST(RouteSegmentDragTrack, LimitIsTheNearestBendOrWhereTheDraggedSegmentEnds) {
  RouteSegmentDragTrack two = RouteSegmentDragTrack::twoSegments(targetSide);
  Move moved = two.move(12, O::horizontal);
  EXPECT_EQ(two.limitCoordinate(moved.midPoints), 6);
  EXPECT_EQ(two.limitCoordinate({}), 9);

  // A dynamic one-segment side crossed by the line on its right side: the dragged segment meets
  // the element at x = 16 without a bend.
  const RouteEndAttachmentInfo dynamicTop = RouteDynamicEndAttachmentInfo({rect}, GridRectEdge::top).attachmentInfo();
  RouteSegmentDragTrack crossed =
      RouteSegmentDragTrack::oneSegment({GridPort(20, 15, D::right), GridSegment::vertical(20, 15, 20), dynamicTop});
  Move onEdgeMiddle = crossed.move(24, O::horizontal);
  ASSERT_TRUE(onEdgeMiddle.midPoints.empty());
  EXPECT_EQ(crossed.limitCoordinate(onEdgeMiddle.midPoints), onEdgeMiddle.endCoordinate);
  EXPECT_EQ(crossed.limitCoordinate(onEdgeMiddle.midPoints), 16);
}

}  // namespace
}  // namespace plexa_model
