#pragma once

#include <functional>
#include <optional>
#include <ranges>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridScalarProtocol.h"

namespace plexa_model {

struct SubGridScalar;

// A coordinate or a length in whole grid units.
struct GridScalar : GridScalarBase<GridScalar> {
  using GridScalarBase::GridScalarBase;

  // The whole-unit coordinate for a half-unit number: odd numbers go to the ceiling (`up`) or
  // the floor (`down`).
  constexpr GridScalar(SubGridScalar subGridScalar, GridAxisDirection roundedInDirection);

  // The same number read as half units (so half the length).
  constexpr SubGridScalar halved() const;
  // The same number as the half-unit value read in whole units (twice the length).
  static constexpr GridScalar doubling(SubGridScalar subGridScalar);
};

// A coordinate or a length in half grid units: n stands for n / 2 whole units.
struct SubGridScalar : GridScalarBase<SubGridScalar> {
  using GridScalarBase::GridScalarBase;

  // The same length in half units: 2 × g.
  explicit constexpr SubGridScalar(GridScalar gridScalar) : GridScalarBase(gridarithmetic::multiply(gridScalar.value, 2)) {}

  // The same number read as whole units (so twice the length).
  constexpr GridScalar doubled() const { return GridScalar(value); }
  // The same number as the whole-unit value read in half units (half the length).
  static constexpr SubGridScalar halving(GridScalar gridScalar) { return SubGridScalar(gridScalar.value); }
};

constexpr GridScalar::GridScalar(SubGridScalar subGridScalar, GridAxisDirection roundedInDirection)
    : GridScalar(subGridScalar.doubled().divided(2, roundedInDirection)) {}

constexpr SubGridScalar GridScalar::halved() const { return SubGridScalar(value); }
constexpr GridScalar GridScalar::doubling(SubGridScalar subGridScalar) { return GridScalar(subGridScalar.value); }

// The outermost coordinate of a collection in a direction: the largest for `up`, the smallest
// for `down`; none for an empty collection.
template <std::ranges::input_range R>
  requires std::same_as<std::ranges::range_value_t<R>, GridScalar>
constexpr std::optional<GridScalar> outerCoordinate(R&& coordinates, GridAxisDirection in) {
  std::optional<GridScalar> outer;
  for (GridScalar coordinate : coordinates) {
    if (!outer || (in == GridAxisDirection::up ? *outer < coordinate : coordinate < *outer)) outer = coordinate;
  }
  return outer;
}

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::GridScalar> : plexa_model::GridScalarHash<plexa_model::GridScalar> {};
template <>
struct std::hash<plexa_model::SubGridScalar> : plexa_model::GridScalarHash<plexa_model::SubGridScalar> {};
