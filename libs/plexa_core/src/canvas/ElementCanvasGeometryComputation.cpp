#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ElementShapeParallelogramSkew.h"
#include "vellox/geometry/ConvexPolygon.h"
#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Ellipse.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/RectEdge.h"
#include "vellox/geometry/RoundedConvexPolygon.h"
#include "vellox/geometry/RoundedRect.h"

namespace plexa_core {

namespace {

// Captions keep d off every side of their frame; a block's caption frame already keeps off its
// drawn depth at the top and right.
vellox::EdgeInsets elementCaptionRectInsets(plexa_model::ElementShape shape, float d) {
  if (shape == plexa_model::ElementShape::block) return vellox::EdgeInsets(0, 0, d, d);
  return vellox::EdgeInsets::uniform(d);
}

// Shapes whose caption is laid out inside the outline rather than in the rectangle.
bool elementCaptionHasExclusionShape(plexa_model::ElementShape shape) {
  switch (shape) {
    case plexa_model::ElementShape::pill:
    case plexa_model::ElementShape::ellipse:
    case plexa_model::ElementShape::diamond:
    case plexa_model::ElementShape::parallelogram: return true;
    default: return false;
  }
}

// A polygon fitted into the body frame with corners rounded by 4 × d.
template <class Builder>
vellox::Shape elementRoundedPolygonIn(const vellox::Rect& bodyFrame, float d, Builder&& polygonBuilder) {
  return vellox::Shape::roundedConvexPolygon(
      vellox::RoundedConvexPolygon::circumscribedIn(bodyFrame, 4 * d, std::forward<Builder>(polygonBuilder)));
}

vellox::Shape elementChamferedRectIn(const vellox::Rect& bodyFrame, float d, float chamfer,
                                     std::initializer_list<vellox::RectCorner> corners) {
  return elementRoundedPolygonIn(bodyFrame, d, [&](const vellox::Rect& r) {
    return vellox::ConvexPolygon(r, vellox::Size(chamfer, chamfer), corners);
  });
}

}  // namespace

ElementCanvasGeometryComputation::ElementCanvasGeometryComputation(const CanvasScaleContext& scaleContext)
    : gridConvertor_(scaleContext.scale),
      subGridConvertor_(scaleContext.scale),
      dimensionFactor_(scaleContext.dimensions.scale.zoomFactor()) {}

vellox::Rect ElementCanvasGeometryComputation::canvasCaptionRect(const plexa_model::GridRect& frame, plexa_model::ElementShape elementShape) const {
  return subGridConvertor_.convert(plexa_model::captionFrame(elementShape, frame))
      .insetting(elementCaptionRectInsets(elementShape, dimensionFactor_));
}

// ---- Body ----

vellox::Rect ElementCanvasGeometryComputation::computeCanvasBodyFrame(const plexa_model::GridRect& forElementWithFrame) const {
  return gridConvertor_.convert(forElementWithFrame).insetting(-2 * dimensionFactor_);
}

std::vector<vellox::Shape> ElementCanvasGeometryComputation::computeCanvasBodyShapes(const plexa_model::GridRect& forElementWithFrame,
                                                                                    plexa_model::ElementShape elementShape) const {
  std::vector<vellox::Shape> shapes = _computeCanvasBodySecondaryShapes(forElementWithFrame, elementShape);
  // Room for the primary shape too, so the secondary ones are not moved again.
  shapes.reserve(shapes.size() + 1);
  shapes.push_back(computeCanvasBodyPrimaryShape(forElementWithFrame, elementShape));
  return shapes;
}

vellox::Shape ElementCanvasGeometryComputation::computeCanvasBodyPrimaryShape(const plexa_model::GridRect& forElementWithFrame,
                                                                              plexa_model::ElementShape elementShape) const {
  const float d = dimensionFactor_;
  const vellox::Rect body = computeCanvasBodyFrame(forElementWithFrame);
  switch (elementShape) {
    case plexa_model::ElementShape::rect:
    case plexa_model::ElementShape::doubled: return vellox::Shape::roundedRect(vellox::RoundedRect(body, 4 * d));
    case plexa_model::ElementShape::rounded: return vellox::Shape::roundedRect(vellox::RoundedRect(body, 14 * d));
    case plexa_model::ElementShape::pill: {
      const float radius = forElementWithFrame.width().value > 4 ? 38 * d : 20 * d;
      return vellox::Shape::pill(vellox::Pill(body, vellox::Orientation::horizontal, radius));
    }
    case plexa_model::ElementShape::ellipse: return vellox::Shape::ellipse(vellox::Ellipse(body));
    case plexa_model::ElementShape::diamond:
      return vellox::Shape::roundedConvexPolygon(vellox::RoundedConvexPolygon::roundedRhombusIn(body, 4 * d));
    case plexa_model::ElementShape::hexagon:
      return elementRoundedPolygonIn(body, d, [&](const vellox::Rect& r) {
        return vellox::ConvexPolygon::hexagonIn(r, vellox::Orientation::horizontal, 17 * d);
      });
    case plexa_model::ElementShape::octagon:
      return elementChamferedRectIn(body, d, 17 * d,
                                    {vellox::RectCorner::topLeft, vellox::RectCorner::topRight,
                                     vellox::RectCorner::bottomLeft, vellox::RectCorner::bottomRight});
    case plexa_model::ElementShape::parallelogram: {
      const float skew = skewOffset(elementShapeParallelogramSkew(forElementWithFrame), d);
      return elementRoundedPolygonIn(body, d, [&](const vellox::Rect& r) {
        return vellox::ConvexPolygon::parallelogramIn(r, vellox::Orientation::horizontal,
                                                      vellox::RotationDirection::clockwise, skew);
      });
    }
    case plexa_model::ElementShape::sheet: return elementChamferedRectIn(body, d, 14 * d, {vellox::RectCorner::topRight});
    case plexa_model::ElementShape::stack:
      return vellox::Shape::roundedRect(vellox::RoundedRect(body.insetting(vellox::EdgeInsets(0, 9 * d, 9 * d, 0)), 4 * d));
    case plexa_model::ElementShape::block:
      return elementChamferedRectIn(body, d, 7 * d, {vellox::RectCorner::topLeft, vellox::RectCorner::bottomRight});
  }
  return vellox::Shape::roundedRect(vellox::RoundedRect(body, 4 * d));
}

std::vector<vellox::Shape> ElementCanvasGeometryComputation::_computeCanvasBodySecondaryShapes(
    const plexa_model::GridRect& forElementWithFrame, plexa_model::ElementShape elementShape) const {
  if (elementShape != plexa_model::ElementShape::stack) return {};
  const float d = dimensionFactor_;
  const vellox::Rect body = computeCanvasBodyFrame(forElementWithFrame);
  return {vellox::Shape::roundedRect(vellox::RoundedRect(body.insetting(vellox::EdgeInsets(9 * d, 0, 0, 9 * d)), 4 * d))};
}

std::vector<vellox::Shape> ElementCanvasGeometryComputation::computeCanvasSelectionShapes(
    const plexa_model::GridRect& forElementWithFrame, plexa_model::ElementShape elementShape) const {
  return canvasSelectionShapes(computeCanvasBodyShapes(forElementWithFrame, elementShape));
}

std::vector<vellox::Shape> ElementCanvasGeometryComputation::canvasSelectionShapes(std::vector<vellox::Shape> bodyShapes) const {
  const float factor = std::max(0.85f * dimensionFactor_, 1.0f);
  for (vellox::Shape& shape : bodyShapes) shape = shape.insetting(-4 * factor);
  return bodyShapes;
}

vellox::Shape ElementCanvasGeometryComputation::computeCanvasAttachmentOverlayShape(const plexa_model::GridRect& forElementWithFrame,
                                                                                    plexa_model::ElementShape elementShape) const {
  std::vector<vellox::Shape> shapes = computeCanvasBodyShapes(forElementWithFrame, elementShape);
  if (shapes.size() == 1) return shapes.front();
  vellox::Rect united = vellox::Rect::null;
  for (const vellox::Shape& shape : shapes) united.formUnion(shape.boundingRect());
  return vellox::Shape::roundedRect(vellox::RoundedRect(united, 4 * dimensionFactor_));
}

// ---- Caption ----

vellox::Size ElementCanvasGeometryComputation::computeCanvasCaptionSize(const plexa_model::GridSize& forElementWithSize,
                                                                        plexa_model::ElementShape elementShape) const {
  return canvasCaptionRect(plexa_model::GridRect(forElementWithSize), elementShape).size;
}

float ElementCanvasGeometryComputation::_computeTextContainerVerticalCompensationInset(
    const plexa_model::GridSize& forCaptionOfElementWithSize, plexa_model::ElementShape elementShape) const {
  const std::int64_t height = plexa_model::captionFrame(elementShape, plexa_model::GridRect(forCaptionOfElementWithSize)).height().value;
  return subGridConvertor_.convert(plexa_model::SubGridScalar(height % 2)) * 0.5f;
}

vellox::Size ElementCanvasGeometryComputation::_computeTextContainerInset(const plexa_model::GridSize& forCaptionOfElementWithSize,
                                                                          const plexa_model::SubGridSize& captionInset,
                                                                          plexa_model::ElementShape elementShape) const {
  const plexa_model::GridRect frame(forCaptionOfElementWithSize);
  const vellox::Size inset = subGridConvertor_.convert(captionInset);
  const vellox::Size captionFrameSize = subGridConvertor_.convert(plexa_model::captionFrame(elementShape, frame)).size;
  const vellox::Size captionSize = computeCanvasCaptionSize(forCaptionOfElementWithSize, elementShape);
  vellox::Size result = inset - (captionFrameSize - captionSize) / 2;
  result.height -= _computeTextContainerVerticalCompensationInset(forCaptionOfElementWithSize, elementShape);
  return result;
}

std::optional<vellox::Shape> ElementCanvasGeometryComputation::_computeTextContainerExclusionShape(
    const plexa_model::GridRect& forCaptionOfElementWithFrame, plexa_model::ElementShape elementShape) const {
  if (!elementCaptionHasExclusionShape(elementShape)) return std::nullopt;
  const float distance = 3 * dimensionFactor_;
  return computeCanvasBodyPrimaryShape(forCaptionOfElementWithFrame, elementShape).insetting(distance).insetting(distance);
}

std::optional<vellox::Shape> ElementCanvasGeometryComputation::_computeTextContainerHitTestShape(
    const plexa_model::GridSize& forCaptionOfElementWithSize, plexa_model::ElementShape elementShape) const {
  if (!elementCaptionHasHitTestShape(elementShape)) return std::nullopt;
  return computeCanvasBodyPrimaryShape(plexa_model::GridRect(forCaptionOfElementWithSize), elementShape)
      .insetting(3 * dimensionFactor_);
}

vellox::TextContainer ElementCanvasGeometryComputation::textContainer(
    const plexa_model::GridSize& size, plexa_model::ElementShape elementShape, const plexa_model::SubGridSize& inset,
    vellox::TextContainerTruncationMode truncationMode) const {
  // Every shape with an exclusion shape has a hit-test shape, and the exclusion shape is the
  // hit-test shape inset once more: the outline is worked out once for both.
  std::optional<vellox::Shape> hitTestShape;
  std::optional<vellox::TextContainerExclusionArea> exclusionArea;
  if (elementCaptionHasHitTestShape(elementShape)) {
    const float distance = 3 * dimensionFactor_;
    hitTestShape = computeCanvasBodyPrimaryShape(plexa_model::GridRect(size), elementShape).insetting(distance);
    if (elementCaptionHasExclusionShape(elementShape))
      exclusionArea.emplace(hitTestShape->insetting(distance), vellox::TextContainerExclusionMode::includeShape);
  }
  return vellox::TextContainer(computeCanvasCaptionSize(size, elementShape),
                               _computeTextContainerInset(size, inset, elementShape), std::move(hitTestShape),
                               std::move(exclusionArea), truncationMode);
}

vellox::TextContainer ElementCanvasGeometryComputation::computeTextContainer(
    const plexa_model::ElementRelativeGeometry& forCaptionOfElementWithGeometry, plexa_model::ElementShape elementShape) const {
  return textContainer(forCaptionOfElementWithGeometry.size, elementShape, forCaptionOfElementWithGeometry.captionInset,
                       vellox::TextContainerTruncationMode::atWordBoundary);
}

vellox::TextContainer ElementCanvasGeometryComputation::computeTextContainer(
    const plexa_model::GridSize& forCaptionPlaceholderOfElementWithSize, plexa_model::ElementShape elementShape,
    const plexa_model::SubGridSize& captionPlaceholderInset) const {
  return textContainer(forCaptionPlaceholderOfElementWithSize, elementShape, captionPlaceholderInset,
                       vellox::TextContainerTruncationMode::ellipsis);
}

std::vector<vellox::Rect> ElementCanvasGeometryComputation::computeCanvasCaptionDebugContainerCompensationRects(
    const plexa_model::GridRect& forElementWithFrame, plexa_model::ElementShape elementShape) const {
  const float compensation = _computeTextContainerVerticalCompensationInset(forElementWithFrame.size, elementShape);
  if (!(compensation > 0)) return {};
  const vellox::Rect caption = canvasCaptionRect(forElementWithFrame, elementShape);
  return {caption.rectFromEdge(vellox::RectEdge::top, compensation, vellox::RectEdgeDirection::inwards),
          caption.rectFromEdge(vellox::RectEdge::bottom, compensation, vellox::RectEdgeDirection::inwards)};
}

std::optional<vellox::Shape> ElementCanvasGeometryComputation::computeCanvasCaptionDebugExclusionShape(
    const plexa_model::GridRect& forElementWithFrame, plexa_model::ElementShape elementShape) const {
  return _computeTextContainerExclusionShape(forElementWithFrame, elementShape);
}

// ---- Anchors ----

vellox::Point ElementCanvasGeometryComputation::computeCanvasPoint(
    const plexa_model::ElementInteractiveAnchor& forInteractiveAnchor, const plexa_model::ElementGeometry& elementGeometry,
    plexa_model::ElementShape elementShape) const {
  const std::optional<plexa_model::ElementAnchor> anchor = forInteractiveAnchor.anchor();
  if (!anchor) {
    const plexa_model::SubGridPoint center = elementGeometry.frame.center();
    return subGridConvertor_.convert(center);
  }
  return gridConvertor_.convert(elementGeometry.pointForAnchor(*anchor)) +
         _computeAdjustmentVector(*anchor, elementGeometry.frame, elementShape);
}

vellox::Vector ElementCanvasGeometryComputation::_computeAdjustmentVector(plexa_model::ElementAnchor forAnchor,
                                                                          const plexa_model::GridRect& elementFrame,
                                                                          plexa_model::ElementShape elementShape) const {
  const float d = dimensionFactor_;
  float slant = 0;
  if (elementShape == plexa_model::ElementShape::parallelogram &&
      plexa_model::orientation(forAnchor.edge) == plexa_model::GridOrientation::vertical)
    slant = skewOffset(elementShapeParallelogramSkew(elementFrame), d);
  const float distance = ((3 * d - 2 * d) - slant) * 0.5f;
  switch (forAnchor.edge) {
    case plexa_model::GridRectEdge::top: return vellox::Vector(0, -distance);
    case plexa_model::GridRectEdge::right: return vellox::Vector(distance, 0);
    case plexa_model::GridRectEdge::bottom: return vellox::Vector(0, distance);
    case plexa_model::GridRectEdge::left: return vellox::Vector(-distance, 0);
  }
  return vellox::Vector(0, 0);
}

bool elementCaptionHasHitTestShape(plexa_model::ElementShape shape) {
  switch (shape) {
    case plexa_model::ElementShape::pill:
    case plexa_model::ElementShape::ellipse:
    case plexa_model::ElementShape::diamond:
    case plexa_model::ElementShape::hexagon:
    case plexa_model::ElementShape::octagon:
    case plexa_model::ElementShape::parallelogram:
    case plexa_model::ElementShape::sheet: return true;
    default: return false;
  }
}

}  // namespace plexa_core
