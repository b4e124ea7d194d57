#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RouteTestSupport.h"
#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteSection.h"

namespace plexa_model {
namespace {

using routetest::routeDataThrough;
using D = GridDirection;
using C = GridDirectionChange;
using Ordering = RouteSourceTargetOrdering;
using Points = std::vector<GridPoint>;

RouteEndDefinition fixedEndAt(GridScalar x, GridScalar y, D direction) {
  return RouteEndDefinition::fixed(GridPort(x, y, direction));
}
RouteEndDefinition dynamicOn(const GridRect& rect) { return RouteEndDefinition::dynamic({rect}); }
RouteEndDefinition freeAt(GridScalar x, GridScalar y) { return RouteEndDefinition::interactive({x, y}); }

struct ConstructionCase {
  std::string name;
  RouteDefinition definition;
  bool extendRouteToInnerAnchors;
  bool bendsHalfway;
  Points expectedPoints;
};

TEST(RouteConstruction, WorkedDefinitions) {
  const GridRect a(0, 0, 4, 4);
  const std::vector<ConstructionCase> cases = {
      {"fixed ports facing each other",
       {fixedEndAt(0, 0, D::right), fixedEndAt(10, 5, D::left), {}, Ordering::sourceBelowTarget},
       false, false, {{0, 0}, {5, 0}, {5, 5}, {10, 5}}},
      {"fixed ports through a mid point",
       {fixedEndAt(0, 0, D::up), fixedEndAt(5, -5, D::left), {{{0, -5}, C::upRight}}, Ordering::sourceBelowTarget},
       false, false, {{0, 0}, {0, -5}, {5, -5}}},
      {"one free point twice: the unit loop",
       {freeAt(3, 7), freeAt(3, 7), {}, Ordering::same}, false, false, {{3, 7}, {4, 7}, {4, 8}, {3, 8}, {3, 7}}},
      {"port to a free point, bending halfway",
       {fixedEndAt(0, 0, D::up), freeAt(4, -6), {}, Ordering::sourceBelowTarget},
       false, true, {{0, 0}, {0, -3}, {4, -3}, {4, -6}}},
      {"port to a free point, one bend",
       {fixedEndAt(0, 0, D::up), freeAt(4, -6), {}, Ordering::sourceBelowTarget},
       false, false, {{0, 0}, {0, -6}, {4, -6}}},
      {"free point behind a port",
       {freeAt(0, 5), fixedEndAt(0, 0, D::up), {}, Ordering::sourceBelowTarget},
       false, false, {{0, 5}, {-1, 5}, {-1, -1}, {0, -1}, {0, 0}}},
      {"port to a dynamic end",
       {fixedEndAt(0, 0, D::right), dynamicOn({10, 10, 4, 4}), {}, Ordering::sourceBelowTarget},
       false, false, {{0, 0}, {12, 0}, {12, 10}}},
      {"port to a dynamic end extended to its centre",
       {fixedEndAt(0, 0, D::right), dynamicOn({10, 10, 4, 4}), {}, Ordering::sourceBelowTarget},
       true, false, {{0, 0}, {12, 0}, {12, 12}}},
      {"free point to a dynamic end",
       {freeAt(2, -10), dynamicOn(a), {}, Ordering::sourceBelowTarget}, false, false, {{2, -10}, {2, 0}}},
      {"dynamic ends apart diagonally",
       {dynamicOn(a), dynamicOn({10, 10, 4, 4}), {}, Ordering::sourceBelowTarget},
       false, false, {{4, 2}, {12, 2}, {12, 10}}},
      {"dynamic ends extended to both centres",
       {dynamicOn(a), dynamicOn({10, 10, 4, 4}), {}, Ordering::sourceBelowTarget},
       true, false, {{2, 2}, {12, 2}, {12, 12}}},
      {"dynamic ends one unit apart",
       {dynamicOn(a), dynamicOn({0, 5, 4, 4}), {}, Ordering::sourceBelowTarget},
       false, false, {{4, 2}, {5, 2}, {5, 7}, {4, 7}}},
      {"an element to itself, never extended",
       {dynamicOn(a), dynamicOn(a), {}, Ordering::same}, true, false, {{2, 0}, {2, -2}, {6, -2}, {6, 2}, {4, 2}}},
      {"mid points kept by fixed ends",
       {fixedEndAt(0, 0, D::right), fixedEndAt(8, 3, D::left), {{{4, 0}, C::rightDown}, {{4, 3}, C::downRight}},
        Ordering::sourceAboveTarget, RouteAdjustmentState::adjusted},
       false, false, {{0, 0}, {4, 0}, {4, 3}, {8, 3}}},
  };
  for (const ConstructionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Route route = Route::fromDefinition(c.definition, c.extendRouteToInnerAnchors, c.bendsHalfway);
    // The end directions and every corner are read off the drawn points.
    EXPECT_EQ(route.data(), routeDataThrough(c.expectedPoints, c.definition.ordering, c.definition.adjustmentState));
  }
}

TEST(RouteConstruction, EndPointsAndMidPointsOfAWorkedRoute) {
  Route route = Route::fromDefinition({fixedEndAt(0, 0, D::right), fixedEndAt(10, 5, D::left), {}, Ordering::sourceBelowTarget},
                                      false, false);
  EXPECT_EQ(route.sourceEndPoint(), (RouteEndPoint{{0, 0}, D::left}));
  EXPECT_EQ(route.targetEndPoint(), (RouteEndPoint{{10, 5}, D::right}));
  EXPECT_EQ(route.midPoints(), (std::vector<RouteMidPoint>{{{5, 0}, C::rightDown}, {{5, 5}, C::downRight}}));

  Route loop = Route::fromDefinition({freeAt(3, 7), freeAt(3, 7), {}, Ordering::same}, false, false);
  EXPECT_EQ(loop.sourceEndPoint(), (RouteEndPoint{{3, 7}, D::left}));
  EXPECT_EQ(loop.targetEndPoint(), (RouteEndPoint{{3, 7}, D::up}));
  EXPECT_EQ(loop.midPoints(),
            (std::vector<RouteMidPoint>{{{4, 7}, C::rightDown}, {{4, 8}, C::downLeft}, {{3, 8}, C::leftUp}}));
}

TEST(RouteConstruction, RebuildingARouteFromItsOwnDefinitionKeepsIt) {
  // Every mid point of a constructed route is a corner, so its definition draws the same route.
  Route route = Route::fromDefinition({dynamicOn({0, 0, 4, 4}), freeAt(20, 30), {}, Ordering::sourceBelowTarget}, false, true);
  RouteDefinition again{dynamicOn({0, 0, 4, 4}), freeAt(20, 30), route.midPoints(), Ordering::sourceBelowTarget};
  EXPECT_EQ(Route::fromDefinition(again, false, true), route);
}

TEST(RouteConstruction, ManyMidPointsStayInOrder) {
  std::vector<GridPoint> points;
  for (int k = 0; k < 60; ++k) {
    points.push_back({3 * k, 2 * k});
    points.push_back({3 * k + 3, 2 * k});
  }
  points.push_back({180, 120});
  RouteData expected = routeDataThrough(points, Ordering::sourceBelowTarget);
  RouteDefinition definition{RouteEndDefinition::fixed(expected.sourceEndPoint.inPort()),
                             RouteEndDefinition::fixed(expected.targetEndPoint.inPort()), expected.midPoints,
                             Ordering::sourceBelowTarget};
  EXPECT_EQ(Route::fromDefinition(definition, false, false).data(), expected);
}

TEST(RouteConstruction, AssemblesSectionsWithACornerWhereTheyMeet) {
  std::vector<RouteSection> sections = {RouteSection::fromPoints(Points{{0, 0}, {0, -5}}),
                                        RouteSection::fromPoints(Points{{0, -5}, {5, -5}, {5, -2}})};
  EXPECT_EQ(sections[1].firstSegment, GridSegment::horizontal(0, 5, -5));
  EXPECT_EQ(sections[1].lastSegment, GridSegment::vertical(5, -5, -2));
  Route route = Route::fromSections(sections, Ordering::same, RouteAdjustmentState::adjusted);
  EXPECT_EQ(route.data(), routeDataThrough({{0, 0}, {0, -5}, {5, -5}, {5, -2}}, Ordering::same, RouteAdjustmentState::adjusted));
}

TEST(RouteMidPoint, BetweenTwoPerpendicularSegments) {
  EXPECT_EQ(RouteMidPoint::between(GridSegment::horizontal(0, 4, 0), GridSegment::vertical(4, 0, 3)),
            (RouteMidPoint{{4, 0}, C::rightDown}));
  EXPECT_EQ(RouteMidPoint::between(GridSegment::vertical(4, 9, 3), GridSegment::horizontal(4, 1, 3)),
            (RouteMidPoint{{4, 3}, C::upLeft}));
  EXPECT_DEATH(RouteMidPoint::between(GridSegment::horizontal(0, 4, 0), GridSegment::horizontal(4, 0, 0)),
               "must be perpendicular");
}

TEST(RouteConstructionDeathTest, StopsOnImpossibleSections) {
  EXPECT_DEATH(Route::fromSections({}, Ordering::same, RouteAdjustmentState::default_), "There has to be at least one section.");
  std::vector<RouteSection> collinear = {RouteSection::fromPoints(Points{{0, 0}, {4, 0}}),
                                         RouteSection::fromPoints(Points{{4, 0}, {9, 0}})};
  EXPECT_DEATH(Route::fromSections(collinear, Ordering::same, RouteAdjustmentState::default_), "must be perpendicular");
  EXPECT_DEATH(RouteSection::fromPoints(Points{{0, 0}, {3, 3}}), "Initialization of open rectilinear path failed");
}

TEST(RouteDefinition, SectionBoundsPairs) {
  RouteDefinition definition{fixedEndAt(0, 0, D::right), fixedEndAt(8, 3, D::left),
                             {{{4, 0}, C::rightDown}, {{4, 3}, C::downRight}}, Ordering::sourceBelowTarget};
  std::vector<RouteSectionBoundsPair> pairs = definition.sectionBoundsPairs();
  ASSERT_EQ(pairs.size(), 3u);
  const std::vector<std::pair<GridPort, GridPort>> expected = {
      {{0, 0, D::right}, {4, 0, D::left}}, {{4, 0, D::down}, {4, 3, D::up}}, {{4, 3, D::right}, {8, 3, D::left}}};
  for (std::size_t index = 0; index < pairs.size(); ++index) {
    EXPECT_EQ(pairs[index].source.as<GridPort>(), expected[index].first) << index;
    EXPECT_EQ(pairs[index].target.as<GridPort>(), expected[index].second) << index;
  }

  RouteDefinition dynamicEnds{dynamicOn({0, 0, 2, 2}), dynamicOn({5, 5, 2, 2}), {}, Ordering::sourceBelowTarget};
  std::vector<RouteSectionBoundsPair> single = dynamicEnds.sectionBoundsPairs();
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].source.as<RouteEndAnchorsLayout>().rect, GridRect(0, 0, 2, 2));
  EXPECT_EQ(single[0].target.as<RouteEndAnchorsLayout>().rect, GridRect(5, 5, 2, 2));
  EXPECT_EQ(toolwerk::debugText(RouteSectionBound::fromEndDefinition(freeAt(1, 2))), "RouteSectionBound.point((1, 2))");
}

