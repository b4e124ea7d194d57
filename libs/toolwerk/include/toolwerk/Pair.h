#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>

#include "toolwerk/Hasher.h"

namespace toolwerk {

// Two named fields; equal when both are (the second is not compared when the first differs),
// hashable when both are.
template <class First, class Second>
struct Pair {
  First first;
  Second second;

  Pair(First first, Second second) : first(std::move(first)), second(std::move(second)) {}
  explicit Pair(std::tuple<First, Second> tuple)
      : first(std::get<0>(std::move(tuple))), second(std::get<1>(std::move(tuple))) {}

  std::tuple<First, Second> tuple() const { return {first, second}; }

  bool operator==(const Pair&) const
    requires std::equality_comparable<First> && std::equality_comparable<Second>
  = default;
};

}  // namespace toolwerk

template <toolwerk::Hashable First, toolwerk::Hashable Second>
struct std::hash<toolwerk::Pair<First, Second>> {
  std::size_t operator()(const toolwerk::Pair<First, Second>& pair) const {
    return toolwerk::Hasher().combine(pair.first).combine(pair.second).finalize();
  }
};
