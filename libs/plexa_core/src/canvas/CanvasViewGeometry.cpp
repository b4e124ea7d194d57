#include "plexa_core/canvas/CanvasViewGeometry.h"

#include <type_traits>

#include "plexa_model/diagram/Diagram.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Canvas.h"

namespace plexa_core {

namespace {

vellox::Rect rectGrownForViewGeometry(const vellox::Rect& rect, float by) {
  return {rect.origin.x - by, rect.origin.y - by, rect.size.width + 2 * by, rect.size.height + 2 * by};
}

vellox::Rect rectMovedForViewGeometry(const vellox::Rect& rect, const vellox::Vector& by) {
  return {rect.origin.x + by.dx, rect.origin.y + by.dy, rect.size.width, rect.size.height};
}

// A grid value in canvas points: the integer product first, checked, then the zoom.
float canvasValueOfGridValue(std::int64_t value, const CanvasScale& scale) {
  return scale.zoomFactor() * static_cast<float>(plexa_model::gridarithmetic::multiply(value, scale.gridSpacing));
}

}  // namespace

std::string CanvasViewGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("CanvasViewGeometry")
      .addBodyComponent("frameRect", frameRect)
      .addBodyComponent("intrinsicPaddingRect", intrinsicPaddingRect)
      .addBodyComponent("contentPaddingRect", contentPaddingRect)
      .addBodyComponent("contentRect", contentRect)
      .addBodyComponent("boundingRectOrigin", boundingRectOrigin)
      .build();
}

CanvasViewGeometryAlgorithm CanvasViewGeometryAlgorithm::initial(
    const CanvasViewGeometryAlgorithmConfiguration& configuration, const vellox::Rect& boundingRect) {
  CanvasViewGeometryAlgorithmState state{boundingRect, vellox::Size::zero};
  return {configuration, state, computeGeometryWithIntrinsicPadding(configuration, state)};
}

CanvasViewGeometry CanvasViewGeometryAlgorithm::computeGeometryWithIntrinsicPadding(
    const CanvasViewGeometryAlgorithmConfiguration& configuration, const CanvasViewGeometryAlgorithmState& state) {
  const float p = configuration.minContentPadding;
  const float o = configuration.minOverScroll;
  const vellox::Rect& b = state.boundingRect;
  const vellox::Size a(state.scrollRectSize.width + o, state.scrollRectSize.height + o);

  float padW = (a.width - b.size.width) * 0.5f;
  if (!(padW > p)) padW = p;
  float padH = (a.height - b.size.height) * 0.5f;
  if (!(padH > p)) padH = p;

  CanvasViewGeometry geometry;
  geometry.contentRect = vellox::Rect(padW, padH, b.size.width, b.size.height);
  geometry.boundingRectOrigin = vellox::Point(padW - b.origin.x, padH - b.origin.y);
  geometry.contentPaddingRect = rectGrownForViewGeometry(geometry.contentRect, p);
  geometry.frameRect = vellox::Rect(0, 0, b.size.width + 2 * padW, b.size.height + 2 * padH);
  geometry.intrinsicPaddingRect = geometry.frameRect;
  return geometry;
}

CanvasViewGeometry CanvasViewGeometryAlgorithm::computeGeometryWithNonIntrinsicPadding(
    const CanvasViewGeometryAlgorithmConfiguration& configuration, const CanvasViewGeometry& currentGeometry,
    const CanvasViewGeometryAlgorithmState& newState, const vellox::Point& scrollPoint) {
  CanvasViewGeometry g = computeGeometryWithIntrinsicPadding(configuration, newState);
  const vellox::Vector d(currentGeometry.boundingRectOrigin, g.boundingRectOrigin);
  const vellox::Rect visible(scrollPoint.translated(d), newState.scrollRectSize);
  if (g.frameRect.contains(visible)) return g;

  const vellox::Rect u = visible.union_(g.frameRect);
  const vellox::Vector t(-u.origin.x, -u.origin.y);
  g.frameRect = vellox::Rect(vellox::Point::zero, u.size);
  g.intrinsicPaddingRect = rectMovedForViewGeometry(g.intrinsicPaddingRect, t);
  g.contentPaddingRect = rectMovedForViewGeometry(g.contentPaddingRect, t);
  g.contentRect = rectMovedForViewGeometry(g.contentRect, t);
  g.boundingRectOrigin = g.boundingRectOrigin.translated(t);
  return g;
}

