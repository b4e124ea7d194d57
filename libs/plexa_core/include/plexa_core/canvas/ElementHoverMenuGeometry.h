#pragma once

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/grid/GridRect.h"
#include "vellox/geometry/Rect.h"

namespace plexa_core {

// Where the hover menu of an element goes: the outline, its hit area and its buttons are all
// placed from these values, so that they agree at every zoom.
struct ElementHoverMenuGeometry {
  // The element's frame on the canvas.
  vellox::Rect elementRect;
  // The zoom-dependent gap between the element and the outline.
  float outlineDistance = 0;
  // The element grown by the distance and one more point, out to whole points: the dashes run
  // one point wide just inside it.
  vellox::Rect outlineRect;
  // Above a dimension factor of 1.5 the buttons and their shadows take their large sizes.
  bool usesLargeButtons = false;
  // The factor of the scale context's dimensions.
  float dimensionFactor = 1;

  static ElementHoverMenuGeometry computeFor(const plexa_model::GridRect& elementFrame,
                                             const CanvasScaleContext& scaleContext);

  bool operator==(const ElementHoverMenuGeometry&) const = default;
};

}  // namespace plexa_core
