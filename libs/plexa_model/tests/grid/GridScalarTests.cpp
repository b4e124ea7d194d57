#include "plexa_model/grid/GridScalar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ranges>
#include <string>
#include <unordered_set>
#include <vector>

#include "GridRecordTestSupport.h"
#include "GridTestSupport.h"
#include "records/values/Record.h"

namespace plexa_model {
namespace {

using gridtest::minValue;
using gridtest::maxValue;

// The integer surface is shared by both scalar types, so every case runs on both.
template <class S>
class GridScalarSurface : public ::testing::Test {};

using ScalarTypes = ::testing::Types<GridScalar, SubGridScalar>;
TYPED_TEST_SUITE(GridScalarSurface, ScalarTypes);

TYPED_TEST(GridScalarSurface, OperationsComputeLikeCheckedIntegers) {
  using S = TypeParam;
  struct Case {
    std::string name;
    std::function<std::int64_t()> compute;
    std::int64_t expected;
  };
  auto v = [](S s) { return s.value; };
  const std::vector<Case> cases = {
      {"literal", [&] { S s = -42; return v(s); }, -42},
      {"zero", [&] { return v(S()); }, 0},
      {"sum", [&] { return v(S(3) + S(-5)); }, -2},
      {"difference", [&] { return v(S(3) - S(-5)); }, 8},
      {"product", [&] { return v(S(-4) * S(6)); }, -24},
      {"quotient truncates toward zero", [&] { return v(S(-7) / S(2)); }, -3},
      {"remainder takes dividend sign", [&] { return v(S(-7) % S(2)); }, -1},
      {"remainder of negative divisor", [&] { return v(S(7) % S(-2)); }, 1},
      {"quotient of quotientAndRemainder", [&] { return v(S(-7).quotientAndRemainder(2).quotient); }, -3},
      {"remainder of quotientAndRemainder", [&] { return v(S(-7).quotientAndRemainder(2).remainder); }, -1},
      {"+=", [&] { S s = 4; s += 3; return v(s); }, 7},
      {"-=", [&] { S s = 4; s -= 6; return v(s); }, -2},
      {"*=", [&] { S s = 4; s *= -3; return v(s); }, -12},
      {"/=", [&] { S s = 9; s /= 2; return v(s); }, 4},
      {"%=", [&] { S s = 9; s %= 4; return v(s); }, 1},
      {"prefix minus", [&] { return v(-S(5)); }, -5},
      {"negate in place", [&] { S s = -5; s.negate(); return v(s); }, 5},
      {"abs of negative", [&] { return v(abs(S(-9))); }, 9},
      {"abs of positive", [&] { return v(abs(S(9))); }, 9},
      {"signum negative", [&] { return v(S(-9).signum()); }, -1},
      {"signum zero", [&] { return v(S(0).signum()); }, 0},
      {"signum positive", [&] { return v(S(12).signum()); }, 1},
      {"increment", [&] { S s = 1; ++s; return v(s); }, 2},
      {"complement", [&] { return v(~S(0)); }, -1},
      {"and", [&] { return v(S(12) & S(10)); }, 8},
      {"or", [&] { return v(S(12) | S(10)); }, 14},
      {"xor", [&] { return v(S(12) ^ S(10)); }, 6},
      {"&=", [&] { S s = 12; s &= 10; return v(s); }, 8},
      {"|=", [&] { S s = 12; s |= 10; return v(s); }, 14},
      {"^=", [&] { S s = 12; s ^= 10; return v(s); }, 6},
      {"1 << 64", [&] { return v(S(1) << 64); }, 0},
      {"1 << 63", [&] { return v(S(1) << 63); }, minValue},
      {"-8 >> 100", [&] { return v(S(-8) >> 100); }, -1},
      {"8 >> 100", [&] { return v(S(8) >> 100); }, 0},
      {"8 << -2", [&] { return v(S(8) << -2); }, 2},
      {"-8 << -1", [&] { return v(S(-8) << -1); }, -4},
      {"1 >> -3", [&] { return v(S(1) >> -3); }, 8},
      {"-1 >> -64", [&] { return v(S(-1) >> -64); }, 0},
      {"-1 << -64", [&] { return v(S(-1) << -64); }, -1},
      {"3 << -1000 (short amount)", [&] { return v(S(3) << static_cast<short>(-1000)); }, 0},
      {"1 << 2^64-1 (unsigned amount)", [&] { return v(S(1) << std::numeric_limits<std::uint64_t>::max()); }, 0},
      {"<<=", [&] { S s = 3; s <<= 2u; return v(s); }, 12},
      {">>=", [&] { S s = -12; s >>= 2; return v(s); }, -3},
      {"trailing zeros of 0", [&] { return std::int64_t{S(0).trailingZeroBitCount()}; }, 64},
      {"trailing zeros of 8", [&] { return std::int64_t{S(8).trailingZeroBitCount()}; }, 3},
      {"words", [&] { return static_cast<std::int64_t>(S(-2).words()[0]); }, -2},
      {"bitWidth", [&] { return std::int64_t{S::bitWidth}; }, 64},
      {"from unsigned", [&] { return v(S(std::uint32_t{7})); }, 7},
      {"clamping above", [&] { return v(S::clamping(std::numeric_limits<std::uint64_t>::max())); }, maxValue},
      {"clamping in range", [&] { return v(S::clamping(std::uint64_t{12})); }, 12},
      {"truncatingIfNeeded", [&] { return v(S::truncatingIfNeeded(std::numeric_limits<std::uint64_t>::max())); }, -1},
      {"from 2.9", [&] { return v(S(2.9)); }, 2},
      {"from -2.9", [&] { return v(S(-2.9)); }, -2},
      {"from float -0.5", [&] { return v(S(-0.5f)); }, 0},
      {"from -2^63", [&] { return v(S(-0x1p63)); }, minValue},
      {"distance", [&] { return S(-3).distanceTo(S(4)); }, 7},
      {"advanced by step", [&] { return v(S(-3).advancedBy(std::int64_t{10})); }, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(c.compute(), c.expected) << c.name;
}

TYPED_TEST(GridScalarSurface, PredicatesAndPartialConversions) {
  using S = TypeParam;
  EXPECT_EQ(S(minValue).magnitude(), std::uint64_t{1} << 63);
  EXPECT_EQ(S(-5).magnitude(), 5u);

  EXPECT_TRUE(S(0).isMultipleOf(0));
  EXPECT_FALSE(S(5).isMultipleOf(0));
  EXPECT_TRUE(S(minValue).isMultipleOf(-1));
  EXPECT_TRUE(S(-12).isMultipleOf(4));
  EXPECT_FALSE(S(-12).isMultipleOf(5));

  EXPECT_EQ(S::exactly(std::numeric_limits<std::uint64_t>::max()), std::nullopt);
  EXPECT_EQ(S::exactly(std::uint64_t{3}), S(3));
  EXPECT_EQ(S::exactly(2.5), std::nullopt);
  EXPECT_EQ(S::exactly(-0.0), S(0));
  EXPECT_EQ(S::exactly(-4.0), S(-4));
  EXPECT_EQ(S::exactly(std::nan("")), std::nullopt);
  EXPECT_EQ(S::exactly(0x1p63), std::nullopt);
  EXPECT_TRUE(S::isSigned);
}

TYPED_TEST(GridScalarSurface, OrderEqualityAndHashFollowTheValue) {
  using S = TypeParam;
  const std::vector<S> ascending = {S(minValue), S(-1), S(0), S(1), S(maxValue)};
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i] < ascending[j], i < j);
      EXPECT_EQ(ascending[i] == ascending[j], i == j);
    }
  }
  EXPECT_EQ(std::hash<S>{}(S(17)), std::hash<S>{}(S(17)));
  std::unordered_set<S> set = {S(1), S(1), S(2)};
  EXPECT_EQ(set.size(), 2u);
}

