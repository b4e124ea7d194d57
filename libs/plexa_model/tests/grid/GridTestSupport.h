#pragma once

// Lets GoogleTest print grid values by their debug text in failure messages.

#include <cstdint>
#include <limits>
#include <ostream>
#include <string_view>
#include <type_traits>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

template <class T>
  requires toolwerk::HasDebugDescription<T> || toolwerk::HasDescription<T> || toolwerk::HasToStringCase<T>
void PrintTo(const T& value, std::ostream* stream) {
  *stream << toolwerk::debugText(value);
}

// Short names the grid tests write their cases with.
namespace gridtest {

inline constexpr auto horizontal = GridOrientation::horizontal;
inline constexpr auto vertical = GridOrientation::vertical;
inline constexpr auto up = GridAxisDirection::up;
inline constexpr auto down = GridAxisDirection::down;
inline constexpr auto inwards = GridRectEdgeDirection::inwards;
inline constexpr auto outwards = GridRectEdgeDirection::outwards;
inline constexpr std::int64_t minValue = std::numeric_limits<std::int64_t>::min();
inline constexpr std::int64_t maxValue = std::numeric_limits<std::int64_t>::max();
inline constexpr GridPointRoundingRule roundDown{GridAxisDirection::down, GridAxisDirection::down};
inline constexpr GridPointRoundingRule roundUp{GridAxisDirection::up, GridAxisDirection::up};

}  // namespace gridtest

}  // namespace plexa_model
