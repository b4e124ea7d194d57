#pragma once

// What the whole-unit and the half-unit rectangle share, written once and mixed into both.
// A rectangle is closed: its border belongs to it, and a width or height of 0 is a valid,
// degenerate rectangle. Every sum and difference is the overflow-checked scalar arithmetic.

#include <algorithm>
#include <concepts>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridRectEdge.h"
#include "plexa_model/grid/GridRectEdgeSector.h"
#include "plexa_model/grid/GridRectSegmentIntersection.h"
#include "toolwerk/BoundedRange.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

inline constexpr std::string_view gridRectNegativeSizeMessage = "A rectangle cannot have a negative width or height.";

// `Types` names ScalarType, PointType, SizeType, VectorType, LineType and SegmentType.
template <class Derived, class Types>
struct GridRectBase {
  using ScalarType = typename Types::ScalarType;
  using PointType = typename Types::PointType;
  using SizeType = typename Types::SizeType;
  using VectorType = typename Types::VectorType;
  using LineType = typename Types::LineType;
  using SegmentType = typename Types::SegmentType;
  using SegmentIntersection = GridRectSegmentIntersection<SegmentType>;

  // Top-left corner (smallest x and y); the size extends it rightwards and downwards.
  PointType origin;
  SizeType size;

  // A negative width or height is a programming error: no constructor makes one, so every
  // range, stripe and union built from a rectangle is well formed.
  constexpr GridRectBase() = default;
  constexpr GridRectBase(PointType origin, SizeType size) : origin(origin), size(nonNegative(size)) {}
  constexpr GridRectBase(ScalarType x, ScalarType y, ScalarType width, ScalarType height)
      : GridRectBase(PointType(x, y), SizeType(width, height)) {}
  // At the zero point.
  explicit constexpr GridRectBase(SizeType size) : size(nonNegative(size)) {}

  static constexpr Derived zero() { return Derived(); }

  // The arguments are taken as they are, not reordered: a maximum below its minimum stops.
  static constexpr Derived fromMinMax(ScalarType minX, ScalarType minY, ScalarType maxX, ScalarType maxY) {
    return Derived(minX, minY, maxX - minX, maxY - minY);
  }

  // The smallest rectangle holding both points.
  static constexpr Derived containing(const PointType& point1, const PointType& point2) {
    return fromMinMax(std::min(point1.x, point2.x), std::min(point1.y, point2.y), std::max(point1.x, point2.x),
                      std::max(point1.y, point2.y));
  }

  // The smallest rectangle holding every point; none for no points.
  template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, const PointType&>
  static constexpr std::optional<Derived> containing(R&& points) {
    auto it = std::ranges::begin(points);
    auto end = std::ranges::end(points);
    if (it == end) return std::nullopt;
    const PointType& first = *it;
    ScalarType minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (++it; it != end; ++it) {
      const PointType& point = *it;
      minX = std::min(minX, point.x);
      maxX = std::max(maxX, point.x);
      minY = std::min(minY, point.y);
      maxY = std::max(maxY, point.y);
    }
    return fromMinMax(minX, minY, maxX, maxY);
  }

  // The union of every rectangle; none for no rectangles.
  template <std::ranges::input_range R>
    requires std::convertible_to<std::ranges::range_reference_t<R>, const Derived&>
  static constexpr std::optional<Derived> formingUnionOf(R&& rects) {
    auto it = std::ranges::begin(rects);
    auto end = std::ranges::end(rects);
    if (it == end) return std::nullopt;
    Derived result = *it;
    for (++it; it != end; ++it) result.formUnion(*it);
    return result;
  }

  // ---- Extents ----

  constexpr ScalarType x() const { return origin.x; }
  constexpr ScalarType y() const { return origin.y; }
  constexpr ScalarType width() const { return size.width; }
  constexpr ScalarType height() const { return size.height; }
  // Moving the origin keeps the size; changing the size keeps the origin. The setters store what
  // they are given.
  constexpr void setX(ScalarType value) { origin.x = value; }
  constexpr void setY(ScalarType value) { origin.y = value; }
  constexpr void setWidth(ScalarType value) { size.width = value; }
  constexpr void setHeight(ScalarType value) { size.height = value; }

  constexpr ScalarType minX() const { return origin.x; }
  constexpr ScalarType minY() const { return origin.y; }
  constexpr ScalarType maxX() const { return origin.x + size.width; }
  constexpr ScalarType maxY() const { return origin.y + size.height; }

  constexpr PointType topLeftCorner() const { return PointType(minX(), minY()); }
  constexpr PointType topRightCorner() const { return PointType(maxX(), minY()); }
  constexpr PointType bottomLeftCorner() const { return PointType(minX(), maxY()); }
  constexpr PointType bottomRightCorner() const { return PointType(maxX(), maxY()); }

