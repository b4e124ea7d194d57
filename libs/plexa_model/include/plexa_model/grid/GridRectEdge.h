#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridRotationDirection.h"

namespace plexa_model {

// The four edges of a rectangle; y grows downwards, so `top` lies at the smallest y. The raw
// values are stored in documents (element anchors).
enum class GridRectEdge : std::uint8_t { top, right, bottom, left };

// Which way something at an edge faces: into the rectangle or out of it.
enum class GridRectEdgeDirection : std::uint8_t { inwards, outwards };

constexpr std::string_view toString(GridRectEdge edge) {
  switch (edge) {
    case GridRectEdge::top: return "top";
    case GridRectEdge::right: return "right";
    case GridRectEdge::bottom: return "bottom";
    case GridRectEdge::left: return "left";
  }
  return "";
}

constexpr std::string_view toString(GridRectEdgeDirection direction) {
  switch (direction) {
    case GridRectEdgeDirection::inwards: return "inwards";
    case GridRectEdgeDirection::outwards: return "outwards";
  }
  return "";
}

inline constexpr std::array<GridRectEdge, 4> allGridRectEdges = {GridRectEdge::top, GridRectEdge::right,
                                                                 GridRectEdge::bottom, GridRectEdge::left};

constexpr std::int64_t rawValue(GridRectEdge edge) { return static_cast<std::int64_t>(edge); }

// Stored as the integer record of the raw value.
constexpr std::int64_t recordEnumCaseCount(GridRectEdge) { return 4; }

constexpr std::optional<GridRectEdge> gridRectEdgeFromRawValue(std::int64_t rawValue) {
  if (rawValue < 0 || rawValue > 3) return std::nullopt;
  return static_cast<GridRectEdge>(rawValue);
}

constexpr GridOrientation orientation(GridRectEdge edge) {
  return edge == GridRectEdge::top || edge == GridRectEdge::bottom ? GridOrientation::horizontal
                                                                    : GridOrientation::vertical;
}

// The edges are declared in the order of the directions that leave them.
constexpr GridDirection outwardsDirection(GridRectEdge edge) { return static_cast<GridDirection>(edge); }
constexpr GridDirection inwardsDirection(GridRectEdge edge) { return opposite(outwardsDirection(edge)); }

constexpr GridRectEdge gridRectEdgeForOutwardsDirection(GridDirection direction) {
  return static_cast<GridRectEdge>(direction);
}
constexpr GridRectEdge gridRectEdgeForInwardsDirection(GridDirection direction) {
  return gridRectEdgeForOutwardsDirection(opposite(direction));
}

constexpr GridRectEdge opposite(GridRectEdge edge) {
  return gridRectEdgeForOutwardsDirection(opposite(outwardsDirection(edge)));
}

// The neighbouring edge going round the rectangle in that sense.
constexpr GridRectEdge perpendicular(GridRectEdge edge, GridRotationDirection inDirection) {
  return gridRectEdgeForOutwardsDirection(rotated(outwardsDirection(edge), inDirection));
}

// The edge of that orientation on the side of larger (`up`) or smaller (`down`) coordinates.
constexpr GridRectEdge edgeWithOrientation(GridOrientation orientation, GridAxisDirection inAxisDirection) {
  return gridRectEdgeForOutwardsDirection(gridDirection(perpendicular(orientation), inAxisDirection));
}

constexpr GridDirection direction(GridRectEdge edge, GridRectEdgeDirection forEdgeDirection) {
  return forEdgeDirection == GridRectEdgeDirection::inwards ? inwardsDirection(edge) : outwardsDirection(edge);
}

// The sign of that facing along the axis that crosses the edge.
constexpr GridAxisDirection axisDirection(GridRectEdge edge, GridRectEdgeDirection forEdgeDirection) {
  return axisDirection(direction(edge, forEdgeDirection));
}

// A set of edges, kept as four bits so the sector and edge queries never allocate. It iterates
// in the order top, right, bottom, left.
class GridRectEdgeSet {
 public:
  constexpr GridRectEdgeSet() = default;
  constexpr GridRectEdgeSet(std::initializer_list<GridRectEdge> edges) {
    for (GridRectEdge edge : edges) insert(edge);
  }
  static constexpr GridRectEdgeSet all() { return fromBits(0b1111); }

  constexpr bool contains(GridRectEdge edge) const { return (bits_ & bit(edge)) != 0; }
  constexpr void insert(GridRectEdge edge) { bits_ |= bit(edge); }
  constexpr bool isEmpty() const { return bits_ == 0; }
  constexpr int size() const { return __builtin_popcount(bits_); }

  constexpr GridRectEdgeSet intersection(GridRectEdgeSet other) const { return fromBits(bits_ & other.bits_); }

  constexpr bool operator==(const GridRectEdgeSet&) const = default;

  class Iterator {
   public:
    using value_type = GridRectEdge;
    using difference_type = std::ptrdiff_t;

    constexpr Iterator() = default;
    constexpr GridRectEdge operator*() const { return static_cast<GridRectEdge>(__builtin_ctz(remaining_)); }
    constexpr Iterator& operator++() {
      remaining_ &= remaining_ - 1;
      return *this;
    }
    constexpr Iterator operator++(int) {
      Iterator old = *this;
      ++*this;
      return old;
    }
    constexpr bool operator==(const Iterator&) const = default;

   private:
    friend class GridRectEdgeSet;
    explicit constexpr Iterator(std::uint8_t remaining) : remaining_(remaining) {}
    std::uint8_t remaining_ = 0;
  };

  constexpr Iterator begin() const { return Iterator(bits_); }
  constexpr Iterator end() const { return Iterator(0); }

 private:
  static constexpr std::uint8_t bit(GridRectEdge edge) { return static_cast<std::uint8_t>(1u << rawValue(edge)); }
  static constexpr GridRectEdgeSet fromBits(std::uint8_t bits) {
    GridRectEdgeSet set;
    set.bits_ = bits;
    return set;
  }
  std::uint8_t bits_ = 0;
};

// {top, bottom} for horizontal, {right, left} for vertical.
constexpr GridRectEdgeSet edgesWithOrientation(GridOrientation orientation) {
  return orientation == GridOrientation::horizontal ? GridRectEdgeSet{GridRectEdge::top, GridRectEdge::bottom}
                                                    : GridRectEdgeSet{GridRectEdge::right, GridRectEdge::left};
}

}  // namespace plexa_model
