#pragma once

#include <functional>

#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSizeProtocol.h"

namespace plexa_model {

struct SubGridSize;

struct GridSize : GridSizeBase<GridSize, GridScalar> {
  using GridSizeBase::GridSizeBase;
  static constexpr std::string_view debugTypeName = "GridSize";

  // The same two numbers read as half units: half as large.
  constexpr SubGridSize halved() const;
  // The same two numbers as the half-unit size, read as whole units: twice as large.
  static constexpr GridSize doubling(const SubGridSize& size);
};

struct SubGridSize : GridSizeBase<SubGridSize, SubGridScalar> {
  using GridSizeBase::GridSizeBase;
  static constexpr std::string_view debugTypeName = "SubGridSize";

  // The same extent in half units (both numbers doubled).
  explicit constexpr SubGridSize(const GridSize& size)
      : GridSizeBase(SubGridScalar(size.width), SubGridScalar(size.height)) {}

  constexpr GridSize doubled() const { return GridSize(width.value, height.value); }
  static constexpr SubGridSize halving(const GridSize& size) { return SubGridSize(size.width.value, size.height.value); }
};

constexpr SubGridSize GridSize::halved() const { return SubGridSize::halving(*this); }
constexpr GridSize GridSize::doubling(const SubGridSize& size) { return size.doubled(); }

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::GridSize> : plexa_model::GridSizeHash<plexa_model::GridSize> {};
template <>
struct std::hash<plexa_model::SubGridSize> : plexa_model::GridSizeHash<plexa_model::SubGridSize> {};
