#include "plexa_core/canvas/CanvasConvertors.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

float roundedForCanvasToSubGrid(float value, CanvasToSubGridRounding rounding) {
  switch (rounding) {
    case CanvasToSubGridRounding::toNearestOrEven: return std::nearbyint(value);
    case CanvasToSubGridRounding::up: return std::ceil(value);
    case CanvasToSubGridRounding::down: return std::floor(value);
  }
  toolwerk::fatalError__impossibleCase();
}

}  // namespace

CanvasToGridRounding CanvasToGridRounding::toMultipleOf(plexa_model::GridScalar step) {
  // A zero step divides by zero and a negative one flips the rounding: neither is a grid.
  if (step.value <= 0) toolwerk::fatalError("A grid rounding step must be positive.");
  return CanvasToGridRounding(CanvasToGridRoundingToMultiple{step});
}

plexa_model::GridScalar CanvasToGridConvertor::convert(float length) const {
  float g = length / (static_cast<float>(gridSpacing) * zoomFactor);
  return rounding.visit([g](const auto& rule) -> plexa_model::GridScalar {
    using Rule = std::decay_t<decltype(rule)>;
    if constexpr (std::is_same_v<Rule, CanvasToGridRoundingToNearestOrEven>) {
      return plexa_model::GridScalar(std::nearbyint(g));
    } else if constexpr (std::is_same_v<Rule, CanvasToGridRoundingUp>) {
      return plexa_model::GridScalar(std::ceil(g));
    } else if constexpr (std::is_same_v<Rule, CanvasToGridRoundingDown>) {
      return plexa_model::GridScalar(std::floor(g));
    } else {
      // The rounding's constructor refused steps that are not positive.
      float n = std::round(g / static_cast<float>(rule.step.value));
      return plexa_model::GridScalar(n) * rule.step;
    }
  });
}

plexa_model::SubGridScalar CanvasToSubGridConvertor::convert(float length) const {
  float s = length / (static_cast<float>(gridSpacing / 2) * zoomFactor);
  return plexa_model::SubGridScalar(roundedForCanvasToSubGrid(s, rounding));
}

float GridToCanvasConvertor::convert(plexa_model::GridScalar value) const {
  return static_cast<float>(plexa_model::gridarithmetic::multiply(value.value, gridSpacing)) * zoomFactor;
}

vellox::Point GridToCanvasConvertor::convert(const plexa_model::GridPoint& point) const {
  return {convert(point.x), convert(point.y)};
}

vellox::Size GridToCanvasConvertor::convert(const plexa_model::GridSize& size) const {
  return {convert(size.width), convert(size.height)};
}

vellox::Rect GridToCanvasConvertor::convert(const plexa_model::GridRect& rect) const {
  return {convert(rect.origin), convert(rect.size)};
}

vellox::LineSegment GridToCanvasConvertor::convert(const plexa_model::GridSegment& segment) const {
  return {convert(segment.startPoint()), convert(segment.endPoint())};
}

vellox::Path GridToCanvasConvertor::convert(const plexa_model::GridRectilinearPath& path) const {
  std::vector<vellox::Point> points;
  points.reserve(path.points().size());
  for (const plexa_model::GridPoint& point : path.points()) points.push_back(convert(point));
  return vellox::Path::polylineForPoints(points, path.kind() == plexa_model::GridRectilinearPathKind::closed);
}

float SubGridToCanvasConvertor::convert(plexa_model::SubGridScalar value) const {
  return static_cast<float>(plexa_model::gridarithmetic::multiply(value.value, gridSpacing) / 2) * zoomFactor;
}

vellox::Point SubGridToCanvasConvertor::convert(const plexa_model::SubGridPoint& point) const {
  return {convert(point.x), convert(point.y)};
}

vellox::Size SubGridToCanvasConvertor::convert(const plexa_model::SubGridSize& size) const {
  return {convert(size.width), convert(size.height)};
}

vellox::Rect SubGridToCanvasConvertor::convert(const plexa_model::SubGridRect& rect) const {
  return {convert(rect.origin), convert(rect.size)};
}

}  // namespace plexa_core