TEST(RouteDefinition, MidPointPortsFaceWhereTheRouteLeavesAndArrives) {
  struct Case {
    C change;
    D leaving;
    D arriving;
  };
  const std::vector<Case> cases = {
      {C::upRight, D::right, D::down},   {C::upLeft, D::left, D::down},   {C::rightUp, D::up, D::left},
      {C::rightDown, D::down, D::left},  {C::downRight, D::right, D::up}, {C::downLeft, D::left, D::up},
      {C::leftUp, D::up, D::right},      {C::leftDown, D::down, D::right},
  };
  for (const Case& c : cases) {
    RouteDefinition definition{freeAt(0, 0), freeAt(9, 9), {{{1, 1}, c.change}}, Ordering::same};
    EXPECT_EQ(definition.sectionBoundsPair(0).target.as<GridPort>(), GridPort(1, 1, c.arriving)) << toString(c.change);
    EXPECT_EQ(definition.sectionBoundsPair(1).source.as<GridPort>(), GridPort(1, 1, c.leaving)) << toString(c.change);
  }
}

TEST(RouteDefinition, ReplacingEndDefinitionsKeepsTheRest) {
  RouteDefinition definition{freeAt(0, 0), freeAt(9, 9), {{{9, 0}, C::rightDown}}, Ordering::sourceBelowTarget,
                             RouteAdjustmentState::adjusted};
  RouteDefinition target = definition.replacingEndDefinitions({{RouteEnd::target, fixedEndAt(9, 9, D::down)}}, std::nullopt);
  EXPECT_EQ(target.sourceEndDefinition, definition.sourceEndDefinition);
  EXPECT_EQ(target.targetEndDefinition, fixedEndAt(9, 9, D::down));
  EXPECT_EQ(target.midPoints, definition.midPoints);
  EXPECT_EQ(target.adjustmentState, RouteAdjustmentState::adjusted);
  RouteDefinition both = definition.replacingEndDefinitions(
      {{RouteEnd::source, freeAt(1, 1)}, {RouteEnd::target, freeAt(2, 2)}}, Ordering::same);
  EXPECT_EQ(both.sourceEndDefinition, freeAt(1, 1));
  EXPECT_EQ(both.targetEndDefinition, freeAt(2, 2));
  EXPECT_EQ(both.ordering, Ordering::same);
  EXPECT_EQ(definition.replacingEndDefinitions({}, std::nullopt), definition);
}

