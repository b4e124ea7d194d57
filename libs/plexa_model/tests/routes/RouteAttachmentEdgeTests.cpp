#include <gtest/gtest.h>

#include <vector>

#include "grid/GridTestSupport.h"
#include "plexa_model/routes/RouteAttachmentEdges.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using E = GridRectEdge;
using Ordering = RouteSourceTargetOrdering;

TEST(RouteAttachmentEdges, EdgeTowardAPort) {
  const GridRect rect(0, 0, 10, 6);  // centre (5, 3)
  struct Case {
    GridPort port;
    E expected;
  };
  const std::vector<Case> cases = {
      // Behind the centre and beside the rectangle: the side edge, clockwise side first.
      {{20, 20, D::up}, E::right},
      {{-5, 20, D::up}, E::left},
      {{-5, -9, D::down}, E::left},
      {{8, -9, D::left}, E::top},
      // The edge facing the port when the port lies two units or more in front of it, or just one.
      {{5, 20, D::up}, E::bottom},
      {{5, 7, D::up}, E::bottom},
      {{-2, 3, D::right}, E::left},
      // Otherwise the edge facing the port's own direction.
      {{5, 1, D::up}, E::top},
      {{2, 3, D::right}, E::right},
      {{6, 7, D::up}, E::top},  // beside the point just in front of the bottom edge
  };
  for (const Case& c : cases) EXPECT_EQ(computeDynamicEndEdge(rect, c.port), c.expected) << c.port.debugDescription();
}

TEST(RouteAttachmentEdges, EdgeTowardAFreePointBySector) {
  const GridRect rect(0, 0, 10, 6);
  EXPECT_EQ(computeDynamicEndEdge(rect, GridPoint(5, -4)), E::top);
  EXPECT_EQ(computeDynamicEndEdge(rect, GridPoint(30, 3)), E::right);
  EXPECT_EQ(computeDynamicEndEdge(rect, GridPoint(5, 20)), E::bottom);
  // On a diagonal the horizontal edge wins.
  EXPECT_EQ(computeDynamicEndEdge(rect, GridPoint(-10, -6)), E::top);
}

TEST(RouteAttachmentEdges, TwoDynamicEnds) {
  const GridRect a(0, 0, 4, 4);
  struct Case {
    GridRect b;
    std::optional<RouteAttachmentEdges> diagonal;
    RouteAttachmentPorts ports;
  };
  const std::vector<Case> cases = {
      {{10, 10, 4, 4}, RouteAttachmentEdges{E::right, E::top}, {{4, 2, D::right}, {12, 10, D::up}}},
      {{-10, -10, 4, 4}, RouteAttachmentEdges{E::top, E::right}, {{2, 0, D::up}, {-6, -8, D::right}}},
      {{-10, 10, 4, 4}, RouteAttachmentEdges{E::left, E::top}, {{0, 2, D::left}, {-8, 10, D::up}}},
      {{10, -10, 4, 4}, RouteAttachmentEdges{E::top, E::left}, {{2, 0, D::up}, {10, -8, D::left}}},
      {{0, 10, 4, 4}, std::nullopt, {{2, 4, D::down}, {2, 10, D::up}}},
      {{1, -6, 4, 4}, std::nullopt, {{2, 0, D::up}, {3, -2, D::down}}},
      {{6, 1, 4, 4}, std::nullopt, {{4, 2, D::right}, {6, 3, D::left}}},
      {{-8, -2, 4, 4}, std::nullopt, {{0, 2, D::left}, {-4, 0, D::right}}},
      // A gap of one unit: the close-rectangle rule picks two ports facing the same way.
      {{0, 5, 4, 4}, std::nullopt, {{4, 2, D::right}, {4, 7, D::right}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b.debugDescription());
    EXPECT_EQ(computeDiagonalAttachmentEdges(a, c.b), c.diagonal);
    EXPECT_EQ(computeDynamicAttachmentPorts(a, c.b, Ordering::sourceBelowTarget), c.ports);
  }
}

TEST(RouteAttachmentEdges, CandidateEdgesByReachTiesInFixedOrder) {
  const GridRect r(0, 0, 4, 4);
  EXPECT_EQ(orderedCandidateEdges(r, r), (std::array<E, 4>{E::top, E::bottom, E::right, E::left}));
  EXPECT_EQ(orderedCandidateEdges(r, GridRect(0, 5, 4, 4)), (std::array<E, 4>{E::bottom, E::right, E::left, E::top}));
  EXPECT_EQ(orderedCandidateEdges(r, GridRect(-3, 1, 2, 2)), (std::array<E, 4>{E::left, E::top, E::bottom, E::right}));
}

TEST(RouteAttachmentEdges, CloseRectanglesAroundTheElementBelow) {
  const GridRect source(0, 0, 4, 4), target(0, 5, 4, 4);
  // The source below: its edges are tried; the bottom edge points into the target, the right
  // edge is free.
  EXPECT_EQ(computeCloseAttachmentPorts(source, target, Ordering::sourceBelowTarget),
            (RouteAttachmentPorts{{4, 2, D::right}, {4, 7, D::right}}));
  // The target below: its edges are tried against the source, and the ports swap roles.
  EXPECT_EQ(computeCloseAttachmentPorts(source, target, Ordering::sourceAboveTarget),
            (RouteAttachmentPorts{{4, 2, D::right}, {4, 7, D::right}}));
  // Overlapping frames where every edge is refused: the other rectangle's first edge and the
  // lower rectangle's last edge.
  const GridRect same(0, 0, 4, 4);
  EXPECT_EQ(computeCloseAttachmentPorts(same, same, Ordering::sourceBelowTarget),
            (RouteAttachmentPorts{{0, 2, D::left}, {2, 0, D::up}}));
}

TEST(RouteAttachmentEdges, SelfLoopLeavesTheTopAndEntersTheRightEdge) {
  const GridRect rect(0, 0, 4, 4);
  EXPECT_EQ(computeSelfLoopPoints(rect, rect).toVector(),
            (std::vector<GridPoint>{{2, 0}, {2, -2}, {6, -2}, {6, 2}, {4, 2}}));
}

}  // namespace
}  // namespace plexa_model
