#pragma once

#include <cstdint>
#include <string_view>

namespace plexa_model {

enum class GridAxis : std::uint8_t { xAxis, yAxis };

// Horizontal things run along the x axis.
enum class GridOrientation : std::uint8_t { horizontal, vertical };

constexpr std::string_view toString(GridAxis axis) {
  switch (axis) {
    case GridAxis::xAxis: return "xAxis";
    case GridAxis::yAxis: return "yAxis";
  }
  return "";
}

constexpr std::string_view toString(GridOrientation orientation) {
  switch (orientation) {
    case GridOrientation::horizontal: return "horizontal";
    case GridOrientation::vertical: return "vertical";
  }
  return "";
}

constexpr GridAxis perpendicular(GridAxis axis) {
  return axis == GridAxis::xAxis ? GridAxis::yAxis : GridAxis::xAxis;
}

constexpr GridOrientation perpendicular(GridOrientation orientation) {
  return orientation == GridOrientation::horizontal ? GridOrientation::vertical : GridOrientation::horizontal;
}

constexpr GridOrientation parallelOrientation(GridAxis axis) {
  return axis == GridAxis::xAxis ? GridOrientation::horizontal : GridOrientation::vertical;
}

constexpr GridOrientation perpendicularOrientation(GridAxis axis) { return perpendicular(parallelOrientation(axis)); }

constexpr GridAxis parallelAxis(GridOrientation orientation) {
  return orientation == GridOrientation::horizontal ? GridAxis::xAxis : GridAxis::yAxis;
}

constexpr GridAxis perpendicularAxis(GridOrientation orientation) { return perpendicular(parallelAxis(orientation)); }

}  // namespace plexa_model
