#pragma once

#include <functional>

#include "plexa_model/grid/GridAxisDirection.h"
#include "plexa_model/grid/GridPointProtocol.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridVector.h"

namespace plexa_model {

struct GridTransformAtomicFunctions;
struct SubGridPoint;

// How a half-unit point is placed on the whole grid: how an odd x and an odd y are rounded.
struct GridPointRoundingRule {
  GridAxisDirection horizontalDirection;
  GridAxisDirection verticalDirection;

  // Both coordinates towards smaller values (left and up).
  static const GridPointRoundingRule default_;
};

inline constexpr GridPointRoundingRule GridPointRoundingRule::default_{GridAxisDirection::down,
                                                                        GridAxisDirection::down};

struct GridPoint : GridPointBase<GridPoint, GridScalar> {
  using GridPointBase::GridPointBase;
  static constexpr std::string_view debugTypeName = "GridPoint";

  // Places a half-unit point on the grid; even numbers are halved exactly.
  constexpr GridPoint(const SubGridPoint& point, GridPointRoundingRule rule);

  GridPoint atomicallyTransformed(const GridTransformAtomicFunctions& functions) const;
};

struct SubGridPoint : GridPointBase<SubGridPoint, SubGridScalar> {
  using GridPointBase::GridPointBase;
  static constexpr std::string_view debugTypeName = "SubGridPoint";

  // The same position in half units (both numbers doubled).
  explicit constexpr SubGridPoint(const GridPoint& point) : GridPointBase(SubGridScalar(point.x), SubGridScalar(point.y)) {}

  // A whole-unit vector moves a half-unit point by twice its numbers.
  friend constexpr SubGridPoint operator+(const SubGridPoint& point, const GridVector& vector) {
    return point + SubGridVector(vector);
  }
  friend constexpr SubGridPoint operator-(const SubGridPoint& point, const GridVector& vector) {
    return point - SubGridVector(vector);
  }
  constexpr SubGridPoint& operator+=(const GridVector& vector) { return *this = *this + vector; }
  constexpr SubGridPoint& operator-=(const GridVector& vector) { return *this = *this - vector; }
  using GridPointBase::operator+=;
  using GridPointBase::operator-=;
};

constexpr GridPoint::GridPoint(const SubGridPoint& point, GridPointRoundingRule rule)
    : GridPointBase(GridScalar(point.x, rule.horizontalDirection), GridScalar(point.y, rule.verticalDirection)) {}

}  // namespace plexa_model

template <>
struct std::hash<plexa_model::GridPoint> : plexa_model::GridPointHash<plexa_model::GridPoint> {};
template <>
struct std::hash<plexa_model::SubGridPoint> : plexa_model::GridPointHash<plexa_model::SubGridPoint> {};
