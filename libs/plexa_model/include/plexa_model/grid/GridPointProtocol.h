#pragma once

#include <concepts>
#include <initializer_list>
#include <ranges>
#include <string>
#include <utility>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridScalarPair.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "records/values/Record.h"
#include "plexa_model/grid/GridVectorProtocol.h"

namespace plexa_model {

// A position (x, y) in one unit; x grows to the right, y downwards.
template <class Derived, GridScalarProtocol Scalar>
struct GridPointBase {
  using ScalarType = Scalar;

  Scalar x;
  Scalar y;

  constexpr GridPointBase() = default;
  constexpr GridPointBase(Scalar x, Scalar y) : x(x), y(y) {}

  static constexpr Derived zero() { return Derived(); }
  constexpr bool isZero() const { return x == 0 && y == 0; }

  // From (axis, coordinate) entries; a missing axis counts as 0.
  template <std::ranges::input_range Coordinates>
  static constexpr Derived fromCoordinates(const Coordinates& coordinates) {
    Derived point;
    for (const auto& [axis, coordinate] : coordinates) point.setCoordinate(coordinate, axis);
    return point;
  }
  static constexpr Derived fromCoordinates(std::initializer_list<std::pair<GridAxis, Scalar>> coordinates) {
    return fromCoordinates<std::initializer_list<std::pair<GridAxis, Scalar>>>(coordinates);
  }

  constexpr Scalar coordinate(GridAxis axis) const { return axis == GridAxis::xAxis ? x : y; }
  constexpr void setCoordinate(Scalar coordinate, GridAxis axis) { (axis == GridAxis::xAxis ? x : y) = coordinate; }
  constexpr Derived withCoordinate(Scalar coordinate, GridAxis axis) const {
    Derived point = self();
    point.setCoordinate(coordinate, axis);
    return point;
  }
  constexpr Derived withX(Scalar newX) const { return Derived(newX, y); }
  constexpr Derived withY(Scalar newY) const { return Derived(x, newY); }

  // `up` decreases y.
  constexpr Derived offsetting(Scalar distance, GridDirection direction) const {
    switch (direction) {
      case GridDirection::up: return Derived(x, y - distance);
      case GridDirection::right: return Derived(x + distance, y);
      case GridDirection::down: return Derived(x, y + distance);
      case GridDirection::left: return Derived(x - distance, y);
    }
    return self();
  }

  // The neighbouring point: one unit of this point's own type.
  constexpr Derived adjacent(GridDirection direction) const { return offsetting(1, direction); }

  template <GridVectorProtocol Vector>
    requires std::same_as<typename Vector::ScalarType, Scalar>
  friend constexpr Derived operator+(const Derived& point, const Vector& vector) {
    return Derived(point.x + vector.dx, point.y + vector.dy);
  }
  template <GridVectorProtocol Vector>
    requires std::same_as<typename Vector::ScalarType, Scalar>
  friend constexpr Derived operator-(const Derived& point, const Vector& vector) {
    return Derived(point.x - vector.dx, point.y - vector.dy);
  }
  template <GridVectorProtocol Vector>
    requires std::same_as<typename Vector::ScalarType, Scalar>
  constexpr Derived& operator+=(const Vector& vector) {
    return self() = self() + vector;
  }
  template <GridVectorProtocol Vector>
    requires std::same_as<typename Vector::ScalarType, Scalar>
  constexpr Derived& operator-=(const Vector& vector) {
    return self() = self() - vector;
  }

  friend constexpr Derived operator+(const Derived& a, const Derived& b) { return Derived(a.x + b.x, a.y + b.y); }
  friend constexpr Derived operator-(const Derived& a, const Derived& b) { return Derived(a.x - b.x, a.y - b.y); }
  constexpr Derived& operator+=(const Derived& other) { return self() = self() + other; }
  constexpr Derived& operator-=(const Derived& other) { return self() = self() - other; }

  friend constexpr bool operator==(const Derived& a, const Derived& b) { return a.x == b.x && a.y == b.y; }

  std::string debugDescription() const { return gridpair::debugText(x, y); }

  records::Record makeRecord() const { return {{"x", x}, {"y", y}}; }
  // Reads "x" before "y", so the first key that fails is the one reported.
  static Derived fromRecord(const records::Record& record) {
    Scalar xValue = record.decode<Scalar>("x");
    Scalar yValue = record.decode<Scalar>("y");
    return Derived(xValue, yValue);
  }

 private:
  constexpr Derived& self() { return static_cast<Derived&>(*this); }
  constexpr const Derived& self() const { return static_cast<const Derived&>(*this); }
};

template <class T>
concept GridPointProtocol = std::derived_from<T, GridPointBase<T, typename T::ScalarType>>;

template <GridPointProtocol T>
struct GridPointHash {
  std::size_t operator()(const T& point) const noexcept { return gridpair::hash(point.x.value, point.y.value); }
};

}  // namespace plexa_model
