#pragma once

#include <concepts>
#include <string>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridScalarPair.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "records/values/Record.h"
#include "plexa_model/grid/GridSizeProtocol.h"

namespace plexa_model {

// A displacement (dx, dy) in one unit.
template <class Derived, GridScalarProtocol Scalar>
struct GridVectorBase {
  using ScalarType = Scalar;

  Scalar dx;
  Scalar dy;

  constexpr GridVectorBase() = default;
  constexpr GridVectorBase(Scalar dx, Scalar dy) : dx(dx), dy(dy) {}

  static constexpr Derived zero() { return Derived(); }
  constexpr bool isZero() const { return dx == 0 && dy == 0; }

  // The vector from point1 to point2 (points of any type of this unit).
  template <class Point>
    requires std::same_as<typename Point::ScalarType, Scalar> && requires(const Point& p) { p.x, p.y; }
  static constexpr Derived fromPoints(const Point& point1, const Point& point2) {
    return Derived(point2.x - point1.x, point2.y - point1.y);
  }

  template <GridSizeProtocol Size>
    requires std::same_as<typename Size::ScalarType, Scalar>
  static constexpr Derived fromSize(const Size& size) {
    return Derived(size.width, size.height);
  }

  // One unit in the direction; y grows downwards, so `up` is (0, -1).
  static constexpr Derived unit(GridDirection direction) {
    switch (direction) {
      case GridDirection::up: return Derived(0, -1);
      case GridDirection::right: return Derived(1, 0);
      case GridDirection::down: return Derived(0, 1);
      case GridDirection::left: return Derived(-1, 0);
    }
    return Derived();
  }

  constexpr Derived withDx(Scalar newDx) const { return Derived(newDx, dy); }
  constexpr Derived withDy(Scalar newDy) const { return Derived(dx, newDy); }

  constexpr Derived negated() const { return Derived(-dx, -dy); }
  constexpr void negate() { self() = negated(); }

  friend constexpr Derived operator+(const Derived& a, const Derived& b) { return Derived(a.dx + b.dx, a.dy + b.dy); }
  friend constexpr Derived operator-(const Derived& a, const Derived& b) { return Derived(a.dx - b.dx, a.dy - b.dy); }
  friend constexpr Derived operator*(const Derived& vector, Scalar factor) {
    return Derived(vector.dx * factor, vector.dy * factor);
  }
  friend constexpr Derived operator*(Scalar factor, const Derived& vector) { return vector * factor; }
  constexpr Derived& operator+=(const Derived& other) { return self() = self() + other; }
  constexpr Derived& operator-=(const Derived& other) { return self() = self() - other; }
  constexpr Derived& operator*=(Scalar factor) { return self() = self() * factor; }

  friend constexpr bool operator==(const Derived& a, const Derived& b) { return a.dx == b.dx && a.dy == b.dy; }

  std::string debugDescription() const { return gridpair::debugText(dx, dy); }

  records::Record makeRecord() const { return {{"dx", dx}, {"dy", dy}}; }
  // Reads "dx" before "dy", so the first key that fails is the one reported.
  static Derived fromRecord(const records::Record& record) {
    Scalar dxValue = record.decode<Scalar>("dx");
    Scalar dyValue = record.decode<Scalar>("dy");
    return Derived(dxValue, dyValue);
  }

 private:
  constexpr Derived& self() { return static_cast<Derived&>(*this); }
};

template <class T>
concept GridVectorProtocol = std::derived_from<T, GridVectorBase<T, typename T::ScalarType>>;

template <GridVectorProtocol T>
struct GridVectorHash {
  std::size_t operator()(const T& vector) const noexcept { return gridpair::hash(vector.dx.value, vector.dy.value); }
};

}  // namespace plexa_model
