#include <gtest/gtest.h>

#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridRect.h"

namespace plexa_model {
namespace {

using Edge = GridRectEdge;
using Options = GridRectEdgeSectorResolveOptions;
using gridtest::horizontal;
using gridtest::vertical;
using gridtest::up;
using gridtest::down;

TEST(GridRectEdgeSectors, PointsInsideAndOutsideFallIntoTheSectorsOfTheDiagonals) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    GridPoint point;
    GridRectEdgeSet edges;
  };
  const std::vector<Case> cases = {
      {{2, -1}, {Edge::top}},
      {{5, 1}, {Edge::right}},
      {{2, 3}, {Edge::bottom}},
      {{-1, 1}, {Edge::left}},
      {{1, 0}, {Edge::top}},
      {{3, 1}, {Edge::right}},
      {{0, 0}, {Edge::top, Edge::left}},
      {{4, 2}, {Edge::right, Edge::bottom}},
      {{6, 3}, {Edge::right, Edge::bottom}},  // beyond the corner, on the diagonal's extension
      {{-2, 3}, {Edge::bottom, Edge::left}},
      {{2, 1}, GridRectEdgeSet::all()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rect.edgesForSectors(c.point), c.edges) << c.point.debugDescription();
}

TEST(GridRectEdgeSectors, DegenerateRectangles) {
  const GridRect point(3, 3, 0, 0);
  for (GridPoint p : {GridPoint(3, 3), GridPoint(-7, 10), GridPoint(100, 3)})
    EXPECT_EQ(point.edgesForSectors(p), GridRectEdgeSet::all()) << p.debugDescription();

  const GridRect flat(0, 0, 4, 0);
  EXPECT_EQ(flat.edgesForSectors({2, -1}), GridRectEdgeSet{Edge::top});
  EXPECT_EQ(flat.edgesForSectors({2, 1}), GridRectEdgeSet{Edge::bottom});
  for (GridPoint p : {GridPoint(-5, 0), GridPoint(2, 0), GridPoint(9, 0)})
    EXPECT_EQ(flat.edgesForSectors(p), GridRectEdgeSet::all()) << p.debugDescription();
  // Of the two edges at the same coordinate, one of them.
  Edge chosen = flat.edgeForSector({2, 0}, Options{horizontal, up});
  EXPECT_TRUE(chosen == Edge::top || chosen == Edge::bottom);
}

TEST(GridRectEdgeSectors, ResolveOptionsPickOneEdge) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    GridPoint point;
    Options options;
    Edge edge;
  };
  const std::vector<Case> cases = {
      {{2, 1}, {horizontal, up}, Edge::bottom},
      {{2, 1}, {horizontal, down}, Edge::top},
      {{2, 1}, {vertical, up}, Edge::right},
      {{2, 1}, {vertical, down}, Edge::left},
      {{0, 0}, {horizontal, up}, Edge::top},
      {{0, 0}, {vertical, up}, Edge::left},
      {{4, 2}, {horizontal, down}, Edge::bottom},
      {{4, 2}, {vertical, down}, Edge::right},
      // A single sector: the options play no part.
      {{5, 1}, {horizontal, down}, Edge::right},
      {{2, -1}, {vertical, up}, Edge::top},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rect.edgeForSector(c.point, c.options), c.edge) << c.point.debugDescription();
}

TEST(GridRectEdgeSectors, HalfUnitRectangles) {
  const SubGridRect rect(0, 0, 4, 2);
  EXPECT_EQ(rect.edgesForSectors({2, 1}), GridRectEdgeSet::all());
  EXPECT_EQ(rect.edgesForSectors({5, 1}), GridRectEdgeSet{Edge::right});
}

}  // namespace
}  // namespace plexa_model