  // Stops the program for a negative width or height, which has no closed range.
  toolwerk::ClosedRange<ScalarType> coordinatesRange(GridAxis forAxis) const {
    return forAxis == GridAxis::xAxis ? toolwerk::ClosedRange<ScalarType>(minX(), maxX())
                                      : toolwerk::ClosedRange<ScalarType>(minY(), maxY());
  }
  toolwerk::ClosedRange<ScalarType> coordinatesRange(GridOrientation forOrientation) const {
    return coordinatesRange(parallelAxis(forOrientation));
  }

  // ---- Copies with one part replaced ----

  constexpr Derived withX(ScalarType value) const { return Derived(PointType(value, origin.y), size); }
  constexpr Derived withY(ScalarType value) const { return Derived(PointType(origin.x, value), size); }
  constexpr Derived withWidth(ScalarType value) const { return Derived(origin, SizeType(value, size.height)); }
  constexpr Derived withHeight(ScalarType value) const { return Derived(origin, SizeType(size.width, value)); }
  constexpr Derived withOrigin(PointType value) const { return Derived(value, size); }
  constexpr Derived withSize(SizeType value) const { return Derived(origin, value); }

  // ---- Tests (border included) ----

  constexpr bool containsPoint(const PointType& point) const {
    return minX() <= point.x && point.x <= maxX() && minY() <= point.y && point.y <= maxY();
  }

  bool containsSegment(const SegmentType& segment) const {
    return containsPoint(segment.startPoint()) && containsPoint(segment.endPoint());
  }

  // Sharing only an edge or a corner counts.
  constexpr bool intersects(const Derived& other) const {
    return other.minX() <= maxX() && other.maxX() >= minX() && other.minY() <= maxY() && other.maxY() >= minY();
  }

  bool intersectsSegment(const SegmentType& segment) const {
    return !intersectSegment(segment).template is<typename SegmentIntersection::None>();
  }

  // The part of the segment within the rectangle: each end outside is cut back to the edge it
  // crosses on its way in; a segment that passes beside the rectangle crosses no such edge.
  SegmentIntersection intersectSegment(const SegmentType& segment) const {
    std::optional<PointType> lower = clippedEnd(segment, GridAxisDirection::down);
    std::optional<PointType> upper = clippedEnd(segment, GridAxisDirection::up);
    if (!lower && !upper) return SegmentIntersection::none();
    if (!lower) return SegmentIntersection::point(*upper);
    if (!upper || *lower == *upper) return SegmentIntersection::point(*lower);
    std::optional<SegmentType> stretch = SegmentType::fromPoints(*lower, *upper);
    if (!stretch) toolwerk::fatalError("The lower and upper point have to lie on the same line.");
    return SegmentIntersection::segment(*stretch);
  }

  // ---- Combination ----

  // A rectangle of size (0, 0) still pulls the union out to its origin.
  constexpr Derived union_(const Derived& other) const {
    return fromMinMax(std::min(minX(), other.minX()), std::min(minY(), other.minY()), std::max(maxX(), other.maxX()),
                      std::max(maxY(), other.maxY()));
  }
  constexpr void formUnion(const Derived& other) { self() = union_(other); }

  // Moves every side by d, inwards or outwards; none once the rectangle would turn inside out.
  constexpr std::optional<Derived> insetting(ScalarType by, GridRectEdgeDirection inDirection) const {
    ScalarType d = inDirection == GridRectEdgeDirection::inwards ? by : -by;
    ScalarType newMinX = minX() + d, newMinY = minY() + d;
    ScalarType newMaxX = maxX() - d, newMaxY = maxY() - d;
    if (newMinX > newMaxX || newMinY > newMaxY) return std::nullopt;
    return fromMinMax(newMinX, newMinY, newMaxX, newMaxY);
  }
  // Leaves the rectangle as it is when insetting gives none.
  constexpr void inset(ScalarType by, GridRectEdgeDirection inDirection) {
    if (std::optional<Derived> result = insetting(by, inDirection)) self() = *result;
  }

  // ---- Edges ----

  constexpr ScalarType coordinate(GridRectEdge forEdge) const {
    switch (forEdge) {
      case GridRectEdge::top: return minY();
      case GridRectEdge::right: return maxX();
      case GridRectEdge::bottom: return maxY();
      case GridRectEdge::left: return minX();
    }
    toolwerk::fatalError__impossibleCase();
  }

  LineType line(GridRectEdge forEdge) const { return LineType(coordinate(forEdge), orientation(forEdge)); }

