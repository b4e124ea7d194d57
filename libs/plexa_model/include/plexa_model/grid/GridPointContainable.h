#pragma once

#include <algorithm>
#include <concepts>
#include <ranges>

#include "plexa_model/grid/GridPoint.h"

namespace plexa_model {

// A region of the whole-unit grid with a point-membership test.
template <class T>
concept GridPointContainable = requires(const T& region, const GridPoint& point) {
  { region.containsPoint(point) } -> std::same_as<bool>;
};

// Whether any region contains the point; false for no regions.
template <std::ranges::input_range Regions>
  requires GridPointContainable<std::ranges::range_value_t<Regions>>
constexpr bool anyContains(const Regions& regions, const GridPoint& point) {
  return std::ranges::any_of(regions, [&](const auto& region) { return region.containsPoint(point); });
}

// Whether every region contains the point; true for no regions.
template <std::ranges::input_range Regions>
  requires GridPointContainable<std::ranges::range_value_t<Regions>>
constexpr bool allContains(const Regions& regions, const GridPoint& point) {
  return std::ranges::all_of(regions, [&](const auto& region) { return region.containsPoint(point); });
}

}  // namespace plexa_model
