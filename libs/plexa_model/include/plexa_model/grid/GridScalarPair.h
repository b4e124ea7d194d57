#pragma once

// Pieces shared by the points, vectors and sizes: each is a pair of grid scalars of one unit,
// printed as "(first, second)" and hashed over both numbers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "plexa_model/grid/GridScalarProtocol.h"

namespace plexa_model::gridpair {

template <GridScalarProtocol S>
std::string debugText(S first, S second) {
  std::string text = "(";
  text += std::to_string(first.value);
  text += ", ";
  text += std::to_string(second.value);
  text += ')';
  return text;
}

inline std::size_t hash(std::int64_t first, std::int64_t second) noexcept {
  std::size_t seed = std::hash<std::int64_t>{}(first);
  return seed ^ (std::hash<std::int64_t>{}(second) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace plexa_model::gridpair