  // The edge as a segment between the coordinates of its two neighbouring edges, running towards
  // larger coordinates for `up`.
  SegmentType segment(GridRectEdge forEdge, GridAxisDirection axisDirection) const {
    bool horizontal = orientation(forEdge) == GridOrientation::horizontal;
    ScalarType lower = horizontal ? minX() : minY();
    ScalarType upper = horizontal ? maxX() : maxY();
    if (upper < lower) std::swap(lower, upper);
    if (axisDirection == GridAxisDirection::down) std::swap(lower, upper);
    return SegmentType(line(forEdge), lower, upper);
  }

  // ---- Sectors cut by the diagonals ----

  // The edges on whose side of the diagonals the point lies: one inside a sector, two on a
  // diagonal, all four where the diagonals cross.
  GridRectEdgeSet edgesForSectors(const PointType& point) const {
    ScalarType w = width(), h = height();
    // Normal of the top-left to bottom-right diagonal: positive on the top-right side.
    ScalarType c1 = h * (point.x - minX()) - w * (point.y - minY());
    // Normal of the top-right to bottom-left diagonal: positive on the top-left side.
    ScalarType c2 = h * (maxX() - point.x) - w * (point.y - minY());
    GridRectEdgeSet first = c1 > 0   ? GridRectEdgeSet{GridRectEdge::top, GridRectEdge::right}
                            : c1 < 0 ? GridRectEdgeSet{GridRectEdge::bottom, GridRectEdge::left}
                                     : GridRectEdgeSet::all();
    GridRectEdgeSet second = c2 > 0   ? GridRectEdgeSet{GridRectEdge::top, GridRectEdge::left}
                             : c2 < 0 ? GridRectEdgeSet{GridRectEdge::right, GridRectEdge::bottom}
                                      : GridRectEdgeSet::all();
    return first.intersection(second);
  }

  GridRectEdge edgeForSector(const PointType& point, const GridRectEdgeSectorResolveOptions& resolveOptions) const {
    std::optional<GridRectEdge> best;
    for (GridRectEdge candidate : edgesForSectors(point))
      if (!best || precedes(candidate, *best, resolveOptions)) best = candidate;
    // The sector set is never empty.
    if (!best) toolwerk::fatalError__unreachableCode();
    return *best;
  }

  // ---- Text ----

  std::string debugDescription() const {
    return "(x=" + std::to_string(x().value) + ", y=" + std::to_string(y().value) +
           ", w=" + std::to_string(width().value) + ", h=" + std::to_string(height().value) + ")";
  }

  friend constexpr bool operator==(const Derived& a, const Derived& b) {
    return a.origin == b.origin && a.size == b.size;
  }

 private:
  constexpr Derived& self() { return static_cast<Derived&>(*this); }

  static constexpr SizeType nonNegative(const SizeType& size) {
    if (size.width < 0 || size.height < 0) [[unlikely]]
      toolwerk::fatalError(gridRectNegativeSizeMessage);
    return size;
  }

  // One end of the segment cut back to the rectangle: its end towards `direction` when the
  // rectangle holds it, otherwise its crossing with the edge facing that end, if any.
  std::optional<PointType> clippedEnd(const SegmentType& segment, GridAxisDirection direction) const {
    PointType end = segment.outerPoint(direction);
    if (containsPoint(end)) return end;
    GridRectEdge facingEdge = segment.orientation() == GridOrientation::horizontal
                                  ? (direction == GridAxisDirection::down ? GridRectEdge::left : GridRectEdge::right)
                                  : (direction == GridAxisDirection::down ? GridRectEdge::top : GridRectEdge::bottom);
    auto crossing = segment.intersect(this->segment(facingEdge, GridAxisDirection::up));
    using Crossing = decltype(crossing);
    if (crossing.template is<typename Crossing::Point>()) return crossing.template as<typename Crossing::Point>().point;
    return std::nullopt;
  }

  // Whether `a` comes before `b` under the options: the preferred orientation first, then the
  // edge on the preferred side.
  bool precedes(GridRectEdge a, GridRectEdge b, const GridRectEdgeSectorResolveOptions& options) const {
    bool aPreferred = orientation(a) == options.edgeOrientation;
    bool bPreferred = orientation(b) == options.edgeOrientation;
    if (aPreferred != bPreferred) return aPreferred;
    if (orientation(a) != orientation(b)) return false;
    return options.axisDirection == GridAxisDirection::up ? coordinate(a) > coordinate(b)
                                                          : coordinate(a) < coordinate(b);
  }
};

template <class T>
concept GridRectProtocol = std::derived_from<T, GridRectBase<T, typename T::Types>>;

}  // namespace plexa_model
