#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "GridRecordTestSupport.h"
#include "GridTestSupport.h"
#include "records/values/Record.h"
#include "plexa_model/grid/GridBendRule.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridScalar.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {
namespace {

using D = GridDirection;
using C = GridDirectionChange;
using A = GridAxisDirection;
using O = GridOrientation;
using R = GridRotationDirection;

TEST(GridDirection, TableOfDerivedDirections) {
  struct Row {
    D direction;
    std::int64_t rawValue;
    D opposite;
    D clockwise;
    D counterClockwise;
    O orientation;
    A axisDirection;
  };
  const std::vector<Row> rows = {
      {D::up, 0, D::down, D::right, D::left, O::vertical, A::down},
      {D::right, 1, D::left, D::down, D::up, O::horizontal, A::up},
      {D::down, 2, D::up, D::left, D::right, O::vertical, A::up},
      {D::left, 3, D::right, D::up, D::down, O::horizontal, A::down},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(toString(row.direction));
    EXPECT_EQ(rawValue(row.direction), row.rawValue);
    EXPECT_EQ(gridDirectionFromRawValue(row.rawValue), row.direction);
    EXPECT_EQ(opposite(row.direction), row.opposite);
    EXPECT_EQ(clockwise(row.direction), row.clockwise);
    EXPECT_EQ(counterClockwise(row.direction), row.counterClockwise);
    EXPECT_EQ(orientation(row.direction), row.orientation);
    EXPECT_EQ(axisDirection(row.direction), row.axisDirection);
    EXPECT_EQ(gridDirection(row.orientation, row.axisDirection), row.direction);
    EXPECT_EQ(rotated(row.direction, R::clockwise), row.clockwise);
    EXPECT_EQ(rotated(row.direction, R::counterClockwise), row.counterClockwise);
    EXPECT_EQ(counterClockwise(clockwise(row.direction)), row.direction);
    EXPECT_EQ(opposite(opposite(row.direction)), row.direction);
  }
  EXPECT_EQ(gridDirectionFromRawValue(4), std::nullopt);
  EXPECT_EQ(gridDirectionFromRawValue(-1), std::nullopt);
}

TEST(GridDirection, ComparisonTable) {
  using Result = GridDirectionComparisonResult;
  const D directions[] = {D::up, D::right, D::down, D::left};
  const Result table[4][4] = {
      {Result::same, Result::perpendicularClockwise, Result::opposite, Result::perpendicularCounterClockwise},
      {Result::perpendicularCounterClockwise, Result::same, Result::perpendicularClockwise, Result::opposite},
      {Result::opposite, Result::perpendicularCounterClockwise, Result::same, Result::perpendicularClockwise},
      {Result::perpendicularClockwise, Result::opposite, Result::perpendicularCounterClockwise, Result::same},
  };
  for (int a = 0; a < 4; ++a)
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(compare(directions[a], directions[b]), table[a][b]) << toString(directions[a]) << " to "
                                                                    << toString(directions[b]);
}

TEST(GridDirectionChange, TableOfBends) {
  struct Row {
    C change;
    std::int64_t rawValue;
    D in;
    D out;
    R rotation;
    C inversed;
  };
  const std::vector<Row> rows = {
      {C::upRight, 0, D::up, D::right, R::clockwise, C::leftDown},
      {C::upLeft, 1, D::up, D::left, R::counterClockwise, C::rightDown},
      {C::rightUp, 2, D::right, D::up, R::counterClockwise, C::downLeft},
      {C::rightDown, 3, D::right, D::down, R::clockwise, C::upLeft},
      {C::downRight, 4, D::down, D::right, R::counterClockwise, C::leftUp},
      {C::downLeft, 5, D::down, D::left, R::clockwise, C::rightUp},
      {C::leftUp, 6, D::left, D::up, R::clockwise, C::downRight},
      {C::leftDown, 7, D::left, D::down, R::counterClockwise, C::upRight},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(toString(row.change));
    EXPECT_EQ(rawValue(row.change), row.rawValue);
    EXPECT_EQ(gridDirectionChangeFromRawValue(row.rawValue), row.change);
    EXPECT_EQ(inDirection(row.change), row.in);
    EXPECT_EQ(outDirection(row.change), row.out);
    EXPECT_EQ(rotationDirection(row.change), row.rotation);
    EXPECT_EQ(inversed(row.change), row.inversed);
    EXPECT_EQ(inversed(inversed(row.change)), row.change);
    EXPECT_EQ(gridDirectionChange(row.in, row.out), row.change);
  }
  EXPECT_EQ(gridDirectionChangeFromRawValue(8), std::nullopt);
  EXPECT_EQ(gridDirectionChangeFromRawValue(-1), std::nullopt);
  EXPECT_EQ(gridDirectionChange(D::up, D::down), std::nullopt);
  EXPECT_EQ(gridDirectionChange(D::up, D::up), std::nullopt);
  EXPECT_EQ(gridDirectionChange(D::left, D::right), std::nullopt);
}

TEST(GridDirectionChange, OutAxisDirectionTable) {
  struct Row {
    D in;
    C withUp;
    C withDown;
  };
  const std::vector<Row> rows = {
      {D::up, C::upRight, C::upLeft},
      {D::right, C::rightDown, C::rightUp},
      {D::down, C::downRight, C::downLeft},
      {D::left, C::leftDown, C::leftUp},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(gridDirectionChange(row.in, A::up), row.withUp) << toString(row.in);
    EXPECT_EQ(gridDirectionChange(row.in, A::down), row.withDown) << toString(row.in);
  }
}

TEST(GridAxisAndOrientation, TablesOfCompanions) {
  EXPECT_EQ(perpendicular(GridAxis::xAxis), GridAxis::yAxis);
  EXPECT_EQ(perpendicular(GridAxis::yAxis), GridAxis::xAxis);
  EXPECT_EQ(parallelOrientation(GridAxis::xAxis), O::horizontal);
  EXPECT_EQ(parallelOrientation(GridAxis::yAxis), O::vertical);
  EXPECT_EQ(perpendicularOrientation(GridAxis::xAxis), O::vertical);
  EXPECT_EQ(perpendicularOrientation(GridAxis::yAxis), O::horizontal);
  EXPECT_EQ(perpendicular(O::horizontal), O::vertical);
  EXPECT_EQ(perpendicular(O::vertical), O::horizontal);
  EXPECT_EQ(parallelAxis(O::horizontal), GridAxis::xAxis);
  EXPECT_EQ(parallelAxis(O::vertical), GridAxis::yAxis);
  EXPECT_EQ(perpendicularAxis(O::horizontal), GridAxis::yAxis);
  EXPECT_EQ(perpendicularAxis(O::vertical), GridAxis::xAxis);
  EXPECT_EQ(opposite(R::clockwise), R::counterClockwise);
  EXPECT_EQ(opposite(R::counterClockwise), R::clockwise);
  EXPECT_EQ(opposite(A::up), A::down);
  EXPECT_EQ(opposite(A::down), A::up);
}

TEST(GridAxisDirection, FromOneScalarToAnother) {
  EXPECT_EQ(gridAxisDirection(GridScalar(5), GridScalar(5)), std::nullopt);
  EXPECT_EQ(gridAxisDirection(GridScalar(2), GridScalar(7)), A::up);
  EXPECT_EQ(gridAxisDirection(GridScalar(7), GridScalar(2)), A::down);
  EXPECT_EQ(gridAxisDirection(SubGridScalar(-1), SubGridScalar(0)), A::up);
}

TEST(GridEnumerations, RecordsHoldTheRawValue) {
  using records::Record;
  EXPECT_EQ(records::makeRecord(D::left), Record::int_(3));
  EXPECT_EQ(records::makeRecord(C::leftDown), Record::int_(7));
  EXPECT_EQ(records::fromRecord<D>(Record::int_(3)), D::left);
  EXPECT_EQ(records::fromRecord<C>(Record::int_(7)), C::leftDown);
  for (int raw = 0; raw < 8; ++raw) {
    auto change = static_cast<C>(raw);
    EXPECT_EQ(records::fromRecord<C>(records::makeRecord(change)), change);
  }

  auto invalidChange = decodingErrorOf([] { return records::fromRecord<C>(Record::int_(9)); });
  ASSERT_TRUE(invalidChange.has_value());
  ASSERT_TRUE(invalidChange->is<records::RecordDecodingError::InvalidRawValue>());
  const auto& descriptor = invalidChange->as<records::RecordDecodingError::InvalidRawValue>().descriptor;
  EXPECT_EQ(descriptor.rawValueText(), "9");
  EXPECT_EQ(descriptor.type(), typeid(GridDirectionChange));

  auto invalidDirection = decodingErrorOf([] { return records::fromRecord<D>(Record::int_(-1)); });
  ASSERT_TRUE(invalidDirection.has_value());
  EXPECT_TRUE(invalidDirection->is<records::RecordDecodingError::InvalidRawValue>());
  EXPECT_EQ(decodingErrorOf([] { return records::fromRecord<D>(Record::double_(1.0)); }),
            records::RecordDecodingError::typeMismatch(records::RecordType::int_, records::RecordType::double_));
}

TEST(GridEnumerations, DebugTextIsTheCaseName) {
  EXPECT_EQ(toolwerk::debugText(D::up), "up");
  EXPECT_EQ(toolwerk::debugText(C::rightDown), "rightDown");
  EXPECT_EQ(toolwerk::debugText(GridAxis::yAxis), "yAxis");
  EXPECT_EQ(toolwerk::debugText(O::horizontal), "horizontal");
  EXPECT_EQ(toolwerk::debugText(R::counterClockwise), "counterClockwise");
  EXPECT_EQ(toolwerk::debugText(A::down), "down");
  EXPECT_EQ(toolwerk::debugText(GridBendShape::lShape), "lShape");
  EXPECT_EQ(toolwerk::DebugDescriptionBuilder().addLabelComponentEnumCaseFor(C::leftUp).build(), "leftUp");
}

TEST(GridBendRule, HoldsItsCaseAndPayload) {
  auto rule = GridBendRule::doubleBend(O::vertical, GridBendShape::lShape);
  ASSERT_TRUE(rule.is<GridBendRule::DoubleBend>());
  EXPECT_FALSE(rule.is<GridBendRule::SingleBendShape>());
  EXPECT_EQ(rule.as<GridBendRule::DoubleBend>().orientation, O::vertical);
  EXPECT_EQ(rule.as<GridBendRule::DoubleBend>().shape, GridBendShape::lShape);
  auto single = GridBendRule::singleBendInitialOrientation(O::horizontal);
  EXPECT_EQ(single.as<GridBendRule::SingleBendInitialOrientation>().orientation, O::horizontal);
  EXPECT_DEATH((void)single.as<GridBendRule::SingleBendShape>(), "It should not be possible to reach this case");
}

}  // namespace
}  // namespace plexa_model
