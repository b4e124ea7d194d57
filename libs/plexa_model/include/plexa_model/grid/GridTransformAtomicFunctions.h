#pragma once

#include <functional>
#include <utility>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridPoint.h"

namespace plexa_model {

// A transform turned into three plain functions that describe one mapping: a whole-unit point and
// the half-unit point at the same place land at the same place, and a direction maps as the
// segments of that direction do. Transformable values apply these to every grid value they hold.
struct GridTransformAtomicFunctions {
  std::function<GridPoint(const GridPoint&)> transformPoint;
  std::function<SubGridPoint(const SubGridPoint&)> transformSubPoint;
  std::function<GridDirection(GridDirection)> transformDirection;
};

// A value that a grid transform can move: it provides `atomicallyTransformed(functions)` as a
// member, or as a free function beside it for enumerations.
template <class T>
concept GridTransformable = requires(const T& value, const GridTransformAtomicFunctions& functions) {
  { value.atomicallyTransformed(functions) } -> std::same_as<T>;
} || requires(const T& value, const GridTransformAtomicFunctions& functions) {
  { atomicallyTransformed(value, functions) } -> std::same_as<T>;
};

template <GridTransformable T>
T applyAtomicFunctions(const T& value, const GridTransformAtomicFunctions& functions) {
  if constexpr (requires { value.atomicallyTransformed(functions); })
    return value.atomicallyTransformed(functions);
  else
    return atomicallyTransformed(value, functions);
}

}  // namespace plexa_model
