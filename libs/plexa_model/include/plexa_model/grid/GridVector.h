#pragma once

#include <functional>

#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridVectorProtocol.h"

namespace plexa_model {

struct SubGridVector;

struct GridVector : GridVectorBase<GridVector, GridScalar> {
  using GridVectorBase::GridVectorBase;
  static constexpr std::string_view debugTypeName = "GridVector";

  // Where an inserted element lands relative to the insertion point.
  static const GridVector elementInsertionOffset;
  // How far a paste that follows a recent copy or paste moves from the previous location.
  static const GridVector pasteOffset;

  // The same two numbers read as half units: half as long.
  constexpr SubGridVector halved() const;
  // The same two numbers as the half-unit vector, read as whole units: twice as long.
  static constexpr GridVector doubling(const SubGridVector& vector);
};

inline constexpr GridVector GridVector::elementInsertionOffset{1, 1};
inline constexpr GridVector GridVector::pasteOffset{1, 1};

struct SubGridVector : GridVectorBase<SubGridVector, SubGridScalar> {
  using GridVectorBase::GridVectorBase;
  static constexpr std::string_view debugTypeName = "SubGridVector";

  // The same displacement in half units (both numbers doubled).
  explicit constexpr SubGridVector(const GridVector& vector)
      : GridVectorBase(SubGridScalar(vector.dx), SubGridScalar(vector.dy)) {}

  constexpr GridVector doubled() const { return GridVector(dx.value, dy.value); }
  static constexpr SubGridVector halving(const GridVector& vector) { return SubGridVector(vector.dx.value, vector.dy.value); }
};

constexpr SubGridVector GridVector::halved() const { return SubGridVector::halving(*this); }
constexpr GridVector GridVector::doubling(const SubGridVector& vector) { return vector.doubled(); }

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::GridVector> : plexa_model::GridVectorHash<plexa_model::GridVector> {};
template <>
struct std::hash<plexa_model::SubGridVector> : plexa_model::GridVectorHash<plexa_model::SubGridVector> {};