TYPED_TEST(GridScalarSurface, DescriptionIsThePlainDecimalNumber) {
  using S = TypeParam;
  EXPECT_EQ(S(-3).description(), "-3");
  EXPECT_EQ(S(0).description(), "0");
  EXPECT_EQ(S(minValue).description(), "-9223372036854775808");
  EXPECT_EQ(toolwerk::debugText(S(42)), "42");
}

TYPED_TEST(GridScalarSurface, RangesCountThroughUnitByUnit) {
  using S = TypeParam;
  std::vector<std::int64_t> counted;
  for (S s : std::views::iota(S(-1), S(3))) counted.push_back(s.value);
  EXPECT_EQ(counted, (std::vector<std::int64_t>{-1, 0, 1, 2}));
}

using GridScalarSurfaceDeathTest = GridScalarSurface<GridScalar>;

TEST(GridScalarSurfaceDeathTest, FaultsStopWithTheirMessage) {
  struct Case {
    std::string name;
    std::function<void()> fault;
    std::string message;
  };
  const GridScalar min = minValue;
  const GridScalar max = maxValue;
  const std::vector<Case> cases = {
      {"sum", [&] { (void)(max + 1); }, "Arithmetic overflow"},
      {"difference", [&] { (void)(min - 1); }, "Arithmetic overflow"},
      {"product", [&] { (void)(max * 2); }, "Arithmetic overflow"},
      {"+=", [&] { GridScalar s = max; s += 1; }, "Arithmetic overflow"},
      {"negation", [&] { (void)(-min); }, "Arithmetic overflow"},
      {"negate in place", [&] { GridScalar s = min; s.negate(); }, "Arithmetic overflow"},
      {"abs", [&] { (void)abs(min); }, "Arithmetic overflow"},
      {"division by zero", [&] { (void)(GridScalar(1) / 0); }, "Division by zero"},
      {"division overflow", [&] { (void)(min / -1); }, "Division results in an overflow"},
      {"remainder by zero", [&] { (void)(GridScalar(1) % 0); }, "Division by zero in remainder operation"},
      {"remainder overflow", [&] { (void)(min % -1); }, "Division results in an overflow in remainder operation"},
      {"quotientAndRemainder", [&] { (void)GridScalar(3).quotientAndRemainder(0); }, "Division by zero"},
      {"distance", [&] { (void)min.distanceTo(max); }, "Arithmetic overflow"},
      {"advanced by step", [&] { (void)max.advancedBy(std::int64_t{1}); }, "Arithmetic overflow"},
      {"increment", [&] { GridScalar s = max; ++s; }, "Arithmetic overflow"},
      {"integer that does not fit", [&] { (void)GridScalar(std::numeric_limits<std::uint64_t>::max()); },
       "Not enough bits to represent the passed value"},
      {"NaN", [&] { (void)GridScalar(std::nan("")); },
       "double value cannot be converted to std::int64_t because it is outside the representable range"},
      {"infinity", [&] { (void)GridScalar(-std::numeric_limits<float>::infinity()); },
       "float value cannot be converted to std::int64_t because it is outside the representable range"},
      {"2^63", [&] { (void)GridScalar(0x1p63); }, "double value cannot be converted"},
      {"doubling to half units", [&] { (void)SubGridScalar(GridScalar(maxValue / 2 + 1)); }, "Arithmetic overflow"},
  };
  for (const auto& c : cases) EXPECT_DEATH(c.fault(), "Fatal error: " + c.message) << c.name;
}

