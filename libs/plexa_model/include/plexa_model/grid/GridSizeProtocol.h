#pragma once

#include <concepts>
#include <string>

#include "plexa_model/grid/GridScalarPair.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "records/values/Record.h"

namespace plexa_model {

// An extent (width, height) in one unit; not constrained to be non-negative.
template <class Derived, GridScalarProtocol Scalar>
struct GridSizeBase {
  using ScalarType = Scalar;

  Scalar width;
  Scalar height;

  constexpr GridSizeBase() = default;
  constexpr GridSizeBase(Scalar width, Scalar height) : width(width), height(height) {}

  static constexpr Derived zero() { return Derived(); }
  constexpr bool isZero() const { return width == 0 && height == 0; }

  constexpr Derived withWidth(Scalar newWidth) const { return Derived(newWidth, height); }
  constexpr Derived withHeight(Scalar newHeight) const { return Derived(width, newHeight); }

  friend constexpr Derived operator+(const Derived& a, const Derived& b) {
    return Derived(a.width + b.width, a.height + b.height);
  }
  friend constexpr Derived operator-(const Derived& a, const Derived& b) {
    return Derived(a.width - b.width, a.height - b.height);
  }
  friend constexpr Derived operator*(const Derived& size, Scalar factor) {
    return Derived(size.width * factor, size.height * factor);
  }
  friend constexpr Derived operator*(Scalar factor, const Derived& size) { return size * factor; }
  // Truncating, like the scalar division.
  friend constexpr Derived operator/(const Derived& size, Scalar divisor) {
    return Derived(size.width / divisor, size.height / divisor);
  }
  constexpr Derived& operator+=(const Derived& other) { return self() = self() + other; }
  constexpr Derived& operator-=(const Derived& other) { return self() = self() - other; }
  constexpr Derived& operator*=(Scalar factor) { return self() = self() * factor; }
  constexpr Derived& operator/=(Scalar divisor) { return self() = self() / divisor; }

  friend constexpr bool operator==(const Derived& a, const Derived& b) {
    return a.width == b.width && a.height == b.height;
  }

  std::string debugDescription() const { return gridpair::debugText(width, height); }

  records::Record makeRecord() const { return {{"width", width}, {"height", height}}; }
  // Reads "width" before "height", so the first key that fails is the one reported.
  static Derived fromRecord(const records::Record& record) {
    Scalar widthValue = record.decode<Scalar>("width");
    Scalar heightValue = record.decode<Scalar>("height");
    return Derived(widthValue, heightValue);
  }

 private:
  constexpr Derived& self() { return static_cast<Derived&>(*this); }
};

template <class T>
concept GridSizeProtocol = std::derived_from<T, GridSizeBase<T, typename T::ScalarType>>;

template <GridSizeProtocol T>
struct GridSizeHash {
  std::size_t operator()(const T& size) const noexcept { return gridpair::hash(size.width.value, size.height.value); }
};

}  // namespace plexa_model
