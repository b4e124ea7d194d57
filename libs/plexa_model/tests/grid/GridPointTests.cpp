#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "GridRecordTestSupport.h"
#include "GridTestSupport.h"
#include "records/values/Record.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridSize.h"
#include "plexa_model/grid/GridVector.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using gridtest::maxValue;

TEST(GridPoint, MovesInDirectionsWithYGrowingDownwards) {
  struct Case {
    D direction;
    GridPoint offsetByFour;
    GridPoint adjacent;
  };
  const std::vector<Case> cases = {
      {D::up, {2, -1}, {2, 2}},
      {D::right, {6, 3}, {3, 3}},
      {D::down, {2, 7}, {2, 4}},
      {D::left, {-2, 3}, {1, 3}},
  };
  const GridPoint origin(2, 3);
  for (const auto& c : cases) {
    EXPECT_EQ(origin.offsetting(4, c.direction), c.offsetByFour) << toString(c.direction);
    EXPECT_EQ(origin.adjacent(c.direction), c.adjacent) << toString(c.direction);
  }
  // One unit of the point's own type: half a grid unit for a sub-grid point.
  EXPECT_EQ(SubGridPoint(2, 3).adjacent(D::up), SubGridPoint(2, 2));
}

TEST(GridPoint, CoordinatesByAxis) {
  GridPoint point(4, -7);
  EXPECT_EQ(point.coordinate(GridAxis::xAxis), GridScalar(4));
  EXPECT_EQ(point.coordinate(GridAxis::yAxis), GridScalar(-7));
  EXPECT_EQ(point.withCoordinate(1, GridAxis::yAxis), GridPoint(4, 1));
  EXPECT_EQ(point.withX(9), GridPoint(9, -7));
  EXPECT_EQ(point.withY(9), GridPoint(4, 9));
  point.setCoordinate(0, GridAxis::xAxis);
  EXPECT_EQ(point, GridPoint(0, -7));

  EXPECT_EQ(GridPoint::fromCoordinates({{GridAxis::yAxis, 4}}), GridPoint(0, 4));
  EXPECT_EQ(GridPoint::fromCoordinates(std::map<GridAxis, GridScalar>{}), GridPoint(0, 0));
  const std::unordered_map<GridAxis, GridScalar> both = {{GridAxis::xAxis, 1}, {GridAxis::yAxis, 2}};
  EXPECT_EQ(SubGridPoint::fromCoordinates(std::map<GridAxis, SubGridScalar>{{GridAxis::xAxis, 5}}), SubGridPoint(5, 0));
  EXPECT_EQ(GridPoint::fromCoordinates(both), GridPoint(1, 2));
  EXPECT_TRUE(GridPoint::zero().isZero());
  EXPECT_FALSE(GridPoint(0, 1).isZero());
}

TEST(GridPoint, ArithmeticWithVectorsAndPoints) {
  GridPoint point(1, 1);
  EXPECT_EQ(point + GridVector(3, -2), GridPoint(4, -1));
  EXPECT_EQ(point - GridVector(3, -2), GridPoint(-2, 3));
  EXPECT_EQ(point + GridPoint(2, 5), GridPoint(3, 6));
  EXPECT_EQ(point - GridPoint(2, 5), GridPoint(-1, -4));
  point += GridVector(1, 2);
  EXPECT_EQ(point, GridPoint(2, 3));
  point -= GridPoint(2, 3);
  EXPECT_TRUE(point.isZero());
}

TEST(GridVector, ConstructionAndArithmetic) {
  EXPECT_EQ(GridVector::fromPoints(GridPoint(1, 1), GridPoint(4, -1)), GridVector(3, -2));
  EXPECT_EQ(SubGridVector::fromPoints(SubGridPoint(1, 1), SubGridPoint(0, 0)), SubGridVector(-1, -1));
  EXPECT_EQ(GridVector::fromSize(GridSize(5, 6)), GridVector(5, 6));
  EXPECT_EQ(GridVector::unit(D::up), GridVector(0, -1));
  EXPECT_EQ(GridVector::unit(D::right), GridVector(1, 0));
  EXPECT_EQ(GridVector::unit(D::down), GridVector(0, 1));
  EXPECT_EQ(GridVector::unit(D::left), GridVector(-1, 0));

  const GridVector vector(2, -3);
  EXPECT_EQ(vector.negated(), GridVector(-2, 3));
  EXPECT_EQ(vector * 3, GridVector(6, -9));
  EXPECT_EQ(GridScalar(3) * vector, GridVector(6, -9));
  EXPECT_EQ(vector + GridVector(1, 1), GridVector(3, -2));
  EXPECT_EQ(vector - GridVector(1, 1), GridVector(1, -4));
  EXPECT_EQ(vector.withDx(0), GridVector(0, -3));
  EXPECT_EQ(vector.withDy(0), GridVector(2, 0));
  GridVector changed = vector;
  changed.negate();
  changed *= 2;
  changed += GridVector(1, 1);
  changed -= GridVector(0, 7);
  EXPECT_EQ(changed, GridVector(-3, 0));
  EXPECT_EQ(GridVector::elementInsertionOffset, GridVector(1, 1));
  EXPECT_EQ(GridVector::pasteOffset, GridVector(1, 1));
}

