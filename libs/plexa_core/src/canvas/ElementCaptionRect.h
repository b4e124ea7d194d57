#pragma once

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core::element_caption_rect {

// The shape's caption frame on the canvas at the context's zoom.
inline vellox::Rect modelFrame(const plexa_model::GridRect& elementFrame, plexa_model::ElementShape shape,
                               const CanvasScaleContext& scaleContext) {
  return SubGridToCanvasConvertor(scaleContext.scale).convert(plexa_model::captionFrame(shape, elementFrame));
}

// Where caption texts are placed: the caption frame less d on every side, for a block on the
// left and bottom only (its frame already keeps off the drawn depth at the top and right).
inline vellox::Rect canvasFrame(const plexa_model::GridRect& elementFrame, plexa_model::ElementShape shape,
                                const CanvasScaleContext& scaleContext) {
  const float d = scaleContext.dimensions.scale.zoomFactor();
  const vellox::EdgeInsets insets =
      shape == plexa_model::ElementShape::block ? vellox::EdgeInsets(0, 0, d, d) : vellox::EdgeInsets::uniform(d);
  return modelFrame(elementFrame, shape, scaleContext).insetting(insets);
}

}  // namespace plexa_core::element_caption_rect
