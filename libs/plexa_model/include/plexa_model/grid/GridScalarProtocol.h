#pragma once

// The integer behaviour shared by the whole-unit and the half-unit grid scalar. It is written
// once here and mixed into both types, so that the two stay distinct (whole and half units never
// mix without a named conversion) while behaving identically.
//
// Every arithmetic fault (a result outside the 64-bit signed range, a zero divisor, a conversion
// that does not fit) stops the program: grid arithmetic never wraps or saturates.

#include <array>
#include <bit>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "plexa_model/grid/GridAxisDirection.h"
#include "records/values/Record.h"

namespace plexa_model {

namespace gridarithmetic {

// Kept out of line so the checked operations stay a bare integer operation plus one branch.
[[noreturn]] void stopOnOverflow();
[[noreturn]] void stopOnDivisionByZero();
[[noreturn]] void stopOnDivisionOverflow();
[[noreturn]] void stopOnRemainderByZero();
[[noreturn]] void stopOnRemainderOverflow();
[[noreturn]] void stopOnIntegerConversion();
[[noreturn]] void stopOnFloatingPointConversion(std::string_view floatingPointTypeName);

inline constexpr std::int64_t minValue = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t maxValue = std::numeric_limits<std::int64_t>::max();

constexpr std::int64_t add(std::int64_t a, std::int64_t b) {
  std::int64_t result;
  if (__builtin_add_overflow(a, b, &result)) [[unlikely]]
    stopOnOverflow();
  return result;
}

constexpr std::int64_t subtract(std::int64_t a, std::int64_t b) {
  std::int64_t result;
  if (__builtin_sub_overflow(a, b, &result)) [[unlikely]]
    stopOnOverflow();
  return result;
}

constexpr std::int64_t multiply(std::int64_t a, std::int64_t b) {
  std::int64_t result;
  if (__builtin_mul_overflow(a, b, &result)) [[unlikely]]
    stopOnOverflow();
  return result;
}

constexpr std::int64_t negate(std::int64_t a) { return subtract(0, a); }

constexpr std::int64_t divide(std::int64_t a, std::int64_t b) {
  if (b == 0) [[unlikely]]
    stopOnDivisionByZero();
  if (a == minValue && b == -1) [[unlikely]]
    stopOnDivisionOverflow();
  return a / b;
}

constexpr std::int64_t remainder(std::int64_t a, std::int64_t b) {
  if (b == 0) [[unlikely]]
    stopOnRemainderByZero();
  if (a == minValue && b == -1) [[unlikely]]
    stopOnRemainderOverflow();
  return a % b;
}

// The integer types a scalar converts from: not Booleans and not characters.
template <class I>
concept Integer = std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char> && !std::same_as<I, wchar_t> &&
                  !std::same_as<I, char8_t> && !std::same_as<I, char16_t> && !std::same_as<I, char32_t>;

template <Integer I>
constexpr std::int64_t checkedInteger(I source) {
  if (!std::in_range<std::int64_t>(source)) [[unlikely]]
    stopOnIntegerConversion();
  return static_cast<std::int64_t>(source);
}

template <std::floating_point F>
constexpr std::string_view floatingPointTypeName() {
  if constexpr (std::same_as<F, float>)
    return "float";
  else if constexpr (std::same_as<F, double>)
    return "double";
  else
    return "long double";
}

// Whether the value truncated toward zero fits in 64 signed bits. No floating-point type in use
// can represent a value strictly between -2^63 - 1 and -2^63, so the lower bound is exact.
template <std::floating_point F>
constexpr bool truncationFits(F source) {
  return source >= static_cast<F>(-0x1p63) && source < static_cast<F>(0x1p63);
}

template <Integer I>
constexpr std::int64_t clampedShiftAmount(I amount) {
  if (std::cmp_less(amount, -64)) return -64;
  if (std::cmp_greater(amount, 64)) return 64;
  return static_cast<std::int64_t>(amount);
}

// Shift left by an amount in -64...64: a negative amount shifts right with sign fill, and
// shifting every bit out gives 0 (left) or the sign fill (right).
constexpr std::int64_t shiftLeft(std::int64_t value, std::int64_t amount) {
  if (amount >= 64) return 0;
  if (amount >= 0) return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) << amount);
  if (amount > -64) return value >> -amount;
  return value < 0 ? -1 : 0;
}

}  // namespace gridarithmetic

template <class Derived>
struct GridScalarBase {
  using Stride = std::int64_t;
  using Magnitude = std::uint64_t;
  using IntegerLiteralType = std::int64_t;
  // Lets ranges of scalars be counted through unit by unit (std::views::iota).
  using difference_type = std::int64_t;

  struct QuotientAndRemainder {
    Derived quotient;
    Derived remainder;
    constexpr bool operator==(const QuotientAndRemainder&) const = default;
  };

