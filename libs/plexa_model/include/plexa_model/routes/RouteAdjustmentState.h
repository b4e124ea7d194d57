#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plexa_model {

// Whether a route still has the shape construction gave it or was reshaped by hand. The raw
// values are stored in documents.
enum class RouteAdjustmentState : std::uint8_t { default_, adjusted };

constexpr std::string_view toString(RouteAdjustmentState state) {
  switch (state) {
    case RouteAdjustmentState::default_: return "default";
    case RouteAdjustmentState::adjusted: return "adjusted";
  }
  return "";
}

constexpr std::int64_t rawValue(RouteAdjustmentState state) { return static_cast<std::int64_t>(state); }

constexpr std::optional<RouteAdjustmentState> routeAdjustmentStateFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 1) return std::nullopt;
  return static_cast<RouteAdjustmentState>(rawValue);
}

// Stored as the integer record of the raw value.
constexpr std::int64_t recordEnumCaseCount(RouteAdjustmentState) { return 2; }

}  // namespace plexa_model
