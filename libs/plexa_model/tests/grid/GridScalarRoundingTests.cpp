#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <list>
#include <string>
#include <vector>

#include "GridTestSupport.h"
#include "plexa_model/grid/GridScalar.h"

namespace plexa_model {
namespace {

using gridtest::up;
using gridtest::down;
using gridtest::minValue;
using gridtest::maxValue;

TEST(GridScalarRounding, HalfUnitsToWholeUnitsRoundInTheNamedDirection) {
  struct Case {
    std::int64_t halfUnits;
    std::int64_t roundedUp;
    std::int64_t roundedDown;
  };
  const std::vector<Case> cases = {
      {5, 3, 2}, {-5, -2, -3}, {4, 2, 2}, {-4, -2, -2}, {0, 0, 0}, {1, 1, 0}, {-1, 0, -1},
      {maxValue, maxValue / 2 + 1, maxValue / 2}, {minValue, minValue / 2, minValue / 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GridScalar(SubGridScalar(c.halfUnits), up), GridScalar(c.roundedUp)) << c.halfUnits;
    EXPECT_EQ(GridScalar(SubGridScalar(c.halfUnits), down), GridScalar(c.roundedDown)) << c.halfUnits;
    EXPECT_EQ(GridScalar(c.halfUnits).divided(2, up), GridScalar(c.roundedUp)) << c.halfUnits;
  }
}

TEST(GridScalarRounding, DivisionRoundsToCeilingOrFloorWhateverTheSigns) {
  struct Case {
    std::int64_t dividend;
    std::int64_t divisor;
    std::int64_t roundedUp;
    std::int64_t roundedDown;
  };
  const std::vector<Case> cases = {
      {7, 3, 3, 2}, {-7, 3, -2, -3}, {7, -3, -2, -3}, {-7, -3, 3, 2}, {6, 3, 2, 2}, {0, -5, 0, 0},
      {minValue, 2, minValue / 2, minValue / 2}, {maxValue, -1, -maxValue, -maxValue},
  };
  for (const auto& c : cases) {
    std::string label = std::to_string(c.dividend) + " / " + std::to_string(c.divisor);
    EXPECT_EQ(SubGridScalar(c.dividend).divided(c.divisor, up), SubGridScalar(c.roundedUp)) << label;
    EXPECT_EQ(SubGridScalar(c.dividend).divided(c.divisor, down), SubGridScalar(c.roundedDown)) << label;
  }
}

TEST(GridScalarRounding, SteppingMovesAlongTheAxisInTheUnitOfTheType) {
  EXPECT_EQ(GridScalar(4).adjacent(up), GridScalar(5));
  EXPECT_EQ(GridScalar(4).adjacent(down), GridScalar(3));
  EXPECT_EQ(SubGridScalar(4).adjacent(up), SubGridScalar(5));
  EXPECT_EQ(GridScalar(1).advancedBy(3, down), GridScalar(-2));
  EXPECT_EQ(GridScalar(1).advancedBy(-3, down), GridScalar(4));
  EXPECT_EQ(GridScalar(1).advancedBy(-3, up), GridScalar(-2));
  EXPECT_EQ(GridScalar(1).advancedBy(minValue, up), GridScalar(minValue) + 1);
}

TEST(GridScalarRoundingDeathTest, FaultsStop) {
  EXPECT_DEATH((void)GridScalar(7).divided(0, up), "Division by zero");
  EXPECT_DEATH((void)GridScalar(7).divided(0, down), "Division by zero");
  EXPECT_DEATH((void)GridScalar(minValue).divided(-1, down), "Division results in an overflow");
  EXPECT_DEATH((void)GridScalar(maxValue).adjacent(up), "Arithmetic overflow");
  EXPECT_DEATH((void)GridScalar(minValue).adjacent(down), "Arithmetic overflow");
  EXPECT_DEATH((void)GridScalar(0).advancedBy(minValue, down), "Arithmetic overflow");
}

TEST(GridScalarRounding, OuterCoordinateOfACollection) {
  const std::vector<GridScalar> coordinates = {3, -1, 7, 7};
  EXPECT_EQ(outerCoordinate(coordinates, up), GridScalar(7));
  EXPECT_EQ(outerCoordinate(coordinates, down), GridScalar(-1));
  const std::list<GridScalar> single = {GridScalar(-4)};
  EXPECT_EQ(outerCoordinate(single, up), GridScalar(-4));
  const std::vector<GridScalar> empty;
  EXPECT_EQ(outerCoordinate(empty, up), std::nullopt);
  EXPECT_EQ(outerCoordinate(empty, down), std::nullopt);
}

}  // namespace
}  // namespace plexa_model