  static constexpr int bitWidth = 64;
  static constexpr bool isSigned = true;

  std::int64_t value = 0;

  constexpr GridScalarBase() = default;

  // Signed integers of at most 64 bits convert implicitly (the role of an integer literal).
  template <gridarithmetic::Integer I>
    requires std::signed_integral<I> && (sizeof(I) <= sizeof(std::int64_t))
  constexpr GridScalarBase(I value) : value(value) {}

  // Any other integer: the same number, stopping when it does not fit.
  template <gridarithmetic::Integer I>
    requires(!std::signed_integral<I> || sizeof(I) > sizeof(std::int64_t))
  explicit constexpr GridScalarBase(I source) : value(gridarithmetic::checkedInteger(source)) {}

  // Truncated toward zero; NaN, infinities and values out of range stop the program.
  template <std::floating_point F>
  explicit constexpr GridScalarBase(F source) {
    if (!gridarithmetic::truncationFits(source)) [[unlikely]]
      gridarithmetic::stopOnFloatingPointConversion(gridarithmetic::floatingPointTypeName<F>());
    value = static_cast<std::int64_t>(source);
  }

  // ---- Conversions that do not stop ----

  template <gridarithmetic::Integer I>
  static constexpr std::optional<Derived> exactly(I source) {
    if (!std::in_range<std::int64_t>(source)) return std::nullopt;
    return Derived(static_cast<std::int64_t>(source));
  }

  template <std::floating_point F>
  static constexpr std::optional<Derived> exactly(F source) {
    if (!gridarithmetic::truncationFits(source)) return std::nullopt;
    auto truncated = static_cast<std::int64_t>(source);
    if (static_cast<F>(truncated) != source) return std::nullopt;
    return Derived(truncated);
  }

  // The low 64 bits of the source's two's-complement pattern.
  template <gridarithmetic::Integer I>
  static constexpr Derived truncatingIfNeeded(I source) {
    return Derived(static_cast<std::int64_t>(source));
  }

  template <gridarithmetic::Integer I>
  static constexpr Derived clamping(I source) {
    if (std::cmp_less(source, gridarithmetic::minValue)) return Derived(gridarithmetic::minValue);
    if (std::cmp_greater(source, gridarithmetic::maxValue)) return Derived(gridarithmetic::maxValue);
    return Derived(static_cast<std::int64_t>(source));
  }

  // ---- Arithmetic ----

  friend constexpr Derived operator+(Derived a, Derived b) { return Derived(gridarithmetic::add(a.value, b.value)); }
  friend constexpr Derived operator-(Derived a, Derived b) {
    return Derived(gridarithmetic::subtract(a.value, b.value));
  }
  friend constexpr Derived operator*(Derived a, Derived b) {
    return Derived(gridarithmetic::multiply(a.value, b.value));
  }
  // Truncates toward zero.
  friend constexpr Derived operator/(Derived a, Derived b) { return Derived(gridarithmetic::divide(a.value, b.value)); }
  // Carries the sign of the dividend.
  friend constexpr Derived operator%(Derived a, Derived b) {
    return Derived(gridarithmetic::remainder(a.value, b.value));
  }
  friend constexpr Derived operator-(Derived a) { return Derived(gridarithmetic::negate(a.value)); }

  constexpr Derived& operator+=(Derived other) { return assign(gridarithmetic::add(value, other.value)); }
  constexpr Derived& operator-=(Derived other) { return assign(gridarithmetic::subtract(value, other.value)); }
  constexpr Derived& operator*=(Derived other) { return assign(gridarithmetic::multiply(value, other.value)); }
  constexpr Derived& operator/=(Derived other) { return assign(gridarithmetic::divide(value, other.value)); }
  constexpr Derived& operator%=(Derived other) { return assign(gridarithmetic::remainder(value, other.value)); }
  constexpr void negate() { value = gridarithmetic::negate(value); }

  constexpr Derived& operator++() { return assign(gridarithmetic::add(value, 1)); }
  constexpr Derived& operator--() { return assign(gridarithmetic::subtract(value, 1)); }
  constexpr Derived operator++(int) {
    Derived old = self();
    ++*this;
    return old;
  }
  constexpr Derived operator--(int) {
    Derived old = self();
    --*this;
    return old;
  }

  constexpr QuotientAndRemainder quotientAndRemainder(Derived divisor) const {
    return {self() / divisor, self() % divisor};
  }

  // 2^63 for the smallest value, which has no positive counterpart.
  constexpr std::uint64_t magnitude() const {
    return value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  }

  friend constexpr Derived abs(Derived a) { return a.value < 0 ? -a : a; }

  constexpr Derived signum() const { return Derived((value > 0) - (value < 0)); }

