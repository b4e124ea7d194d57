#include "plexa_model/grid/GridTransform.h"

#include <algorithm>
#include <optional>

#include "plexa_model/grid/GridDirectionChange.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

using toolwerk::DebugDescriptionBuilder;

std::string GridTransformTranslateStep::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponent("translate").addBodyComponent("dx", delta.dx).addBodyComponent("dy", delta.dy).build();
}

std::string GridTransformRotateStep::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponent("rotate").addBodyComponent(rotationDirection).build();
}

std::string GridTransformFlipStep::debugDescription() const {
  return DebugDescriptionBuilder().addLabelComponent("flip").addBodyComponent(axis).build();
}

const GridTransform& GridTransform::identity() {
  static const GridTransform transform;
  return transform;
}

GridTransform GridTransform::translated(const GridVector& by) const {
  GridTransform result = *this;
  result.translate(by);
  return result;
}

GridTransform GridTransform::flipped(GridAxis over) const {
  GridTransform result = *this;
  result.flip(over);
  return result;
}

GridTransform GridTransform::rotated(GridRotationDirection rotation) const {
  GridTransform result = *this;
  result.rotate(rotation);
  return result;
}

void GridTransform::translate(const GridVector& by) { steps_.emplace_back(GridTransformTranslateStep{by}); }
void GridTransform::flip(GridAxis over) { steps_.emplace_back(GridTransformFlipStep{over}); }
void GridTransform::rotate(GridRotationDirection rotation) { steps_.emplace_back(GridTransformRotateStep{rotation}); }

GridTransform GridTransform::inverse() const {
  GridTransform result;
  result.steps_.reserve(steps_.size());
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step)
    result.steps_.push_back(std::visit([](const auto& s) -> GridTransformStep { return s.inversed(); }, *step));
  return result;
}

GridTransformAtomicFunctions GridTransform::atomicFunctions() const {
  // Each function keeps its own copy of the steps, so it outlives this transform.
  return {
      [steps = steps_](const GridPoint& point) {
        GridPoint result = point;
        for (const auto& step : steps) result = std::visit([&](const auto& s) { return s.transformPoint(result); }, step);
        return result;
      },
      [steps = steps_](const SubGridPoint& point) {
        SubGridPoint result = point;
        for (const auto& step : steps)
          result = std::visit([&](const auto& s) { return s.transformSubPoint(result); }, step);
        return result;
      },
      [steps = steps_](GridDirection direction) {
        GridDirection result = direction;
        for (const auto& step : steps)
          result = std::visit([&](const auto& s) { return s.transformDirection(result); }, step);
        return result;
      },
  };
}

std::string GridTransform::debugDescription() const {
  std::string text = "[";
  for (std::size_t i = 0; i < steps_.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::visit([](const auto& s) { return s.debugDescription(); }, steps_[i]);
  }
  text += "]";
  return text;
}

// ---- The grid values that transforms move ----

GridPoint GridPoint::atomicallyTransformed(const GridTransformAtomicFunctions& functions) const {
  return functions.transformPoint(*this);
}

GridDirection atomicallyTransformed(GridDirection direction, const GridTransformAtomicFunctions& functions) {
  return functions.transformDirection(direction);
}

GridDirectionChange atomicallyTransformed(GridDirectionChange change, const GridTransformAtomicFunctions& functions) {
  std::optional<GridDirectionChange> result =
      gridDirectionChange(functions.transformDirection(inDirection(change)),
                          functions.transformDirection(outDirection(change)));
  // Quarter turns, flips and translations keep perpendicular directions perpendicular.
  if (!result) toolwerk::fatalError("A grid transform broke a bend into non-perpendicular directions");
  return *result;
}

}  // namespace plexa_model
