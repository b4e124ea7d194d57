#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridRectilinearPath.h"

namespace plexa_model {
namespace {

using Kind = GridRectilinearPathKind;
using Error = GridRectilinearPathError;
using Points = std::vector<GridPoint>;
using gridtest::horizontal;
using gridtest::vertical;

GridSegment hSegment(GridScalar y, GridScalar startX, GridScalar endX) {
  return GridSegment(GridLine(y, horizontal), startX, endX);
}
GridSegment vSegment(GridScalar x, GridScalar startY, GridScalar endY) {
  return GridSegment(GridLine(x, vertical), startY, endY);
}

// The error thrown by building, or none when building succeeds.
template <class Build>
std::optional<Error> errorOf(Build build) {
  try {
    (void)build();
  } catch (const Error& error) {
    return error;
  }
  return std::nullopt;
}

TEST(GridRectilinearPath, OpenPathFromPointsKeepsDirectionOfTravel) {
  Points points = {{0, 0}, {4, 0}, {4, -2}, {1, -2}};
  GridRectilinearPath path = GridRectilinearPath::openWithPoints(points);
  EXPECT_EQ(path.kind(), Kind::open);
  EXPECT_EQ(path.points(), points);
  const std::vector<GridSegment> expected = {hSegment(0, 0, 4), vSegment(4, 0, -2), hSegment(-2, 4, 1)};
  EXPECT_EQ(path.segments(), expected);
  EXPECT_EQ(path.outerPoints(), (Points{{0, 0}, {1, -2}}));
  EXPECT_EQ(path.innerPoints(), (Points{{4, 0}, {4, -2}}));
  EXPECT_FALSE(path.isEmpty());
}

TEST(GridRectilinearPath, EmptyInputsGiveTheEmptyOpenPath) {
  for (const GridRectilinearPath& path :
       {GridRectilinearPath::openWithPoints({}), GridRectilinearPath::automaticWithPoints({}),
        GridRectilinearPath::openWithSegments({}), GridRectilinearPath::automaticWithSegments({})}) {
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(path.kind(), Kind::open);
    EXPECT_TRUE(path.segments().empty());
    EXPECT_TRUE(path.outerPoints().empty());
    EXPECT_TRUE(path.innerPoints().empty());
    EXPECT_EQ(path, GridRectilinearPath());
  }
  EXPECT_EQ(errorOf([] { return GridRectilinearPath::closedWithSegments({}); }), Error::cannotClosePath());
  EXPECT_EQ(errorOf([] { return GridRectilinearPath::closedWithPoints({}); }), Error::cannotClosePath());
}

TEST(GridRectilinearPath, InvalidPointsReportTheFirstOffendingSegment) {
  struct Case {
    Points points;
    Error error;
  };
  const std::vector<Case> cases = {
      {{{0, 0}}, Error::invalidSegmentPoints(0)},
      {{{0, 0}, {3, 0}, {3, 0}}, Error::invalidSegmentPoints(1)},
      {{{0, 0}, {2, 3}}, Error::invalidSegmentPoints(0)},
      {{{0, 0}, {3, 0}, {5, 0}}, Error::invalidSegmentOrientation(1)},
      {{{0, 0}, {3, 0}, {3, 4}, {3, 6}, {5, 6}}, Error::invalidSegmentOrientation(2)},
      // Every pair of points is checked before the orientations.
      {{{0, 0}, {3, 0}, {5, 0}, {6, 1}}, Error::invalidSegmentPoints(2)},
  };
  for (const Case& c : cases) {
    for (auto build : {&GridRectilinearPath::openWithPoints, &GridRectilinearPath::closedWithPoints,
                       &GridRectilinearPath::automaticWithPoints})
      EXPECT_EQ(errorOf([&] { return build(c.points); }), c.error) << c.error.description();
  }
}

TEST(GridRectilinearPath, InvalidSegmentsReportTheFirstOffendingSegment) {
  const std::vector<GridSegment> detached = {hSegment(0, 0, 3), vSegment(4, 0, 2)};
  EXPECT_EQ(errorOf([&] { return GridRectilinearPath::openWithSegments(detached); }), Error::detachedSegment(1));
  const std::vector<GridSegment> parallel = {hSegment(0, 0, 3), vSegment(3, 0, 2), vSegment(3, 2, 5)};
  EXPECT_EQ(errorOf([&] { return GridRectilinearPath::automaticWithSegments(parallel); }),
            Error::invalidSegmentOrientation(2));
}

TEST(GridRectilinearPath, ErrorsReadAsCaseWithLabelledIndex) {
  EXPECT_EQ(Error::invalidSegmentPoints(0).description(), "invalidSegmentPoints(index: 0)");
  EXPECT_EQ(Error::invalidSegmentOrientation(2).description(), "invalidSegmentOrientation(index: 2)");
  EXPECT_EQ(Error::detachedSegment(1).description(), "detachedSegment(index: 1)");
  EXPECT_EQ(Error::cannotClosePath().description(), "cannotClosePath");
  EXPECT_NE(Error::detachedSegment(1), Error::detachedSegment(2));
  EXPECT_NE(Error::detachedSegment(1), Error::invalidSegmentPoints(1));
}

TEST(GridRectilinearPath, ClosedPathAddsTheClosingSegment) {
  GridRectilinearPath path = GridRectilinearPath::closedWithPoints(Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  EXPECT_EQ(path.kind(), Kind::closed);
  EXPECT_EQ(path.points(), (Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  ASSERT_EQ(path.segments().size(), 4u);
  EXPECT_EQ(path.segments().back(), vSegment(0, 2, 0));
  EXPECT_EQ(path.outerPoints(), (Points{{0, 0}}));
  EXPECT_EQ(path.innerPoints(), (Points{{4, 0}, {4, 2}, {0, 2}}));

  // Starting vertically, the closing segment is horizontal.
  GridRectilinearPath fromVertical = GridRectilinearPath::closedWithPoints(Points{{0, 0}, {0, 3}, {2, 3}, {2, 0}});
  EXPECT_EQ(fromVertical.segments().back(), hSegment(0, 2, 0));
}

TEST(GridRectilinearPath, ClosingFailsWhenTheStartCannotBeReachedPerpendicularly) {
  const std::vector<Points> cases = {
      {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}},  // already at the start
      {{0, 0}, {4, 0}, {4, 2}},                  // not aligned with the start
      {{0, 0}, {4, 0}},                          // the closing segment would run along the first
  };
  for (const Points& points : cases)
    EXPECT_EQ(errorOf([&] { return GridRectilinearPath::closedWithPoints(points); }), Error::cannotClosePath());
}

TEST(GridRectilinearPath, AutomaticKindClosesOnlyAPathReturningToItsStart) {
  GridRectilinearPath closed = GridRectilinearPath::automaticWithPoints(Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}});
  EXPECT_EQ(closed.kind(), Kind::closed);
  EXPECT_EQ(closed.points(), (Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  EXPECT_EQ(closed.segments().size(), 4u);
  EXPECT_EQ(closed, GridRectilinearPath::closedWithPoints(Points{{0, 0}, {4, 0}, {4, 2}, {0, 2}}));

  // First and last segments both horizontal and running opposite ways.
  Points uTurn = {{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 0}, {0, 0}};
  GridRectilinearPath open = GridRectilinearPath::automaticWithPoints(uTurn);
  EXPECT_EQ(open.kind(), Kind::open);
  EXPECT_EQ(open.points(), uTurn);

  EXPECT_EQ(GridRectilinearPath::automaticWithPoints(Points{{0, 0}, {4, 0}, {4, 2}}).kind(), Kind::open);
}

TEST(GridRectilinearPath, SingleSegmentPathIsTakenUnchecked) {
  GridRectilinearPath path(hSegment(3, 5, 5));
  EXPECT_EQ(path.kind(), Kind::open);
  EXPECT_EQ(path.points(), (Points{{5, 3}, {5, 3}}));
  EXPECT_EQ(path.segments(), std::vector<GridSegment>{hSegment(3, 5, 5)});
}

TEST(GridRectilinearPath, DebugTextShowsKindAndPoints) {
  GridRectilinearPath path = GridRectilinearPath::openWithPoints(Points{{0, 0}, {2, 0}});
  EXPECT_EQ(path.debugDescription(), "GridRectilinearPath(kind=open, points=[(0, 0), (2, 0)])");
}

TEST(GridRectilinearPathDeathTest, UnsafeConstructorsStopWithTheError) {
  Points onePoint = {{0, 0}};
  EXPECT_DEATH((void)GridRectilinearPath::unsafeOpenWithPoints(onePoint),
               "Initialization of open rectilinear path failed with error: invalidSegmentPoints\\(index: 0\\)");
  std::vector<GridSegment> detached = {hSegment(0, 0, 3), vSegment(4, 0, 2)};
  EXPECT_DEATH((void)GridRectilinearPath::unsafeAutomaticWithSegments(detached),
               "Initialization of rectilinear path with automatic kind failed with error: "
               "detachedSegment\\(index: 1\\)");
  EXPECT_EQ(GridRectilinearPath::unsafeOpenWithPoints(Points{{1, 1}, {1, 4}}).points(), (Points{{1, 1}, {1, 4}}));
}

TEST(ComputeRectilinearPathPoints, ShapesTheBendsByTheRule) {
  using R = GridBendRule;
  using S = GridBendShape;
  struct Case {
    const char* name;
    GridBendRule rule;
    Points points;
  };
  const std::vector<Case> cases = {
      {"single L", R::singleBendShape(S::lShape), {{0, 0}, {0, 4}, {5, 4}}},
      {"single T", R::singleBendShape(S::tShape), {{0, 0}, {5, 0}, {5, 4}}},
      {"first horizontal", R::singleBendInitialOrientation(horizontal), {{0, 0}, {5, 0}, {5, 4}}},
      {"first vertical", R::singleBendInitialOrientation(vertical), {{0, 0}, {0, 4}, {5, 4}}},
      {"double vertical T", R::doubleBend(vertical, S::tShape), {{0, 0}, {3, 0}, {3, 4}, {5, 4}}},
      {"double vertical L", R::doubleBend(vertical, S::lShape), {{0, 0}, {2, 0}, {2, 4}, {5, 4}}},
      {"double horizontal T", R::doubleBend(horizontal, S::tShape), {{0, 0}, {0, 2}, {5, 2}, {5, 4}}},
      {"double horizontal L", R::doubleBend(horizontal, S::lShape), {{0, 0}, {0, 2}, {5, 2}, {5, 4}}},
  };
  for (const Case& c : cases) EXPECT_EQ(computeRectilinearPathPoints({0, 0}, {5, 4}, c.rule), c.points) << c.name;
}

TEST(ComputeRectilinearPathPoints, ShapesFollowTheUpperAndLowerPointWhateverTheirOrder) {
  using R = GridBendRule;
  using S = GridBendShape;
  // From the lower point to the upper one: the T bend still sits on the upper point's row.
  EXPECT_EQ(computeRectilinearPathPoints({5, 4}, {0, 0}, R::singleBendShape(S::tShape)),
            (Points{{5, 4}, {5, 0}, {0, 0}}));
  EXPECT_EQ(computeRectilinearPathPoints({5, 4}, {0, 0}, R::singleBendShape(S::lShape)),
            (Points{{5, 4}, {0, 4}, {0, 0}}));
  // Odd distances: the T middle leans to the lower point's x, the L middle to the upper point's.
  EXPECT_EQ(computeRectilinearPathPoints({5, 4}, {0, 0}, R::doubleBend(vertical, S::tShape)),
            (Points{{5, 4}, {3, 4}, {3, 0}, {0, 0}}));
  EXPECT_EQ(computeRectilinearPathPoints({0, 3}, {4, 0}, R::doubleBend(horizontal, S::tShape)),
            (Points{{0, 3}, {0, 1}, {4, 1}, {4, 0}}));
  EXPECT_EQ(computeRectilinearPathPoints({0, 3}, {4, 0}, R::doubleBend(horizontal, S::lShape)),
            (Points{{0, 3}, {0, 2}, {4, 2}, {4, 0}}));
}

TEST(ComputeRectilinearPathPoints, DegenerateConnections) {
  using R = GridBendRule;
  using S = GridBendShape;
  // A distance of 1 puts one bend on an end point's x; it is left out.
  EXPECT_EQ(computeRectilinearPathPoints({0, 0}, {1, 4}, R::doubleBend(vertical, S::tShape)),
            (Points{{0, 0}, {1, 0}, {1, 4}}));
  EXPECT_EQ(computeRectilinearPathPoints({0, 0}, {1, 4}, R::doubleBend(vertical, S::lShape)),
            (Points{{0, 0}, {0, 4}, {1, 4}}));
  for (const GridBendRule& rule : {R::singleBendShape(S::tShape), R::singleBendInitialOrientation(vertical),
                                   R::doubleBend(horizontal, S::lShape)}) {
    EXPECT_EQ(computeRectilinearPathPoints({2, 2}, {2, 2}, rule), (Points{{2, 2}}));
    EXPECT_EQ(computeRectilinearPathPoints({2, 2}, {2, 7}, rule), (Points{{2, 2}, {2, 7}}));
    EXPECT_EQ(computeRectilinearPathPoints({2, 2}, {-3, 2}, rule), (Points{{2, 2}, {-3, 2}}));
  }
  // Every result is a valid open path.
  EXPECT_NO_THROW(GridRectilinearPath::openWithPoints(
      computeRectilinearPathPoints({0, 0}, {1, 4}, R::doubleBend(vertical, S::tShape))));
}

}  // namespace
}  // namespace plexa_model
