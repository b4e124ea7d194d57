#pragma once

#include <concepts>
#include <optional>
#include <string>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridLinePointPosition.h"
#include "plexa_model/grid/GridLinesIntersection.h"
#include "plexa_model/grid/GridPointProtocol.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

// An infinite horizontal or vertical line of the grid in one unit. `coordinate` is the y of a
// horizontal line and the x of a vertical one.
template <class Derived, GridScalarProtocol Scalar, GridPointProtocol Point>
  requires std::same_as<typename Point::ScalarType, Scalar>
struct GridLineBase {
  using ScalarType = Scalar;
  using PointType = Point;

  ScalarType coordinate;
  GridOrientation orientation = GridOrientation::horizontal;

  constexpr GridLineBase() = default;
  constexpr GridLineBase(ScalarType coordinate, GridOrientation orientation)
      : coordinate(coordinate), orientation(orientation) {}
  // The line whose coordinate is measured on that axis: `xAxis` gives a vertical line.
  constexpr GridLineBase(ScalarType coordinate, GridAxis coordinateAxis)
      : GridLineBase(coordinate, perpendicularOrientation(coordinateAxis)) {}
  // The line of that orientation through the point.
  constexpr GridLineBase(const PointType& point, GridOrientation orientation)
      : GridLineBase(point.coordinate(perpendicularAxis(orientation)), orientation) {}

  // The axis-parallel line through both points; none for one point given twice or for points
  // that share neither coordinate.
  static constexpr std::optional<Derived> fromPoints(const PointType& point1, const PointType& point2) {
    bool sameX = point1.x == point2.x;
    bool sameY = point1.y == point2.y;
    if (sameX == sameY) return std::nullopt;
    return sameX ? Derived(point1.x, GridOrientation::vertical) : Derived(point1.y, GridOrientation::horizontal);
  }

  // The axis the line runs along.
  constexpr GridAxis lineAxis() const { return parallelAxis(orientation); }
  // The axis on which `coordinate` is measured.
  constexpr GridAxis coordinateAxis() const { return perpendicularAxis(orientation); }

  // The point of the line at that position along it.
  constexpr PointType pointAtCoordinate(ScalarType lineCoordinate) const {
    return project(PointType()).withCoordinate(lineCoordinate, lineAxis());
  }

  // The foot of the perpendicular from the point.
  constexpr PointType project(const PointType& point) const { return point.withCoordinate(coordinate, coordinateAxis()); }

  // The parallel line one unit of this line's own type away.
  constexpr Derived adjacent(GridAxisDirection in) const { return Derived(coordinate.adjacent(in), orientation); }

  constexpr GridLinePointPosition position(const PointType& point) const {
    std::optional<GridAxisDirection> side = gridAxisDirection(coordinate, point.coordinate(coordinateAxis()));
    return side ? GridLinePointPosition::inDirection(*side) : GridLinePointPosition::on();
  }

  constexpr bool containsPoint(const PointType& point) const { return point.coordinate(coordinateAxis()) == coordinate; }

  constexpr GridLinesIntersection<Derived> intersect(const Derived& other) const {
    if (orientation == other.orientation)
      return coordinate == other.coordinate ? GridLinesIntersection<Derived>::line(self())
                                            : GridLinesIntersection<Derived>::none();
    PointType crossing;
    crossing.setCoordinate(coordinate, coordinateAxis());
    crossing.setCoordinate(other.coordinate, other.coordinateAxis());
    return GridLinesIntersection<Derived>::point(crossing);
  }

  friend constexpr bool operator==(const Derived& a, const Derived& b) {
    return a.coordinate == b.coordinate && a.orientation == b.orientation;
  }

  std::string debugDescription() const {
    return toolwerk::DebugDescriptionBuilder()
        .addLabelComponentTypeIdentifierFor(self())
        .addBodyComponent("coordinate", coordinate)
        .addBodyComponent("orientation", orientation)
        .build();
  }

 private:
  constexpr const Derived& self() const { return static_cast<const Derived&>(*this); }
};

template <class T>
concept GridLineProtocol =
    std::derived_from<T, GridLineBase<T, typename T::ScalarType, typename T::PointType>>;

}  // namespace plexa_model
