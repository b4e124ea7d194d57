#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace plexa_model {

// How the element at a route's source stacks against the element at its target: `same` when
// both ends are on one element. The raw values are stored in documents.
enum class RouteSourceTargetOrdering : std::uint8_t { same, sourceBelowTarget, sourceAboveTarget };

constexpr std::string_view toString(RouteSourceTargetOrdering ordering) {
  switch (ordering) {
    case RouteSourceTargetOrdering::same: return "same";
    case RouteSourceTargetOrdering::sourceBelowTarget: return "sourceBelowTarget";
    case RouteSourceTargetOrdering::sourceAboveTarget: return "sourceAboveTarget";
  }
  return "";
}

constexpr std::int64_t rawValue(RouteSourceTargetOrdering ordering) { return static_cast<std::int64_t>(ordering); }

constexpr std::optional<RouteSourceTargetOrdering> routeSourceTargetOrderingFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 2) return std::nullopt;
  return static_cast<RouteSourceTargetOrdering>(rawValue);
}

// The ordering seen from the other end.
constexpr RouteSourceTargetOrdering flipped(RouteSourceTargetOrdering ordering) {
  switch (ordering) {
    case RouteSourceTargetOrdering::same: return RouteSourceTargetOrdering::same;
    case RouteSourceTargetOrdering::sourceBelowTarget: return RouteSourceTargetOrdering::sourceAboveTarget;
    case RouteSourceTargetOrdering::sourceAboveTarget: return RouteSourceTargetOrdering::sourceBelowTarget;
  }
  return ordering;
}

// Stored as the integer record of the raw value.
constexpr std::int64_t recordEnumCaseCount(RouteSourceTargetOrdering) { return 3; }

}  // namespace plexa_model