TEST(GridSize, ArithmeticTruncatesOnDivision) {
  EXPECT_EQ(GridSize(7, -7) / 2, GridSize(3, -3));
  EXPECT_EQ(GridSize(2, 3) * 2, GridSize(4, 6));
  EXPECT_EQ(2 * GridSize(2, 3), GridSize(4, 6));
  EXPECT_EQ(GridSize(2, 3) + GridSize(1, 1), GridSize(3, 4));
  EXPECT_EQ(GridSize(2, 3) - GridSize(1, 1), GridSize(1, 2));
  GridSize size(9, 9);
  size /= 4;
  size *= 3;
  size += GridSize(1, 0);
  size -= GridSize(0, 1);
  EXPECT_EQ(size, GridSize(7, 5));
  EXPECT_EQ(size.withWidth(1), GridSize(1, 5));
  EXPECT_EQ(size.withHeight(1), GridSize(7, 1));
  EXPECT_TRUE(SubGridSize::zero().isZero());
}

TEST(GridUnits, PointsVectorsAndSizesConvertBetweenUnits) {
  // Length-keeping: both numbers doubled.
  EXPECT_EQ(SubGridPoint(GridPoint(3, -2)), SubGridPoint(6, -4));
  EXPECT_EQ(SubGridVector(GridVector(3, 5)), SubGridVector(6, 10));
  EXPECT_EQ(SubGridSize(GridSize(3, 5)), SubGridSize(6, 10));
  // Number-keeping: the unit changes, the numbers do not.
  EXPECT_EQ(GridVector(3, 5).halved(), SubGridVector(3, 5));
  EXPECT_EQ(SubGridVector::halving(GridVector(3, 5)), SubGridVector(3, 5));
  EXPECT_EQ(SubGridVector(3, 5).doubled(), GridVector(3, 5));
  EXPECT_EQ(GridVector::doubling(SubGridVector(3, 5)), GridVector(3, 5));
  EXPECT_EQ(GridSize(3, 5).halved(), SubGridSize(3, 5));
  EXPECT_EQ(SubGridSize::halving(GridSize(3, 5)), SubGridSize(3, 5));
  EXPECT_EQ(SubGridSize(3, 5).doubled(), GridSize(3, 5));
  EXPECT_EQ(GridSize::doubling(SubGridSize(3, 5)), GridSize(3, 5));
  // A whole-unit vector moves a half-unit point twice its numbers.
  EXPECT_EQ(SubGridPoint(1, 1) + GridVector(1, 0), SubGridPoint(3, 1));
  EXPECT_EQ(SubGridPoint(1, 1) - GridVector(1, 0), SubGridPoint(-1, 1));
  SubGridPoint moved(0, 0);
  moved += GridVector(1, 2);
  moved -= GridVector(0, 1);
  moved += SubGridVector(1, 1);
  EXPECT_EQ(moved, SubGridPoint(3, 3));

  static_assert(!std::is_convertible_v<GridPoint, SubGridPoint>);
  static_assert(!std::is_constructible_v<GridPoint, SubGridPoint>);
}

TEST(GridPointRoundingRule, PlacesHalfUnitPointsOnTheGrid) {
  EXPECT_EQ(GridPoint(SubGridPoint(5, -5), GridPointRoundingRule::default_), GridPoint(2, -3));
  EXPECT_EQ(GridPoint(SubGridPoint(5, -5), GridPointRoundingRule{GridAxisDirection::up, GridAxisDirection::up}),
            GridPoint(3, -2));
  EXPECT_EQ(GridPoint(SubGridPoint(5, -5), GridPointRoundingRule{GridAxisDirection::up, GridAxisDirection::down}),
            GridPoint(3, -3));
  EXPECT_EQ(GridPoint(SubGridPoint(4, -6), GridPointRoundingRule::default_), GridPoint(2, -3));
}

