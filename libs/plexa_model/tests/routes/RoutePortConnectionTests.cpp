#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "grid/GridTestSupport.h"
#include "plexa_model/grid/GridRectilinearPath.h"
#include "plexa_model/routes/GridBendRuleForLeavingPort.h"
#include "plexa_model/routes/RoutePortConnections.h"
#include "plexa_model/routes/RouteSection.h"
#include "plexa_model/routes/RouteSectionPoints.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using Points = std::vector<GridPoint>;

enum class Rule { same, opposite, perpendicular };

TEST(RoutePortConnections, WorkedConnections) {
  struct Case {
    Rule rule;
    GridPort from;
    GridPort to;
    Points expected;
  };
  const std::vector<Case> cases = {
      {Rule::same, {0, 10, D::up}, {0, 5, D::up}, {{0, 10}, {0, 9}, {-1, 9}, {-1, 4}, {0, 4}, {0, 5}}},
      {Rule::same, {0, 5, D::up}, {3, 4, D::up}, {{0, 5}, {0, 3}, {3, 3}, {3, 4}}},
      {Rule::same, {0, 5, D::up}, {3, 5, D::up}, {{0, 5}, {0, 4}, {3, 4}, {3, 5}}},
      {Rule::same, {3, 3, D::up}, {0, 5, D::up}, {{3, 3}, {3, 2}, {0, 2}, {0, 5}}},
      {Rule::same, {0, 0, D::up}, {0, 0, D::up}, {{0, 0}, {0, -2}, {-1, -2}, {-1, -1}, {0, -1}, {0, 0}}},
      {Rule::opposite, {0, 0, D::up}, {0, -1, D::down}, {{0, 0}, {0, -1}}},
      {Rule::opposite, {0, 0, D::up}, {4, -6, D::down}, {{0, 0}, {0, -3}, {4, -3}, {4, -6}}},
      {Rule::opposite, {0, 0, D::up}, {6, 4, D::down}, {{0, 0}, {0, -1}, {3, -1}, {3, 5}, {6, 5}, {6, 4}}},
      {Rule::opposite, {0, 0, D::up}, {1, 4, D::down}, {{0, 0}, {0, -1}, {2, -1}, {2, 5}, {1, 5}, {1, 4}}},
      {Rule::perpendicular, {0, 0, D::up}, {-5, -5, D::right}, {{0, 0}, {0, -5}, {-5, -5}}},
      {Rule::perpendicular, {0, 0, D::up}, {5, -5, D::right}, {{0, 0}, {0, -1}, {6, -1}, {6, -5}, {5, -5}}},
      {Rule::perpendicular, {0, 0, D::up}, {-1, 3, D::right}, {{0, 0}, {0, -1}, {1, -1}, {1, 3}, {-1, 3}}},
      {Rule::perpendicular, {0, 0, D::up}, {3, -1, D::right}, {{0, 0}, {0, -2}, {4, -2}, {4, -1}, {3, -1}}},
      // The same shapes turned: the rules depend on directions, not on up being special.
      {Rule::same, {10, 0, D::right}, {5, 0, D::right}, {{10, 0}, {11, 0}, {11, -1}, {6, -1}, {6, 0}, {5, 0}}},
      {Rule::opposite, {0, 0, D::left}, {-4, 3, D::right}, {{0, 0}, {-2, 0}, {-2, 3}, {-4, 3}}},
      {Rule::perpendicular, {0, 0, D::down}, {5, 5, D::left}, {{0, 0}, {0, 5}, {5, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from.debugDescription() + " to " + c.to.debugDescription());
    RouteSectionPoints points = c.rule == Rule::same       ? computeSameDirectionConnection(c.from, c.to)
                                : c.rule == Rule::opposite ? computeOppositeDirectionConnection(c.from, c.to)
                                                           : computePerpendicularConnection(c.from, c.to);
    EXPECT_EQ(points.toVector(), c.expected);
    // Every connection is a valid open path (this stops the program otherwise).
    EXPECT_FALSE(GridRectilinearPath::unsafeOpenWithPoints(points.span()).isEmpty());
  }
}

TEST(RoutePortConnections, DetourSideAroundATargetNearTheAxis) {
  const GridPort source(0, 0, D::up);
  EXPECT_EQ(computeDetourSide(source, {1, 4}), D::right);
  EXPECT_EQ(computeDetourSide(source, {0, 4}), D::left);
  EXPECT_EQ(computeDetourSide(source, {-1, 4}), D::left);
  EXPECT_EQ(computeDetourSide(source, {6, 4}), std::nullopt);
  EXPECT_EQ(computeDetourSide(GridPort(0, 0, D::right), {7, 1}), D::down);
}

TEST(RouteSectionPaths, BetweenFreePoints) {
  struct Case {
    GridPoint from;
    GridPoint to;
    GridBendShape shape;
    Points expected;
  };
  using S = GridBendShape;
  const std::vector<Case> cases = {
      {{3, 5}, {3, 5}, S::tShape, {{3, 5}, {4, 5}, {4, 6}, {3, 6}, {3, 5}}},
      {{0, 0}, {4, 0}, S::tShape, {{0, 0}, {4, 0}}},
      {{2, 7}, {2, 1}, S::lShape, {{2, 7}, {2, 1}}},
      {{0, 4}, {3, 0}, S::tShape, {{0, 4}, {0, 0}, {3, 0}}},
      {{0, 4}, {3, 0}, S::lShape, {{0, 4}, {3, 4}, {3, 0}}},
      {{0, 0}, {3, 4}, S::tShape, {{0, 0}, {3, 0}, {3, 4}}},
      {{0, 0}, {3, 4}, S::lShape, {{0, 0}, {0, 4}, {3, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(computeSectionPathPoints(c.from, c.to, c.shape).toVector(), c.expected);
}

// Sections are drawn without allocating; their bends must be exactly those of the grid's own
// connection of two points.
TEST(RouteSectionPoints, PathsMatchTheGridConnectionOfTwoPoints) {
  using S = GridBendShape;
  using O = GridOrientation;
  const std::vector<GridBendRule> rules = {
      GridBendRule::singleBendShape(S::tShape),           GridBendRule::singleBendShape(S::lShape),
      GridBendRule::singleBendInitialOrientation(O::horizontal), GridBendRule::singleBendInitialOrientation(O::vertical),
      GridBendRule::doubleBend(O::horizontal, S::tShape), GridBendRule::doubleBend(O::horizontal, S::lShape),
      GridBendRule::doubleBend(O::vertical, S::tShape),   GridBendRule::doubleBend(O::vertical, S::lShape),
  };
  const GridPoint origin(0, 0);
  for (const GridBendRule& rule : rules)
    for (int x = -3; x <= 3; ++x)
      for (int y = -3; y <= 3; ++y) {
        RouteSectionPoints points;
        points.appendPath(origin, {x, y}, rule);
        EXPECT_EQ(points.toVector(), computeRectilinearPathPoints(origin, {x, y}, rule)) << x << ", " << y;
      }
}

TEST(RouteSectionPointsDeathTest, StopsBeyondItsCapacity) {
  RouteSectionPoints points;
  for (std::size_t index = 0; index < RouteSectionPoints::capacity; ++index) points.push_back({0, 0});
  EXPECT_DEATH(points.push_back({0, 0}), "more points than any drawing rule makes");
}

std::string describe(const GridBendRule& rule) {
  return rule.visit([](const auto& r) -> std::string {
    using R = std::decay_t<decltype(r)>;
    if constexpr (std::is_same_v<R, GridBendRule::SingleBendShape>)
      return "singleBendShape(" + std::string(toString(r.shape)) + ")";
    else if constexpr (std::is_same_v<R, GridBendRule::SingleBendInitialOrientation>)
      return "singleBendInitialOrientation(" + std::string(toString(r.orientation)) + ")";
    else
      return "doubleBend(" + std::string(toString(r.orientation)) + ", " + std::string(toString(r.shape)) + ")";
  });
}

TEST(GridBendRuleForLeavingPort, SingleBendAlongTheAxisUnlessDoubleBendsAreAllowed) {
  using O = GridOrientation;
  const GridPort up(4, 10, D::up);
  EXPECT_EQ(describe(bendRuleForLeavingPort(up, {9, 9}, true, GridBendShape::tShape)),
            describe(GridBendRule::singleBendInitialOrientation(O::vertical)));
  EXPECT_EQ(describe(bendRuleForLeavingPort(up, {9, 5}, true, GridBendShape::tShape)),
            describe(GridBendRule::doubleBend(O::horizontal, GridBendShape::tShape)));
  EXPECT_EQ(describe(bendRuleForLeavingPort(up, {9, 5}, false, GridBendShape::tShape)),
            describe(GridBendRule::singleBendInitialOrientation(O::vertical)));
  const GridPort left(4, 10, D::left);
  EXPECT_EQ(describe(bendRuleForLeavingPort(left, {3, 0}, true, GridBendShape::lShape)),
            describe(GridBendRule::singleBendInitialOrientation(O::horizontal)));
  EXPECT_EQ(describe(bendRuleForLeavingPort(left, {0, 0}, true, GridBendShape::lShape)),
            describe(GridBendRule::doubleBend(O::vertical, GridBendShape::lShape)));
}

}  // namespace
}  // namespace plexa_model
