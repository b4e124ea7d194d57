#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRotationDirection.h"
#include "plexa_model/grid/GridTransformAtomicFunctions.h"
#include "plexa_model/grid/GridVector.h"

namespace plexa_model {

// The elementary steps of a transform. Rotations and flips keep the grid origin fixed.
struct GridTransformTranslateStep {
  GridVector delta;

  GridPoint transformPoint(const GridPoint& point) const { return point + delta; }
  // A whole-unit delta moves a half-unit point by twice its numbers.
  SubGridPoint transformSubPoint(const SubGridPoint& point) const { return point + delta; }
  GridDirection transformDirection(GridDirection direction) const { return direction; }
  GridTransformTranslateStep inversed() const { return {delta.negated()}; }
  std::string debugDescription() const;
};

// A quarter turn about the origin; clockwise with y growing downwards turns (1, 0) into (0, 1).
struct GridTransformRotateStep {
  GridRotationDirection rotationDirection;

  GridPoint transformPoint(const GridPoint& point) const { return rotate(point); }
  SubGridPoint transformSubPoint(const SubGridPoint& point) const { return rotate(point); }
  GridDirection transformDirection(GridDirection direction) const { return rotated(direction, rotationDirection); }
  GridTransformRotateStep inversed() const { return {opposite(rotationDirection)}; }
  std::string debugDescription() const;

 private:
  template <class Point>
  Point rotate(const Point& point) const {
    return rotationDirection == GridRotationDirection::clockwise ? Point(-point.y, point.x) : Point(point.y, -point.x);
  }
};

// A mirror image across an axis: the line y = 0 for `xAxis`, the line x = 0 for `yAxis`.
struct GridTransformFlipStep {
  GridAxis axis;

  GridPoint transformPoint(const GridPoint& point) const { return flip(point); }
  SubGridPoint transformSubPoint(const SubGridPoint& point) const { return flip(point); }
  GridDirection transformDirection(GridDirection direction) const {
    // Only the directions across the axis change.
    return orientation(direction) == parallelOrientation(axis) ? direction : opposite(direction);
  }
  GridTransformFlipStep inversed() const { return *this; }
  std::string debugDescription() const;

 private:
  template <class Point>
  Point flip(const Point& point) const {
    return axis == GridAxis::xAxis ? Point(point.x, -point.y) : Point(-point.x, point.y);
  }
};

using GridTransformStep = std::variant<GridTransformTranslateStep, GridTransformRotateStep, GridTransformFlipStep>;

// An ordered list of translations, quarter turns and flips, applied first to last. Every
// transform starts from `identity()`.
class GridTransform {
 public:
  // The transform with no steps.
  static const GridTransform& identity();

  // A new transform with one more step, applied after the existing ones.
  GridTransform translated(const GridVector& by) const;
  GridTransform flipped(GridAxis over) const;
  GridTransform rotated(GridRotationDirection rotation) const;

  // The same, appending the step in place.
  void translate(const GridVector& by);
  void flip(GridAxis over);
  void rotate(GridRotationDirection rotation);

  // Undoes this transform: the steps in reverse order, each inversed.
  GridTransform inverse() const;

  GridTransformAtomicFunctions atomicFunctions() const;

  template <GridTransformable T>
  T apply(const T& value) const {
    return applyAtomicFunctions(value, atomicFunctions());
  }

  // The steps' texts in order, as a list.
  std::string debugDescription() const;

 private:
  GridTransform() = default;
  std::vector<GridTransformStep> steps_;
};

// ---- Moving any transformable value ----

template <GridTransformable T>
T transformed(const T& value, const GridTransform& transform) {
  return transform.apply(value);
}

template <GridTransformable T>
T translated(const T& value, const GridVector& by) {
  return GridTransform::identity().translated(by).apply(value);
}

template <GridTransformable T>
T flipped(const T& value, GridAxis over) {
  return GridTransform::identity().flipped(over).apply(value);
}

template <GridTransformable T>
T rotated(const T& value, GridRotationDirection rotation) {
  return GridTransform::identity().rotated(rotation).apply(value);
}

}  // namespace plexa_model
