#pragma once

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelCaptionMeasurer.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// A caption measurer for one model request, at the base zoom level of the canvas scale: label
// sizes in the diagram never depend on the zoom the user types or drags at. It refers to the
// text measurer, which must outlive it.
inline RelationshipLabelCaptionMeasurer makeBaseZoomLabelCaptionMeasurer(const vellox::TextMeasurer& textMeasurer,
                                                                         const CanvasScale& scale) {
  return RelationshipLabelCaptionMeasurer(textMeasurer, CanvasScaleContext(scale.withBaseZoomLevel()));
}

}  // namespace plexa_core