  // Compares magnitudes, so the smallest value is a multiple of -1 without stopping.
  constexpr bool isMultipleOf(Derived other) const {
    if (other.value == 0) return value == 0;
    return magnitude() % other.magnitude() == 0;
  }

  // ---- Bits of the 64-bit two's-complement pattern ----

  friend constexpr Derived operator~(Derived a) { return Derived(~a.value); }
  friend constexpr Derived operator&(Derived a, Derived b) { return Derived(a.value & b.value); }
  friend constexpr Derived operator|(Derived a, Derived b) { return Derived(a.value | b.value); }
  friend constexpr Derived operator^(Derived a, Derived b) { return Derived(a.value ^ b.value); }
  constexpr Derived& operator&=(Derived other) { return assign(value & other.value); }
  constexpr Derived& operator|=(Derived other) { return assign(value | other.value); }
  constexpr Derived& operator^=(Derived other) { return assign(value ^ other.value); }

  // Shift amounts of any integer type; shifts never stop the program.
  template <gridarithmetic::Integer I>
  constexpr Derived& operator<<=(I amount) {
    return assign(gridarithmetic::shiftLeft(value, gridarithmetic::clampedShiftAmount(amount)));
  }
  template <gridarithmetic::Integer I>
  constexpr Derived& operator>>=(I amount) {
    return assign(gridarithmetic::shiftLeft(value, -gridarithmetic::clampedShiftAmount(amount)));
  }
  template <gridarithmetic::Integer I>
  friend constexpr Derived operator<<(Derived a, I amount) {
    return a <<= amount;
  }
  template <gridarithmetic::Integer I>
  friend constexpr Derived operator>>(Derived a, I amount) {
    return a >>= amount;
  }

  constexpr std::array<std::uint64_t, 1> words() const { return {static_cast<std::uint64_t>(value)}; }
  constexpr int trailingZeroBitCount() const { return std::countr_zero(static_cast<std::uint64_t>(value)); }

  // ---- Order ----

  friend constexpr bool operator==(Derived a, Derived b) { return a.value == b.value; }
  friend constexpr auto operator<=>(Derived a, Derived b) { return a.value <=> b.value; }

  // ---- Striding ----

  constexpr std::int64_t distanceTo(Derived other) const { return gridarithmetic::subtract(other.value, value); }
  constexpr Derived advancedBy(std::int64_t step) const { return Derived(gridarithmetic::add(value, step)); }

  // ---- Directional stepping and rounding ----

  // `up` adds the distance, `down` subtracts it.
  constexpr Derived advancedBy(Derived distance, GridAxisDirection in) const {
    std::int64_t step = in == GridAxisDirection::up ? distance.value : gridarithmetic::negate(distance.value);
    return Derived(gridarithmetic::add(value, step));
  }

  constexpr Derived adjacent(GridAxisDirection in) const { return advancedBy(Derived(1), in); }

  // The exact quotient rounded to a whole number: the ceiling for `up`, the floor for `down`.
  constexpr Derived divided(Derived by, GridAxisDirection rounded) const {
    Derived quotient = self() / by;
    std::int64_t remainder = value - quotient.value * by.value;
    if (remainder == 0) return quotient;
    // The truncated quotient is the floor when the remainder has the divisor's sign.
    bool quotientIsFloor = (remainder < 0) == (by.value < 0);
    if (rounded == GridAxisDirection::down) return quotientIsFloor ? quotient : quotient.adjacent(rounded);
    return quotientIsFloor ? quotient.adjacent(rounded) : quotient;
  }

  // ---- Text and record form ----

  std::string description() const { return std::to_string(value); }

  // A plain integer record, also inside larger records (a point's x, a rectangle's width).
  records::Record makeRecord() const { return records::Record::int_(value); }
  // Throws RecordDecodingError for any record that is not an integer.
  static Derived fromRecord(const records::Record& record) { return Derived(record.intValue()); }

 private:
  constexpr Derived& self() { return static_cast<Derived&>(*this); }
  constexpr const Derived& self() const { return static_cast<const Derived&>(*this); }
  constexpr Derived& assign(std::int64_t newValue) {
    value = newValue;
    return self();
  }
};

// What the two grid scalars share: made from a 64-bit integer and giving it back, with the whole
// integer surface above.
template <class S>
concept GridScalarProtocol = std::derived_from<S, GridScalarBase<S>> && std::constructible_from<S, std::int64_t> &&
                             requires(const S& scalar) {
                               { scalar.value } -> std::convertible_to<std::int64_t>;
                             };

template <GridScalarProtocol S>
struct GridScalarHash {
  std::size_t operator()(S scalar) const noexcept { return std::hash<std::int64_t>{}(scalar.value); }
};

}  // namespace plexa_model
