#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <optional>
#include <string>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridLineProtocol.h"
#include "plexa_model/grid/GridSegmentsIntersection.h"
#include "plexa_model/grid/GridVectorProtocol.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

// A directed stretch of a grid line from `startCoordinate` to `endCoordinate`, both measured
// along the line. The start may lie beyond the end, and both may be equal (length 0).
template <class Derived, GridLineProtocol Line, GridVectorProtocol Vector>
  requires std::same_as<typename Vector::ScalarType, typename Line::ScalarType>
struct GridSegmentBase {
  using ScalarType = typename Line::ScalarType;
  using PointType = typename Line::PointType;
  using VectorType = Vector;
  using LineType = Line;

  LineType line;
  ScalarType startCoordinate;
  ScalarType endCoordinate;

  constexpr GridSegmentBase() = default;
  constexpr GridSegmentBase(const LineType& line, ScalarType startCoordinate, ScalarType endCoordinate)
      : line(line), startCoordinate(startCoordinate), endCoordinate(endCoordinate) {}

  // The segment between two points on one horizontal or vertical line; none for equal points or
  // points that share neither coordinate.
  static constexpr std::optional<Derived> fromPoints(const PointType& startPoint, const PointType& endPoint) {
    std::optional<LineType> through = LineType::fromPoints(startPoint, endPoint);
    if (!through) return std::nullopt;
    return fromProjection(*through, startPoint, endPoint);
  }

  static constexpr Derived horizontal(ScalarType startX, ScalarType endX, ScalarType y) {
    return Derived(LineType(y, GridOrientation::horizontal), startX, endX);
  }

  static constexpr Derived vertical(ScalarType x, ScalarType startY, ScalarType endY) {
    return Derived(LineType(x, GridOrientation::vertical), startY, endY);
  }

  // The segment on the line between the projections of two points, which need not lie on it.
  static constexpr Derived fromProjection(const LineType& projectionLine, const PointType& startPoint,
                                          const PointType& endPoint) {
    GridAxis axis = projectionLine.lineAxis();
    return Derived(projectionLine, startPoint.coordinate(axis), endPoint.coordinate(axis));
  }

  constexpr PointType startPoint() const { return line.pointAtCoordinate(startCoordinate); }
  constexpr PointType endPoint() const { return line.pointAtCoordinate(endCoordinate); }

  constexpr GridOrientation orientation() const { return line.orientation; }

  // A segment of length 0 counts as running left or up.
  constexpr GridDirection direction() const { return gridDirection(orientation(), axisDirection()); }
  constexpr GridAxisDirection axisDirection() const {
    return startCoordinate < endCoordinate ? GridAxisDirection::up : GridAxisDirection::down;
  }

  constexpr ScalarType length() const { return abs(endCoordinate - startCoordinate); }

  constexpr ScalarType minCoordinate() const { return std::min(startCoordinate, endCoordinate); }
  constexpr ScalarType maxCoordinate() const { return std::max(startCoordinate, endCoordinate); }
  constexpr PointType minPoint() const { return line.pointAtCoordinate(minCoordinate()); }
  constexpr PointType maxPoint() const { return line.pointAtCoordinate(maxCoordinate()); }

  constexpr ScalarType outerCoordinate(GridAxisDirection inAxisDirection) const {
    return inAxisDirection == GridAxisDirection::up ? maxCoordinate() : minCoordinate();
  }
  constexpr PointType outerPoint(GridAxisDirection inAxisDirection) const {
    return line.pointAtCoordinate(outerCoordinate(inAxisDirection));
  }
  // The start point, then the end point.
  constexpr std::array<PointType, 2> outerPoints() const { return {startPoint(), endPoint()}; }

  // Both ends included.
  constexpr bool containsCoordinate(ScalarType coordinate) const {
    return minCoordinate() <= coordinate && coordinate <= maxCoordinate();
  }
  constexpr bool containsPoint(const PointType& point) const {
    return line.containsPoint(point) && containsCoordinate(point.coordinate(line.lineAxis()));
  }

  // The point that many units from the start towards the end, the length clamped to the segment.
  constexpr PointType locatePointAtLength(ScalarType length) const {
    ScalarType clamped = std::clamp(length, ScalarType(0), this->length());
    return startPoint() + VectorType::unit(direction()) * clamped;
  }

  constexpr Derived inversed() const { return Derived(line, endCoordinate, startCoordinate); }

  constexpr GridSegmentsIntersection<Derived> intersect(const Derived& other) const {
    using Result = GridSegmentsIntersection<Derived>;
    return line.intersect(other.line).visit([&](const auto& lines) -> Result {
      using Lines = std::decay_t<decltype(lines)>;
      if constexpr (std::same_as<Lines, typename GridLinesIntersection<LineType>::Point>) {
        bool shared = containsPoint(lines.point) && other.containsPoint(lines.point);
        return shared ? Result::point(lines.point) : Result::none();
      } else if constexpr (std::same_as<Lines, typename GridLinesIntersection<LineType>::None>) {
        return Result::none();
      } else {
        if (other.minCoordinate() > maxCoordinate() || minCoordinate() > other.maxCoordinate()) return Result::none();
        ScalarType low = std::max(minCoordinate(), other.minCoordinate());
        ScalarType high = std::min(maxCoordinate(), other.maxCoordinate());
        if (low == high) return Result::point(line.pointAtCoordinate(low));
        return Result::segment(Derived(line, low, high));
      }
    });
  }

  constexpr bool intersects(const Derived& other) const {
    return !intersect(other).template is<typename GridSegmentsIntersection<Derived>::None>();
  }

  friend constexpr bool operator==(const Derived& a, const Derived& b) {
    return a.line == b.line && a.startCoordinate == b.startCoordinate && a.endCoordinate == b.endCoordinate;
  }

  std::string debugDescription() const {
    return toolwerk::DebugDescriptionBuilder()
        .addLabelComponentTypeIdentifierFor(self())
        .addBodyComponent("start", startPoint())
        .addBodyComponent("end", endPoint())
        .build();
  }

 private:
  constexpr const Derived& self() const { return static_cast<const Derived&>(*this); }
};

template <class T>
concept GridSegmentProtocol =
    std::derived_from<T, GridSegmentBase<T, typename T::LineType, typename T::VectorType>>;

}  // namespace plexa_model
