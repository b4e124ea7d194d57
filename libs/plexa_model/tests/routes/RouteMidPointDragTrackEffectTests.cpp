#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_model/routes/RouteMidPointDragTrackEffect.h"
#include "plexa_model/routes/RouteMidPointDragTracks.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using C = GridDirectionChange;
using O = GridOrientation;
using Points = std::vector<GridPoint>;
using Bend = RouteMidPointDragTerminatedTrackBendDefinition;

GridLine verticalLine(GridScalar x) { return GridLine(x, O::vertical); }
GridLine horizontalLine(GridScalar y) { return GridLine(y, O::horizontal); }

TEST(RouteMidPointDragPointSimplification, RemovesRepeatsAndSpikesUntilNoneIsLeft) {
  const GridPoint a{0, 0}, b{0, 2}, c{0, 5}, d{3, 5};
  struct Case {
    const char* name;
    Points points;
    Points simplified;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one point", {a}, {}},
      {"a plain path", {a, b, d}, {a, b, d}},
      {"a spike alone", {a, b, a}, {}},
      {"a repeat alone", {a, a}, {}},
      {"a repeat at the start", {a, a, c}, {a, c}},
      {"a repeat at the end", {a, c, c}, {a, c}},
      {"a repeat in the middle drops both copies", {a, b, b, c}, {a, c}},
      {"a spike at the start", {a, c, a, d}, {a, d}},
      {"a spike at the end", {a, b, c, b}, {a, b}},
      {"a spike in the middle", {a, b, c, b, d}, {a, b, d}},
      {"a spike that leaves a repeat", {a, b, a, a}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(simplifiedDragPathPoints(test.points), test.simplified);
  }
}

TEST(RouteMidPointDragTrackEffectBuilder, LaysThePathAlongTheLinesToThePort) {
  struct Case {
    const char* name;
    GridPoint start;
    GridPort port;
    std::vector<GridLine> lines;
    RouteMidPointDragTrackEffect effect;
  };
  const Case cases[] = {
      {"start on the port's line: one segment towards the port", {0, 0}, {0, 5, D::up}, {}, {D::down, {}}},
      {"start beside the port's line: one bend onto it", {3, 0}, {0, 5, D::up}, {}, {D::left, {{{0, 0}, C::leftDown}}}},
      {"start on the port: nothing to lay, the way into the port", {0, 5}, {0, 5, D::up}, {}, {D::down, {}}},
      {"a parallel line is passed by, the port's own line too",
       {0, 0},
       {10, 3, D::left},
       {verticalLine(4), verticalLine(6), horizontalLine(3)},
       {D::right, {{{4, 0}, C::rightDown}, {{4, 3}, C::downRight}}}},
      {"a line through the start adds no step",
       {4, 8},
       {10, 3, D::left},
       {verticalLine(4)},
       {D::up, {{{4, 3}, C::upRight}}}},
      {"a path that folds back over the start loses the spike",
       {0, 0},
       {0, 5, D::up},
       {horizontalLine(-2)},
       {D::down, {}}},
      {"the port's line skipped as parallel: the port is reached from the side",
       {0, 0},
       {6, 4, D::down},
       {horizontalLine(2), verticalLine(8), verticalLine(6)},
       {D::down, {{{0, 2}, C::downRight}, {{8, 2}, C::rightDown}, {{8, 4}, C::downLeft}}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RouteMidPointDragTrackEffect::fromLines(test.start, test.port, test.lines), test.effect);
  }
}

TEST(RouteMidPointDragTrackEffectBuilder, ReadsBendsOffPathSegments) {
  const GridSegment right = GridSegment::horizontal(0, 4, 0);
  const GridSegment down = GridSegment::vertical(4, 0, 3);
  const GridSegment left = GridSegment::horizontal(4, 1, 3);
  EXPECT_EQ(RouteMidPointDragTrackEffect::fromPathSegments(std::vector{left}),
            (RouteMidPointDragTrackEffect{D::left, {}}));
  EXPECT_EQ(RouteMidPointDragTrackEffect::fromPathSegments(std::vector{right, down, left}),
            (RouteMidPointDragTrackEffect{D::right, {{{4, 0}, C::rightDown}, {{4, 3}, C::downLeft}}}));
}

TEST(RouteMidPointDragTrackEffectBuilderDeathTest, RefusesSegmentsThatAreNoOpenPath) {
  EXPECT_DEATH(RouteMidPointDragTrackEffect::fromPathSegments({}), "A drag path needs at least one segment");
  const std::vector<GridSegment> square{GridSegment::horizontal(0, 2, 0), GridSegment::vertical(2, 0, 2),
                                        GridSegment::horizontal(2, 0, 2), GridSegment::vertical(0, 2, 0)};
  EXPECT_DEATH(RouteMidPointDragTrackEffect::fromPathSegments(square), "A drag path must be open");
  const std::vector<GridSegment> detached{GridSegment::horizontal(0, 2, 0), GridSegment::vertical(5, 0, 2)};
  EXPECT_DEATH(RouteMidPointDragTrackEffect::fromPathSegments(detached), "rectilinear path");
}

TEST(RouteMidPointIncomingDirectionReversal, KeepsThePointAndTheWayOut) {
  const std::pair<C, C> table[] = {{C::upRight, C::downRight},   {C::upLeft, C::downLeft}, {C::rightUp, C::leftUp},
                                   {C::rightDown, C::leftDown},  {C::downRight, C::upRight}, {C::downLeft, C::upLeft},
                                   {C::leftUp, C::rightUp},      {C::leftDown, C::rightDown}};
  for (auto [change, reversed] : table) {
    SCOPED_TRACE(std::string(toString(change)));
    RouteMidPoint midPoint{{3, -4}, change};
    EXPECT_EQ(reversingIncomingDirection(midPoint), (RouteMidPoint{{3, -4}, reversed}));
    EXPECT_EQ(reversingIncomingDirection(reversingIncomingDirection(midPoint)), midPoint);
  }
}

TEST(RouteMidPointDragTrackEffect, FirstSegmentReversalAndDropOnlyTouchTheFirstBend) {
  const RouteMidPointDragTrackEffect effect{D::up, {{{0, -3}, C::upRight}, {{5, -3}, C::rightDown}}};
  EXPECT_EQ(effect.reversingFirstIncomingDirection(),
            (RouteMidPointDragTrackEffect{D::down, {{{0, -3}, C::downRight}, {{5, -3}, C::rightDown}}}));
  EXPECT_EQ(effect.droppingFirstMidPoint(), (RouteMidPointDragTrackEffect{D::left, {{{5, -3}, C::rightDown}}}));

  const RouteMidPointDragTrackEffect straight{D::left, {}};
  EXPECT_EQ(straight.reversingFirstIncomingDirection(), straight);
  EXPECT_EQ(straight.droppingFirstMidPoint(), straight);
  EXPECT_EQ(toolwerk::debugText(straight), "RouteMidPointDragTrackEffect(direction=left, midPoints=[])");
}

TEST(RouteMidPointDragBendDefinition, GivesTheLinesForAPort) {
  const std::vector<GridLine> given{verticalLine(2), horizontalLine(7)};
  struct Case {
    const char* name;
    Bend bend;
    GridPort port;
    std::vector<GridLine> lines;
  };
  const Case cases[] = {
      {"in front of a port facing up", Bend::inFrontOfAttachmentEdge(), {10, 4, D::up}, {horizontalLine(3)}},
      {"in front of a port facing right", Bend::inFrontOfAttachmentEdge(), {10, 4, D::right}, {verticalLine(11)}},
      {"in front of a port facing down", Bend::inFrontOfAttachmentEdge(), {10, 4, D::down}, {horizontalLine(5)}},
      {"in front of a port facing left", Bend::inFrontOfAttachmentEdge(), {10, 4, D::left}, {verticalLine(9)}},
      {"direct", Bend::direct(), {10, 4, D::up}, {}},
      {"no lines given", Bend::atLines({}), {10, 4, D::up}, {}},
      {"lines given", Bend::atLines(given), {10, 4, D::up}, given},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.bend.lines(test.port), test.lines);
  }
  EXPECT_NE(Bend::direct(), Bend::inFrontOfAttachmentEdge());
  EXPECT_NE(Bend::atLines({}), Bend::atLines(given));
  EXPECT_EQ(toolwerk::debugText(Bend::direct()), "direct");
}

TEST(RouteMidPointDragLayOut, ChoosesTheBendByWhetherTheStartIsInFrontOfThePort) {
  const GridPort port{10, 4, D::up};
  // Strictly in front: above the port.
  EXPECT_EQ(layOutPath({12, 0}, port, Bend::direct(), Bend::inFrontOfAttachmentEdge()),
            (RouteMidPointDragTrackEffect{D::left, {{{10, 0}, C::leftDown}}}));
  // Level with the port: the second definition, through the line in front of it.
  EXPECT_EQ(layOutPath({12, 4}, port, Bend::direct(), Bend::inFrontOfAttachmentEdge()),
            (RouteMidPointDragTrackEffect{D::up, {{{12, 3}, C::upLeft}, {{10, 3}, C::leftDown}}}));
}

}  // namespace
}  // namespace plexa_model
