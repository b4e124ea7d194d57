#pragma once

#include <array>
#include <string_view>

#include "vellox/geometry/Orientation.h"

namespace vellox {

enum class RectEdge { top, right, bottom, left };

// Not in rotation order.
enum class RectCorner { topLeft, topRight, bottomLeft, bottomRight };

enum class RectEdgeDirection { inwards, outwards };

std::string_view toString(RectEdge edge);
std::string_view toString(RectCorner corner);

struct RectEdgeCorners {
  RectCorner start;
  RectCorner end;
  friend constexpr bool operator==(const RectEdgeCorners&, const RectEdgeCorners&) = default;
};

// All four edges, each once.
constexpr std::array<RectEdge, 4> allRectEdges() {
  return {RectEdge::top, RectEdge::right, RectEdge::bottom, RectEdge::left};
}

constexpr RectEdge next(RectEdge edge, RotationDirection direction) {
  bool cw = direction == RotationDirection::clockwise;
  switch (edge) {
    case RectEdge::top: return cw ? RectEdge::right : RectEdge::left;
    case RectEdge::right: return cw ? RectEdge::bottom : RectEdge::top;
    case RectEdge::bottom: return cw ? RectEdge::left : RectEdge::right;
    case RectEdge::left: return cw ? RectEdge::top : RectEdge::bottom;
  }
  return edge;
}

// The four edges beginning with `start`, walking in the direction.
constexpr std::array<RectEdge, 4> allRectEdges(RectEdge start, RotationDirection direction);

constexpr RectEdge opposite(RectEdge edge) {
  switch (edge) {
    case RectEdge::top: return RectEdge::bottom;
    case RectEdge::right: return RectEdge::left;
    case RectEdge::bottom: return RectEdge::top;
    case RectEdge::left: return RectEdge::right;
  }
  return edge;
}

constexpr Orientation orientation(RectEdge edge) {
  return edge == RectEdge::top || edge == RectEdge::bottom ? Orientation::horizontal : Orientation::vertical;
}

// The edge's end corners in walking order.
constexpr RectEdgeCorners corners(RectEdge edge, RotationDirection direction) {
  RectEdgeCorners clockwise{RectCorner::topLeft, RectCorner::topRight};
  switch (edge) {
    case RectEdge::top: clockwise = {RectCorner::topLeft, RectCorner::topRight}; break;
    case RectEdge::right: clockwise = {RectCorner::topRight, RectCorner::bottomRight}; break;
    case RectEdge::bottom: clockwise = {RectCorner::bottomRight, RectCorner::bottomLeft}; break;
    case RectEdge::left: clockwise = {RectCorner::bottomLeft, RectCorner::topLeft}; break;
  }
  if (direction == RotationDirection::clockwise) return clockwise;
  return {clockwise.end, clockwise.start};
}

constexpr std::array<RectEdge, 2> edgesWithOrientation(Orientation orientation) {
  if (orientation == Orientation::horizontal) return {RectEdge::top, RectEdge::bottom};
  return {RectEdge::right, RectEdge::left};
}

// `up` is the side of increasing coordinate: bottom for horizontal, right for vertical.
constexpr RectEdge edgeWithOrientation(Orientation orientation, AxisDirection axisDirection) {
  bool up = axisDirection == AxisDirection::up;
  if (orientation == Orientation::horizontal) return up ? RectEdge::bottom : RectEdge::top;
  return up ? RectEdge::right : RectEdge::left;
}

constexpr std::array<RectCorner, 4> allRectCorners() {
  return {RectCorner::topLeft, RectCorner::topRight, RectCorner::bottomLeft, RectCorner::bottomRight};
}

constexpr RectCorner next(RectCorner corner, RotationDirection direction) {
  bool cw = direction == RotationDirection::clockwise;
  switch (corner) {
    case RectCorner::topLeft: return cw ? RectCorner::topRight : RectCorner::bottomLeft;
    case RectCorner::topRight: return cw ? RectCorner::bottomRight : RectCorner::topLeft;
    case RectCorner::bottomRight: return cw ? RectCorner::bottomLeft : RectCorner::topRight;
    case RectCorner::bottomLeft: return cw ? RectCorner::topLeft : RectCorner::bottomRight;
  }
  return corner;
}

namespace detail {
// Edges and corners both come round to their start after four steps.
template <class E>
constexpr std::array<E, 4> walkFrom(E start, RotationDirection direction) {
  std::array<E, 4> result{start, start, start, start};
  for (std::size_t i = 1; i < result.size(); ++i) result[i] = next(result[i - 1], direction);
  return result;
}
}  // namespace detail

constexpr std::array<RectEdge, 4> allRectEdges(RectEdge start, RotationDirection direction) {
  return detail::walkFrom(start, direction);
}

// The four corners beginning with `start`, walking in the direction.
constexpr std::array<RectCorner, 4> allRectCorners(RectCorner start, RotationDirection direction) {
  return detail::walkFrom(start, direction);
}

// The edge that leaves the corner in the direction.
constexpr RectEdge adjacentEdge(RectCorner corner, RotationDirection direction) {
  bool cw = direction == RotationDirection::clockwise;
  switch (corner) {
    case RectCorner::topLeft: return cw ? RectEdge::top : RectEdge::left;
    case RectCorner::topRight: return cw ? RectEdge::right : RectEdge::top;
    case RectCorner::bottomRight: return cw ? RectEdge::bottom : RectEdge::right;
    case RectCorner::bottomLeft: return cw ? RectEdge::left : RectEdge::bottom;
  }
  return RectEdge::top;
}

}  // namespace vellox
