#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QTransform>

#include "vellox/scene/RenderOperation.h"

// Helpers of the renderer's offscreen layers: how far operations can draw, and the blurred,
// tinted copy a shadow draws.
namespace vellox_qt::offscreen {

// Stands for "anywhere": what a text of unknown extent or an inverted clip may reach.
inline constexpr qreal unboundedExtent = 1.0e7;
inline QRectF unboundedRect() { return {-unboundedExtent, -unboundedExtent, 2 * unboundedExtent, 2 * unboundedExtent}; }

// The operations of a translation by nothing, a scale of one or an empty layer, which draw
// exactly what those do (an empty layer nothing); null for any other operation.
inline const vellox::RenderOperationList* unchangedOperations(const vellox::RenderOperation& operation) {
  using Operation = vellox::RenderOperation;
  if (const auto* translate = operation.getIf<Operation::Translate>())
    return translate->delta.dx == 0 && translate->delta.dy == 0 ? &translate->operations : nullptr;
  if (const auto* scale = operation.getIf<Operation::Scale>()) return scale->factor == 1 ? &scale->operations : nullptr;
  if (const auto* layer = operation.getIf<Operation::Layer>())
    return layer->operations.empty() ? &layer->operations : nullptr;
  return nullptr;
}

// Whether the operations are, through translations, scales and layers, empty layers alone, which
// draw nothing wherever they are. Other operations are not looked into.
inline bool drawNothing(std::span<const vellox::RenderOperation> operations) {
  using Operation = vellox::RenderOperation;
  return std::ranges::all_of(operations, [](const Operation& operation) {
    switch (operation.caseIndex()) {
      case Operation::caseIndexOf<Operation::Layer>():
      case Operation::caseIndexOf<Operation::Translate>():
      case Operation::caseIndexOf<Operation::Scale>():
        return drawNothing(operation.operations());
      default:
        return false;
    }
  });
}

// A rectangle holding everything the operations can paint, in the coordinates `transform` maps
// them to; empty when they paint nothing. Generous: strokes, miters and text overhang are
// covered, not measured.
QRectF operationsBounds(std::span<const vellox::RenderOperation> operations, const QTransform& transform);
// The same of one operation.
QRectF operationBounds(const vellox::RenderOperation& operation, const QTransform& transform);

// Tells where a text draws in its own coordinates (absent when it cannot tell), given what
// maps those coordinates onto the painter's (the world transform it is drawn with): a text is
// otherwise taken to overhang its container widely.
using TextInkMeasure = std::function<std::optional<QRectF>(const vellox::RenderOperation::Text&, const QTransform&)>;
// Whether where the operations' shapes themselves reach (operationsBounds without the allowance
// for antialiasing, paths bounded by their points, texts as `measureText` tells when given), cut
// to `heldClip` when given, is nothing or inside `within`: a clip of `within` around them cuts
// nothing. Stops at the first operation that reaches out (a shadow, before the rest is measured).
bool operationsInkWithin(std::span<const vellox::RenderOperation> operations, const QTransform& transform,
                         const TextInkMeasure* measureText, const QRectF& within, const std::optional<QRectF>& heldClip);

// The standard deviation, in points, of the Gaussian a shadow of that blur is drawn with.
inline qreal shadowSigma(qreal blur) { return blur > 0 ? blur / 2 : 0; }

// The pixels per point a shadow is drawn with: a Gaussian has no detail finer than its
// deviation, so two pixels per deviation are enough, and more (a PDF's offscreen ratio of 4,
// say) would only make the image larger and slower to draw and to write. A sharp shadow keeps
// the context's ratio.
inline qreal shadowPixelRatio(qreal contextRatio, qreal sigmaPoints) {
  if (sigmaPoints <= 0) return contextRatio;
  return std::min(contextRatio, std::max<qreal>(1, std::ceil(2 / sigmaPoints)));
}

// The shadow of a premultiplied image: its alpha blurred with a Gaussian of `sigmaPixels`
// (three box passes) and filled with `color`, premultiplied.
QImage shadowImage(const QImage& layer, const QColor& color, qreal sigmaPixels);

}  // namespace vellox_qt::offscreen