TEST(RouteEndAnchorsLayout, ReplacingEndPointsWithLayoutCenters) {
  const RouteEndAnchorsLayout layout{{10, 10, 3, 4}};
  const Points points = {{0, 0}, {4, 0}, {4, 6}};
  EXPECT_EQ(replacingEndPointsWithLayoutCenters(points, layout, std::nullopt, true), (Points{{11, 12}, {4, 0}, {4, 6}}));
  EXPECT_EQ(replacingEndPointsWithLayoutCenters(points, std::nullopt, layout, true), (Points{{0, 0}, {4, 0}, {11, 12}}));
  EXPECT_EQ(replacingEndPointsWithLayoutCenters(points, layout, layout, false), points);
  EXPECT_TRUE(replacingEndPointsWithLayoutCenters({}, layout, layout, true).empty());
  // One point takes both replacements; the last one wins.
  EXPECT_EQ(replacingEndPointsWithLayoutCenters({{0, 0}}, layout, RouteEndAnchorsLayout{{0, 0, 2, 2}}, true),
            (Points{{1, 1}}));
}

TEST(GridDirectionChangeTransform, OneStepTransformsAndStepOrder) {
  struct Case {
    C change;
    C flipX, flipY, clockwise, counterClockwise;
  };
  const std::vector<Case> cases = {
      {C::upRight, C::downRight, C::upLeft, C::rightDown, C::leftUp},
      {C::upLeft, C::downLeft, C::upRight, C::rightUp, C::leftDown},
      {C::rightUp, C::rightDown, C::leftUp, C::downRight, C::upLeft},
      {C::rightDown, C::rightUp, C::leftDown, C::downLeft, C::upRight},
      {C::downRight, C::upRight, C::downLeft, C::leftDown, C::rightUp},
      {C::downLeft, C::upLeft, C::downRight, C::leftUp, C::rightDown},
      {C::leftUp, C::leftDown, C::rightUp, C::upRight, C::downLeft},
      {C::leftDown, C::leftUp, C::rightDown, C::upLeft, C::downRight},
  };
  const GridTransform& identity = GridTransform::identity();
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.change));
    EXPECT_EQ(transformed(c.change, identity), c.change);
    EXPECT_EQ(transformed(c.change, identity.translated(GridVector(3, -2))), c.change);
    EXPECT_EQ(transformed(c.change, identity.flipped(GridAxis::xAxis)), c.flipX);
    EXPECT_EQ(transformed(c.change, identity.flipped(GridAxis::yAxis)), c.flipY);
    EXPECT_EQ(transformed(c.change, identity.rotated(GridRotationDirection::clockwise)), c.clockwise);
    EXPECT_EQ(transformed(c.change, identity.rotated(GridRotationDirection::counterClockwise)), c.counterClockwise);
  }
  EXPECT_EQ(transformed(C::upRight, identity.flipped(GridAxis::xAxis).rotated(GridRotationDirection::clockwise)),
            C::leftDown);
  EXPECT_EQ(transformed(C::upRight, identity.rotated(GridRotationDirection::clockwise).flipped(GridAxis::xAxis)),
            C::rightUp);
}

}  // namespace
}  // namespace plexa_model
