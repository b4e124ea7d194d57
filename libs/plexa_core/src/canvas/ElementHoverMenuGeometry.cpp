#include "plexa_core/canvas/ElementHoverMenuGeometry.h"

#include "plexa_core/canvas/CanvasConvertors.h"

namespace plexa_core {

ElementHoverMenuGeometry ElementHoverMenuGeometry::computeFor(const plexa_model::GridRect& elementFrame,
                                                              const CanvasScaleContext& scaleContext) {
  ElementHoverMenuGeometry geometry;
  geometry.elementRect = GridToCanvasConvertor(scaleContext.scale).convert(elementFrame);
  geometry.outlineDistance = scaleContext.dimensions.elementHoverMenuOutlineDistance();
  geometry.outlineRect = geometry.elementRect.insetting(-geometry.outlineDistance).insetting(-1.0f).integral();
  geometry.dimensionFactor = scaleContext.dimensions.scale.zoomFactor();
  geometry.usesLargeButtons = geometry.dimensionFactor > 1.5f;
  return geometry;
}

}  // namespace plexa_core
