#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "GridRecordTestSupport.h"
#include "GridTestSupport.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridTransform.h"
#include "records/decoding/RecordDecodingError.h"

namespace plexa_model {
namespace {

using Edge = GridRectEdge;
using EdgeDirection = GridRectEdgeDirection;
using gridtest::up;
using gridtest::down;
using gridtest::inwards;
using gridtest::outwards;

TEST(GridRect, ExtentsAndCorners) {
  GridRect rect(1, 2, 3, 4);
  EXPECT_EQ(rect.origin, GridPoint(1, 2));
  EXPECT_EQ(rect.size, GridSize(3, 4));
  EXPECT_EQ(rect.minX(), GridScalar(1));
  EXPECT_EQ(rect.minY(), GridScalar(2));
  EXPECT_EQ(rect.maxX(), GridScalar(4));
  EXPECT_EQ(rect.maxY(), GridScalar(6));
  EXPECT_EQ(rect.topLeftCorner(), GridPoint(1, 2));
  EXPECT_EQ(rect.topRightCorner(), GridPoint(4, 2));
  EXPECT_EQ(rect.bottomLeftCorner(), GridPoint(1, 6));
  EXPECT_EQ(rect.bottomRightCorner(), GridPoint(4, 6));
  EXPECT_EQ(rect.coordinatesRange(GridAxis::xAxis), toolwerk::ClosedRange<GridScalar>(1, 4));
  EXPECT_EQ(rect.coordinatesRange(GridOrientation::vertical), toolwerk::ClosedRange<GridScalar>(2, 6));
  EXPECT_EQ(rect.debugDescription(), "(x=1, y=2, w=3, h=4)");
  EXPECT_EQ(SubGridRect(3, 4, 2, 2).debugDescription(), "(x=3, y=4, w=2, h=2)");
  EXPECT_EQ(GridRect::zero(), GridRect(0, 0, 0, 0));
  EXPECT_EQ(GridRect(GridSize(3, 4)), GridRect(0, 0, 3, 4));
}

TEST(GridRect, SettersMoveOrResizeAndCopiesReplaceOnePart) {
  GridRect rect(1, 2, 3, 4);
  rect.setX(5);
  rect.setHeight(1);
  EXPECT_EQ(rect, GridRect(5, 2, 3, 1));
  rect.setY(-1);
  rect.setWidth(0);
  EXPECT_EQ(rect, GridRect(5, -1, 0, 1));

  const GridRect base(1, 2, 3, 4);
  EXPECT_EQ(base.withX(9), GridRect(9, 2, 3, 4));
  EXPECT_EQ(base.withY(9), GridRect(1, 9, 3, 4));
  EXPECT_EQ(base.withWidth(9), GridRect(1, 2, 9, 4));
  EXPECT_EQ(base.withHeight(9), GridRect(1, 2, 3, 9));
  EXPECT_EQ(base.withOrigin({0, 0}), GridRect(0, 0, 3, 4));
  EXPECT_EQ(base.withSize({1, 1}), GridRect(1, 2, 1, 1));
}

TEST(GridRect, ConstructionFromExtremesAndPoints) {
  EXPECT_EQ(GridRect::fromMinMax(1, 2, 4, 7), GridRect(1, 2, 3, 5));
  EXPECT_EQ(GridRect::containing(std::vector<GridPoint>{{3, 1}, {1, 4}, {2, 2}}), GridRect(1, 1, 2, 3));
  EXPECT_EQ(GridRect::containing(std::vector<GridPoint>{{3, 1}}), GridRect(3, 1, 0, 0));
  EXPECT_EQ(GridRect::containing(std::vector<GridPoint>{}), std::nullopt);
  EXPECT_EQ(GridRect::containing(GridPoint(4, -1), GridPoint(1, 3)), GridRect(1, -1, 3, 4));
  EXPECT_EQ(GridRect::formingUnionOf(std::vector<GridRect>{}), std::nullopt);
  EXPECT_EQ(GridRect::formingUnionOf(std::vector<GridRect>{{0, 0, 1, 1}, {5, 5, 0, 0}, {-1, 2, 1, 1}}),
            GridRect(-1, 0, 6, 5));
}

TEST(GridRect, ContainmentAndIntersectionIncludeTheBorder) {
  const GridRect rect(0, 0, 2, 2);
  struct Case {
    GridPoint point;
    bool contained;
  };
  for (const Case& c : std::vector<Case>{{{2, 2}, true},
                                         {{0, 1}, true},
                                         {{0, 0}, true},
                                         {{1, 1}, true},
                                         {{3, 1}, false},
                                         {{1, -1}, false}})
    EXPECT_EQ(rect.containsPoint(c.point), c.contained) << c.point.debugDescription();

  const GridRect point(1, 1, 0, 0);
  EXPECT_TRUE(point.containsPoint({1, 1}));
  EXPECT_FALSE(point.containsPoint({1, 2}));
  EXPECT_TRUE(point.intersects(GridRect(1, 0, 3, 1)));
  EXPECT_FALSE(point.intersects(GridRect(2, 0, 3, 3)));

  EXPECT_TRUE(rect.intersects(GridRect(2, 0, 1, 1)));   // shares the line x = 2
  EXPECT_TRUE(rect.intersects(GridRect(2, 2, 1, 1)));   // shares a corner
  EXPECT_FALSE(rect.intersects(GridRect(3, 0, 1, 1)));
  EXPECT_FALSE(rect.intersects(GridRect(0, -3, 1, 2)));

  EXPECT_TRUE(rect.containsSegment(GridSegment(GridLine(2, GridOrientation::vertical), 0, 2)));
  EXPECT_FALSE(rect.containsSegment(GridSegment(GridLine(2, GridOrientation::vertical), 0, 3)));
}

TEST(GridRect, UnionAndInset) {
  EXPECT_EQ(GridRect(0, 0, 1, 1).union_(GridRect(5, 5, 0, 0)), GridRect(0, 0, 5, 5));
  GridRect grown(0, 0, 1, 1);
  grown.formUnion(GridRect(-2, 3, 1, 1));
  EXPECT_EQ(grown, GridRect(-2, 0, 3, 4));

  struct Case {
    GridRect rect;
    GridScalar by;
    EdgeDirection direction;
    std::optional<GridRect> result;
  };
  const std::vector<Case> cases = {
      {{0, 0, 2, 2}, 1, inwards, GridRect(1, 1, 0, 0)},
      {{0, 0, 1, 1}, 1, inwards, std::nullopt},
      {{0, 0, 0, 0}, 1, outwards, GridRect(-1, -1, 2, 2)},
      {{0, 0, 4, 2}, -1, inwards, GridRect(-1, -1, 6, 4)},
      {{0, 0, 4, 2}, 1, outwards, GridRect(-1, -1, 6, 4)},
      {{0, 0, 4, 6}, 2, inwards, GridRect(2, 2, 0, 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.insetting(c.by, c.direction), c.result) << c.rect.debugDescription();
    GridRect changed = c.rect;
    changed.inset(c.by, c.direction);
    EXPECT_EQ(changed, c.result.value_or(c.rect)) << c.rect.debugDescription();
  }
}

TEST(GridRect, EdgeCoordinatesLinesAndSegments) {
  const GridRect rect(0, 0, 4, 2);
  struct Case {
    Edge edge;
    GridScalar coordinate;
    GridLine line;
    GridSegment upSegment;
  };
  const std::vector<Case> cases = {
      {Edge::top, 0, {0, GridOrientation::horizontal}, {{0, GridOrientation::horizontal}, 0, 4}},
      {Edge::right, 4, {4, GridOrientation::vertical}, {{4, GridOrientation::vertical}, 0, 2}},
      {Edge::bottom, 2, {2, GridOrientation::horizontal}, {{2, GridOrientation::horizontal}, 0, 4}},
      {Edge::left, 0, {0, GridOrientation::vertical}, {{0, GridOrientation::vertical}, 0, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rect.coordinate(c.edge), c.coordinate) << toString(c.edge);
    EXPECT_EQ(rect.line(c.edge), c.line) << toString(c.edge);
    EXPECT_EQ(rect.segment(c.edge, up), c.upSegment) << toString(c.edge);
    EXPECT_EQ(rect.segment(c.edge, down), c.upSegment.inversed()) << toString(c.edge);
  }
  EXPECT_EQ(rect.segment(Edge::right, down), GridSegment(GridLine(4, GridOrientation::vertical), 2, 0));
}

TEST(GridRect, CentreAndMiddlesInHalfUnitsAndRounded) {
  struct Case {
    GridRect rect;
    SubGridScalar midX;
    GridScalar midXUp;
    GridScalar midXDown;
  };
  const std::vector<Case> cases = {
      {{0, 0, 3, 1}, 3, 2, 1},
      {{0, 0, 4, 1}, 4, 2, 2},
      {{-2, 0, 1, 1}, -3, -1, -2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.rect.midX(), c.midX) << c.rect.debugDescription();
    EXPECT_EQ(c.rect.midX(up), c.midXUp) << c.rect.debugDescription();
    EXPECT_EQ(c.rect.midX(down), c.midXDown) << c.rect.debugDescription();
    EXPECT_EQ(c.rect.midCoordinate(GridAxis::xAxis, up), c.midXUp);
  }
  const GridRect rect(1, 2, 3, 5);
  EXPECT_EQ(rect.midY(), SubGridScalar(9));
  EXPECT_EQ(rect.midCoordinate(GridAxis::yAxis), SubGridScalar(9));
  EXPECT_EQ(rect.midY(up), GridScalar(5));
  EXPECT_EQ(rect.midY(down), GridScalar(4));
  EXPECT_EQ(rect.center(), SubGridPoint(5, 9));
  EXPECT_EQ(rect.center(GridPointRoundingRule{up, down}), GridPoint(3, 4));
  EXPECT_EQ(rect.center(GridPointRoundingRule::default_), GridPoint(2, 4));
  EXPECT_EQ(rect.centerLine(GridOrientation::vertical, up), GridLine(3, GridOrientation::vertical));
  EXPECT_EQ(rect.centerLine(GridOrientation::horizontal, up), GridLine(5, GridOrientation::horizontal));
}

TEST(GridRect, MiddlePointsAndPortsOfEdges) {
  EXPECT_EQ(GridRect(0, 0, 3, 3).middlePoint(Edge::bottom, up), GridPoint(2, 3));
  EXPECT_EQ(GridRect(0, 0, 3, 3).middlePoint(Edge::bottom, down), GridPoint(1, 3));
  EXPECT_EQ(GridRect(-3, 0, 3, 1).middlePoint(Edge::top, up), GridPoint(-1, 0));
  EXPECT_EQ(GridRect(-3, 0, 3, 1).middlePoint(Edge::top, down), GridPoint(-2, 0));
  EXPECT_EQ(GridRect(0, 0, 4, 3).middlePoint(Edge::left, up), GridPoint(0, 2));
  EXPECT_EQ(GridRect(0, 0, 4, 3).middlePoint(Edge::right, down), GridPoint(4, 1));

  const GridRect rect(0, 0, 4, 2);
  EXPECT_EQ(rect.middlePort(Edge::right, outwards, up), GridPort(GridPoint(4, 1), GridDirection::right));
  EXPECT_EQ(rect.middlePort(Edge::top, inwards, down), GridPort(GridPoint(2, 0), GridDirection::down));
  EXPECT_EQ(rect.middlePort(Edge::top, outwards, down), GridPort(GridPoint(2, 0), GridDirection::up));
  EXPECT_EQ(rect.middlePort(Edge::left, inwards, down), GridPort(GridPoint(0, 1), GridDirection::right));
  EXPECT_EQ(rect.direction(Edge::bottom, outwards), GridDirection::down);
}

TEST(GridRect, WholeUnitRectanglesAroundAndInsideHalfUnitOnes) {
  EXPECT_EQ(GridRect::containing(SubGridRect(-1, 3, 2, 2)), GridRect(-1, 1, 2, 2));
  EXPECT_EQ(GridRect::containing(SubGridRect(2, 4, 4, 2)), GridRect(1, 2, 2, 1));
  EXPECT_EQ(GridRect::containedIn(SubGridRect(0, 0, 3, 3)), GridRect(0, 0, 1, 1));
  EXPECT_EQ(GridRect::containedIn(SubGridRect(1, 1, 2, 2)), GridRect(1, 1, 0, 0));
  EXPECT_EQ(GridRect::containedIn(SubGridRect(1, 1, 0, 0)), std::nullopt);
  EXPECT_EQ(GridRect::containedIn(SubGridRect(-3, -3, 0, 8)), std::nullopt);

  EXPECT_EQ(SubGridRect(GridRect(1, -2, 3, 4)), SubGridRect(2, -4, 6, 8));
  EXPECT_EQ(SubGridRect::fromCenter(SubGridPoint(5, 5), GridSize(1, 2)), SubGridRect(4, 3, 2, 4));
  EXPECT_EQ(SubGridRect::fromCenter(GridPoint(5, 5), GridSize(1, 2)), SubGridRect(9, 8, 2, 4));
}

TEST(GridRect, RectangleSpannedByLines) {
  const std::vector<GridLine> lines = {
      {5, GridOrientation::vertical}, {1, GridOrientation::vertical}, {2, GridOrientation::horizontal}};
  EXPECT_EQ(GridRect::intersectedBy(lines), GridRect(1, 2, 4, 0));
  const std::vector<GridLine> verticalOnly = {{5, GridOrientation::vertical}, {1, GridOrientation::vertical}};
  EXPECT_EQ(GridRect::intersectedBy(verticalOnly), std::nullopt);
  EXPECT_EQ(GridRect::intersectedBy({}), std::nullopt);
}

TEST(GridRect, TransformsKeepTheSizeNonNegative) {
  const GridRect rect(0, 0, 2, 1);
  EXPECT_EQ(rotated(rect, GridRotationDirection::clockwise), GridRect(-1, 0, 1, 2));
  EXPECT_EQ(rotated(rect, GridRotationDirection::counterClockwise), GridRect(0, -2, 1, 2));
  EXPECT_EQ(flipped(GridRect(1, 2, 3, 4), GridAxis::xAxis), GridRect(1, -6, 3, 4));
  EXPECT_EQ(flipped(GridRect(1, 2, 3, 4), GridAxis::yAxis), GridRect(-4, 2, 3, 4));
  EXPECT_EQ(translated(GridRect(1, 2, 3, 4), GridVector(-1, 5)), GridRect(0, 7, 3, 4));
  const GridTransform transform = GridTransform::identity().translated({2, 3}).rotated(GridRotationDirection::clockwise);
  EXPECT_EQ(transform.inverse().apply(transform.apply(GridRect(1, 2, 3, 4))), GridRect(1, 2, 3, 4));
}

TEST(GridRect, RecordFormRoundTripsAndRefusesBadRecords) {
  const GridRect rect(2, 3, 10, 4);
  const records::Record record = rect.makeRecord();
  EXPECT_EQ(record, records::Record({{"x", std::int64_t{2}}, {"y", std::int64_t{3}}, {"width", std::int64_t{10}},
                                     {"height", std::int64_t{4}}}));
  EXPECT_EQ(GridRect::fromRecord(record), rect);

  records::Record extra = record;
  extra.updateRecord(records::Record::string("ignored"), "caption");
  EXPECT_EQ(GridRect::fromRecord(extra), rect);

  records::Record missingHeight = record;
  missingHeight.removeRecord("height");
  EXPECT_EQ(decodingErrorOf([&] { return GridRect::fromRecord(missingHeight); }),
            records::RecordDecodingError::keyNotFound("height"));
  EXPECT_EQ(decodingErrorOf([] { return GridRect::fromRecord(records::Record::int_(1)); }),
            decodingErrorOf([] { return records::Record::int_(1).decode<GridScalar>("x"); }));

  records::Record doubleWidth = record;
  doubleWidth.updateRecord(records::Record::double_(10.0), "width");
  std::optional<records::RecordDecodingError> mismatch = decodingErrorOf([&] { return GridRect::fromRecord(doubleWidth); });
  ASSERT_TRUE(mismatch);
  EXPECT_TRUE(mismatch->is<records::RecordDecodingError::TypeMismatch>());

  for (const char* key : {"width", "height"}) {
    records::Record negative = record;
    negative.updateRecord(records::Record::int_(-1), key);
    std::optional<records::RecordDecodingError> error = decodingErrorOf([&] { return GridRect::fromRecord(negative); });
    ASSERT_TRUE(error) << key;
    EXPECT_TRUE(error->is<records::RecordDecodingError::Custom>()) << key;
  }
  EXPECT_EQ(GridRect::fromRecord(GridRect(-3, -4, 0, 0).makeRecord()), GridRect(-3, -4, 0, 0));

  // Values whose edges or half-unit form would overflow are refused instead of stopping later.
  constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
  struct Overflow {
    std::int64_t x, y, width, height;
  };
  for (const Overflow& o : std::vector<Overflow>{{largest, 0, 1, 0},
                                                 {0, largest / 2, 0, 1},
                                                 {smallest, 0, 0, 0},
                                                 {largest / 2 - 2, 0, 3, 0}}) {
    records::Record huge = {{"x", o.x}, {"y", o.y}, {"width", o.width}, {"height", o.height}};
    std::optional<records::RecordDecodingError> error = decodingErrorOf([&] { return GridRect::fromRecord(huge); });
    ASSERT_TRUE(error) << o.x << " " << o.y << " " << o.width << " " << o.height;
    EXPECT_TRUE(error->is<records::RecordDecodingError::Custom>());
  }
  const GridRect edgeOfRange(0, largest / 2 - 4, 0, 3);
  EXPECT_EQ(GridRect::fromRecord(edgeOfRange.makeRecord()), edgeOfRange);
  EXPECT_EQ(edgeOfRange.midY(up), GridScalar(largest / 2 - 2));
}

TEST(GridRectDeathTest, NoConstructorMakesANegativeSize) {
  const char* message = "A rectangle cannot have a negative width or height";
  EXPECT_DEATH((void)GridRect(0, 0, -1, 2), message);
  EXPECT_DEATH((void)GridRect(GridPoint(0, 0), GridSize(1, -2)), message);
  EXPECT_DEATH((void)GridRect::fromMinMax(4, 0, 1, 1), message);
  EXPECT_DEATH((void)GridRect(0, 0, 1, 1).withHeight(-1), message);
  EXPECT_DEATH((void)SubGridRect::fromCenter(GridPoint(0, 0), GridSize(-1, 1)), message);
}

TEST(GridRectDeathTest, RangesOfNegativeExtentsStop) {
  // Only a setter can store a negative extent.
  GridRect rect(0, 0, 1, 1);
  rect.setWidth(-1);
  EXPECT_DEATH((void)rect.coordinatesRange(GridAxis::xAxis), "lowerBound <= upperBound");
  rect = GridRect(0, 0, 1, 1);
  rect.setHeight(-2);
  EXPECT_DEATH((void)rect.coordinatesRange(GridOrientation::vertical), "lowerBound <= upperBound");
}

}  // namespace
}  // namespace plexa_model
