#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace plexa_model {

// One of the two ends of a route.
enum class RouteEnd : std::uint8_t { source, target };

// The direction in which a route is walked.
enum class RouteDirection : std::uint8_t { toTarget, toSource };

constexpr std::string_view toString(RouteEnd end) {
  switch (end) {
    case RouteEnd::source: return "source";
    case RouteEnd::target: return "target";
  }
  return "";
}

constexpr std::string_view toString(RouteDirection direction) {
  switch (direction) {
    case RouteDirection::toTarget: return "toTarget";
    case RouteDirection::toSource: return "toSource";
  }
  return "";
}

constexpr RouteEnd opposite(RouteEnd end) { return end == RouteEnd::source ? RouteEnd::target : RouteEnd::source; }

constexpr RouteDirection opposite(RouteDirection direction) {
  return direction == RouteDirection::toTarget ? RouteDirection::toSource : RouteDirection::toTarget;
}

// The walking direction that leads away from the end.
constexpr RouteDirection outwardsDirection(RouteEnd end) {
  return end == RouteEnd::source ? RouteDirection::toTarget : RouteDirection::toSource;
}

// The walking direction that leads into the end.
constexpr RouteDirection inwardsDirection(RouteEnd end) { return opposite(outwardsDirection(end)); }

// The end that a walk in that direction leaves.
constexpr RouteEnd routeEndForOutwardsDirection(RouteDirection direction) {
  return direction == RouteDirection::toTarget ? RouteEnd::source : RouteEnd::target;
}

// The end that a walk in that direction reaches.
constexpr RouteEnd routeEndForInwardsDirection(RouteDirection direction) {
  return opposite(routeEndForOutwardsDirection(direction));
}

}  // namespace plexa_model