TEST(GridScalarPairs, DebugTextShowsTheStoredNumbers) {
  EXPECT_EQ(GridPoint(3, -2).debugDescription(), "(3, -2)");
  EXPECT_EQ(SubGridSize(5, 2).debugDescription(), "(5, 2)");
  EXPECT_EQ(toolwerk::debugText(SubGridVector(-1, 0)), "(-1, 0)");
}

TEST(GridScalarPairs, RecordsAreDictionariesOfIntegers) {
  using records::Record;
  EXPECT_EQ(GridPoint(3, -2).makeRecord(), (Record{{"x", 3}, {"y", -2}}));
  EXPECT_EQ(GridPoint(0, 0).makeRecord(), (Record{{"x", 0}, {"y", 0}}));
  EXPECT_EQ(SubGridSize(5, 2).makeRecord(), (Record{{"width", 5}, {"height", 2}}));
  EXPECT_EQ(GridVector(-1, 4).makeRecord(), (Record{{"dx", -1}, {"dy", 4}}));

  EXPECT_EQ(GridPoint::fromRecord(GridPoint(3, -2).makeRecord()), GridPoint(3, -2));
  EXPECT_EQ(SubGridPoint::fromRecord(SubGridPoint(7, 1).makeRecord()), SubGridPoint(7, 1));
  EXPECT_EQ(SubGridVector::fromRecord(SubGridVector(7, 1).makeRecord()), SubGridVector(7, 1));
  EXPECT_EQ(GridSize::fromRecord(GridSize(2, 9).makeRecord()), GridSize(2, 9));
  // Keys other than the two are ignored.
  EXPECT_EQ(GridPoint::fromRecord(Record{{"x", 1}, {"y", 2}, {"z", 3}}), GridPoint(1, 2));
}

TEST(GridScalarPairs, ReadingReportsTheFirstFailingKey) {
  using records::Record;
  using records::RecordDecodingError;
  using records::RecordType;
  EXPECT_EQ(decodingErrorOf([] { return GridPoint::fromRecord(Record{{"x", 1}}); }), RecordDecodingError::keyNotFound("y"));
  EXPECT_EQ(decodingErrorOf([] { return GridPoint::fromRecord(Record{{"z", 1}}); }), RecordDecodingError::keyNotFound("x"));
  EXPECT_EQ(decodingErrorOf([] { return GridSize::fromRecord(Record{{"height", 1}}); }),
            RecordDecodingError::keyNotFound("width"));
  EXPECT_EQ(decodingErrorOf([] { return GridVector::fromRecord(Record{{"dx", 1}, {"dy", 1.5}}); }),
            RecordDecodingError::typeMismatch(RecordType::int_, RecordType::double_));
  EXPECT_EQ(decodingErrorOf([] { return GridPoint::fromRecord(Record::int_(3)); }),
            RecordDecodingError::typeMismatch(RecordType::dictionary, RecordType::int_));
}

TEST(GridScalarPairs, EqualValuesHashAlike) {
  std::unordered_set<GridPoint> points = {{1, 2}, {1, 2}, {2, 1}};
  EXPECT_EQ(points.size(), 2u);
  std::unordered_set<SubGridVector> vectors = {{1, 2}, {1, 2}};
  EXPECT_EQ(vectors.size(), 1u);
  std::unordered_set<GridSize> sizes = {{0, 0}, {0, 1}};
  EXPECT_EQ(sizes.size(), 2u);
  EXPECT_NE(GridPoint(1, 2), GridPoint(2, 1));
}

TEST(GridScalarPairsDeathTest, OverflowStops) {
  EXPECT_DEATH((void)(GridPoint(maxValue, 0) + GridVector(1, 0)), "Arithmetic overflow");
  EXPECT_DEATH((void)SubGridPoint(GridPoint(0, maxValue)), "Arithmetic overflow");
  EXPECT_DEATH((void)(SubGridPoint(0, 0) + GridVector(maxValue, 0)), "Arithmetic overflow");
  EXPECT_DEATH((void)(GridSize(1, 1) / 0), "Division by zero");
  EXPECT_DEATH((void)GridVector(std::numeric_limits<std::int64_t>::min(), 0).negated(), "Arithmetic overflow");
}

}  // namespace
}  // namespace plexa_model