vellox::Point CanvasViewGeometryAlgorithm::computeNewScrollPointForNewBoundingRect(
    const CanvasViewGeometry& currentGeometry, const CanvasViewGeometry& newGeometry,
    const CanvasViewGeometryAlgorithmState& currentState, const CanvasViewGeometryAlgorithmState& newState,
    const std::optional<vellox::Point>& focusPoint, const vellox::Point& scrollPoint) {
  vellox::Point focus = vellox::Point::zero;
  vellox::Point mapped = vellox::Point::zero;
  if (focusPoint) {
    focus = *focusPoint;
    mapped = currentState.boundingRect.scalePoint(*focusPoint, newState.boundingRect).value_or(vellox::Point::zero);
  }
  const vellox::Point onScreenNow = currentGeometry.boundingRectOrigin.translated(focus.vector());
  const vellox::Point onScreenNext = newGeometry.boundingRectOrigin.translated(mapped.vector());
  const vellox::Point moved = scrollPoint.translated(vellox::Vector(onScreenNow, onScreenNext));
  const vellox::Rect validRange(newGeometry.frameRect.origin,
                                newGeometry.frameRect.size - newState.scrollRectSize);
  return moved.clamped(validRange);
}

CanvasViewGeometryAlgorithmUpdateResult CanvasViewGeometryAlgorithm::updated(
    const CanvasViewGeometryAlgorithmUpdate& update, const vellox::Point& scrollPoint) const {
  return update.visit([&](const auto& change) -> CanvasViewGeometryAlgorithmUpdateResult {
    using Change = std::decay_t<decltype(change)>;
    if constexpr (std::is_same_v<Change, CanvasViewGeometryBoundingRectDidChange>) {
      CanvasViewGeometryAlgorithmState newState{change.boundingRect, currentState.scrollRectSize};
      CanvasViewGeometry newGeometry =
          computeGeometryWithNonIntrinsicPadding(configuration, currentGeometry, newState, scrollPoint);
      vellox::Point newScrollPoint = computeNewScrollPointForNewBoundingRect(currentGeometry, newGeometry, currentState,
                                                                             newState, std::nullopt, scrollPoint);
      return {{configuration, newState, newGeometry}, newScrollPoint};
    } else if constexpr (std::is_same_v<Change, CanvasViewGeometryZoomDidChange>) {
      CanvasViewGeometryAlgorithmState newState{change.boundingRect, currentState.scrollRectSize};
      CanvasViewGeometry newGeometry = computeGeometryWithIntrinsicPadding(configuration, newState);
      vellox::Point newScrollPoint = computeNewScrollPointForNewBoundingRect(currentGeometry, newGeometry, currentState,
                                                                             newState, change.focusPoint, scrollPoint);
      return {{configuration, newState, newGeometry}, newScrollPoint};
    } else {
      CanvasViewGeometryAlgorithmState newState{currentState.boundingRect, change.scrollRectSize};
      return {{configuration, newState, computeGeometryWithIntrinsicPadding(configuration, newState)}, std::nullopt};
    }
  });
}

std::string_view toString(CanvasViewCoordiatesConversionDirection direction) {
  switch (direction) {
    case CanvasViewCoordiatesConversionDirection::fromViewToCanvas: return "fromViewToCanvas";
    case CanvasViewCoordiatesConversionDirection::fromCanvasToView: return "fromCanvasToView";
  }
  return "";
}

CanvasViewCoordinatesConvertor::CanvasViewCoordinatesConvertor(std::function<CanvasViewGeometry()> provideGeometry)
    : provideDelta_([provideGeometry = std::move(provideGeometry)](CanvasViewCoordiatesConversionDirection direction) {
        vellox::Vector delta = provideGeometry().boundingRectOrigin.vector();
        return direction == CanvasViewCoordiatesConversionDirection::fromViewToCanvas ? delta.negated() : delta;
      }) {}

namespace canvas_invalidation {

CanvasViewInvalidation toViewInvalidation(const vellox::CanvasInvalidation& invalidation,
                                          const CanvasViewCoordinatesConvertor& convertor) {
  if (invalidation.is<vellox::CanvasInvalidation::Whole>()) return CanvasViewInvalidation::whole();
  const std::vector<vellox::Rect>& rects = invalidation.as<vellox::CanvasInvalidation::Regions>().rects;
  std::vector<vellox::Rect> viewRects;
  viewRects.reserve(rects.size());
  for (const vellox::Rect& rect : rects) {
    // An object with nothing to draw (an empty duplication preview) lies at the null
    // rectangle's infinite origin: there is nothing to redraw, and no view takes an infinite area.
    if (rect.isNull()) continue;
    viewRects.push_back(convertor.convert(rect, CanvasViewCoordiatesConversionDirection::fromCanvasToView));
  }
  return CanvasViewInvalidation::regions(std::move(viewRects));
}

}  // namespace canvas_invalidation

vellox::Rect computeCanvasBoundingRect(const plexa_model::Diagram& diagram, const CanvasScale& scale) {
  const plexa_model::GridRect rect = diagram.boundingRect();
  return {canvasValueOfGridValue(rect.origin.x.value, scale), canvasValueOfGridValue(rect.origin.y.value, scale),
          canvasValueOfGridValue(rect.size.width.value, scale), canvasValueOfGridValue(rect.size.height.value, scale)};
}

}  // namespace plexa_core
