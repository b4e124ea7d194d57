#include "plexa_core/canvas/DashedOutline.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"

namespace plexa_core {

namespace {

// Beyond this many periods on one edge, floats no longer tell neighbouring dash positions apart.
constexpr float dashedOutlineMaxPeriodCount = 16777216.0f;

// How the dashes of one edge are spread: the whole periods (dash and gap) that fit between the
// halves of the corner dashes, and the gap stretched so that they fill the edge exactly.
struct DashedOutlineEdgeSpacing {
  std::int64_t periodCount = 0;
  float stretchedGap = 0;
};

// Absent when the edge has too many periods to count. The periods are counted before anything
// is divided by their number, so an edge shorter than one period never divides by zero.
std::optional<DashedOutlineEdgeSpacing> dashedOutlineEdgeSpacing(float edgeLength,
                                                                 const DashedOutlinePattern::Configuration& c) {
  const float spanned = edgeLength - (2 * c.dashCornerFactor - 1) * c.dashLength;
  const float period = c.dashLength + c.gapLength;
  const float periods = std::floor(spanned / period);
  if (!(periods >= 1)) return DashedOutlineEdgeSpacing{0, c.gapLength};
  if (!(periods <= dashedOutlineMaxPeriodCount)) return std::nullopt;
  const auto count = static_cast<std::int64_t>(periods);
  const float extraGap = std::fmod(spanned, period) / static_cast<float>(count);
  return DashedOutlineEdgeSpacing{count, c.gapLength + extraGap};
}

void appendDashedOutlineDash(std::vector<vellox::Rect>& dashRects, vellox::Orientation orientation, float start,
                             float end, float minCross, float maxCross) {
  if (orientation == vellox::Orientation::horizontal)
    dashRects.push_back(vellox::Rect::fromMinMax(start, minCross, end, maxCross));
  else
    dashRects.push_back(vellox::Rect::fromMinMax(minCross, start, maxCross, end));
}

// A corner dash at each end and the middle dashes between them, from the smaller coordinate
// along the edge to the larger.
void appendDashedOutlineEdgeDashes(std::vector<vellox::Rect>& dashRects, vellox::Orientation orientation,
                                   float edgeLength, float minCross, float maxCross,
                                   const DashedOutlineEdgeSpacing& spacing,
                                   const DashedOutlinePattern::Configuration& c) {
  const float cornerDashLength = c.dashLength * c.dashCornerFactor;
  appendDashedOutlineDash(dashRects, orientation, 0, cornerDashLength, minCross, maxCross);
  const float firstMiddleStart = cornerDashLength + spacing.stretchedGap;
  const float step = c.dashLength + spacing.stretchedGap;
  for (std::int64_t index = 0; index + 1 < spacing.periodCount; ++index) {
    const float start = firstMiddleStart + static_cast<float>(index) * step;
    appendDashedOutlineDash(dashRects, orientation, start, start + c.dashLength, minCross, maxCross);
  }
  appendDashedOutlineDash(dashRects, orientation, edgeLength - cornerDashLength, edgeLength, minCross, maxCross);
}

bool isUsableDashedOutlineConfiguration(const DashedOutlinePattern::Configuration& c) {
  const float period = c.dashLength + c.gapLength;
  return std::isfinite(c.dashLength) && std::isfinite(c.gapLength) && std::isfinite(c.dashThickness) &&
         std::isfinite(c.dashCornerFactor) && std::isfinite(period) && period > 0;
}

std::vector<vellox::Rect> computeDashedOutlineRects(const vellox::Size& size,
                                                    const DashedOutlinePattern::Configuration& c) {
  if (!(std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0)) return {};
  if (!isUsableDashedOutlineConfiguration(c)) return {};
  const std::optional<DashedOutlineEdgeSpacing> horizontal = dashedOutlineEdgeSpacing(size.width, c);
  const std::optional<DashedOutlineEdgeSpacing> vertical = dashedOutlineEdgeSpacing(size.height, c);
  if (!horizontal || !vertical) return {};

  const vellox::Rect rect(size);
  std::vector<vellox::Rect> dashRects;
  dashRects.reserve(static_cast<std::size_t>(2 * (horizontal->periodCount + 1) + 2 * (vertical->periodCount + 1)));
  for (const vellox::RectEdge edge :
       vellox::allRectEdges(vellox::RectEdge::top, vellox::RotationDirection::clockwise)) {
    const vellox::Orientation orientation = vellox::orientation(edge);
    const DashedOutlineEdgeSpacing& spacing = orientation == vellox::Orientation::horizontal ? *horizontal : *vertical;
    float minCross = 0;
    float maxCross = 0;
    switch (edge) {
      case vellox::RectEdge::top: minCross = rect.minY(), maxCross = rect.minY() + c.dashThickness; break;
      case vellox::RectEdge::right: minCross = rect.maxX() - c.dashThickness, maxCross = rect.maxX(); break;
      case vellox::RectEdge::bottom: minCross = rect.maxY() - c.dashThickness, maxCross = rect.maxY(); break;
      case vellox::RectEdge::left: minCross = rect.minX(), maxCross = rect.minX() + c.dashThickness; break;
    }
    appendDashedOutlineEdgeDashes(dashRects, orientation, rect.dimension(orientation), minCross, maxCross, spacing, c);
  }
  return dashRects;
}

vellox::RelativeComponent dashedOutlineBody(const DashedOutlinePattern& pattern, const vellox::Color& color) {
  const vellox::FillStyle fill(color, vellox::defaultFillRule);
  std::vector<std::optional<vellox::AbsoluteComponent>> children;
  children.reserve(pattern.dashRects().size());
  for (const vellox::Rect& dash : pattern.dashRects())
    children.emplace_back(vellox::AbsoluteComponent(
        dash.origin, vellox::rect(dash.size, vellox::defaultShapeFillSpan, fill, std::nullopt)));
  return vellox::composite(pattern.size(), children);
}

}  // namespace

DashedOutlinePattern::DashedOutlinePattern(const vellox::Size& size, const Configuration& configuration)
    : size_(size), dashRects_(computeDashedOutlineRects(size, configuration)) {}

DashedOutlineComponent::DashedOutlineComponent(DashedOutlinePattern pattern, vellox::Color color)
    : CustomComponentOf(dashedOutlineBody(pattern, color)), pattern_(std::move(pattern)), color_(color) {}

}  // namespace plexa_core