TYPED_TEST(GridScalarSurface, RecordIsThePlainInteger) {
  using S = TypeParam;
  using records::Record;
  EXPECT_EQ(S(4).makeRecord(), Record::int_(4));
  EXPECT_EQ(records::makeRecord(S(minValue)), Record::int_(minValue));
  EXPECT_EQ(S::fromRecord(Record::int_(-7)), S(-7));
  EXPECT_EQ(decodingErrorOf([] { return S::fromRecord(Record::double_(4.0)); }),
            records::RecordDecodingError::typeMismatch(records::RecordType::int_, records::RecordType::double_));
  EXPECT_EQ(decodingErrorOf([] { return S::fromRecord(Record::string("4")); }),
            records::RecordDecodingError::typeMismatch(records::RecordType::int_, records::RecordType::string));
}

// ---- Units ----

TEST(GridScalarUnits, NumberKeepingConversionsChangeOnlyTheUnit) {
  EXPECT_EQ(GridScalar(5).halved(), SubGridScalar(5));
  EXPECT_EQ(SubGridScalar::halving(GridScalar(5)), SubGridScalar(5));
  EXPECT_EQ(SubGridScalar(7).doubled(), GridScalar(7));
  EXPECT_EQ(GridScalar::doubling(SubGridScalar(7)), GridScalar(7));
  EXPECT_EQ(GridScalar(minValue).halved(), SubGridScalar(minValue));
}

TEST(GridScalarUnits, LengthKeepingConversionDoublesTheNumber) {
  EXPECT_EQ(SubGridScalar(GridScalar(5)), SubGridScalar(10));
  EXPECT_EQ(SubGridScalar(GridScalar(-3)), SubGridScalar(-6));
  EXPECT_EQ(SubGridScalar(GridScalar(maxValue / 2)), SubGridScalar(maxValue - 1));
}

TEST(GridScalarUnits, TypesStayDistinct) {
  static_assert(!std::is_convertible_v<GridScalar, SubGridScalar>);
  static_assert(!std::is_convertible_v<SubGridScalar, GridScalar>);
  static_assert(!std::is_convertible_v<std::uint64_t, GridScalar>);
  static_assert(std::is_convertible_v<int, GridScalar>);
  static_assert(!std::is_constructible_v<GridScalar, bool>);
  static_assert(!std::is_convertible_v<char, GridScalar>);
  static_assert(sizeof(GridScalar) == sizeof(std::int64_t));
  static_assert(std::is_trivially_copyable_v<SubGridScalar>);
}

}  // namespace
}  // namespace plexa_model
