#pragma once

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Tells the model whether a caption fits an element geometry, measuring it in the very style
// and caption container it is drawn with, so that a geometry the model accepts shows the whole
// caption. Colour scheme, position and zoom never change the answer: the text is measured in a
// clear colour, in the container of the base zoom level. Made for one model operation; it holds
// the measurer by reference and keeps no cache.
class ElementGeometryProber final : public plexa_model::ElementGeometryProbing {
 public:
  // Any context will do: only its base zoom level is used.
  ElementGeometryProber(const vellox::TextMeasurer& textMeasurer, const CanvasScaleContext& scaleContext)
      : textMeasurer_(textMeasurer), baseScaleContext_(scaleContext.withBaseZoomLevel()) {}

  bool fitsElement(const plexa_model::ElementLayoutSpecification& specification,
                   const plexa_model::ElementRelativeGeometry& geometry) override;

  const CanvasScaleContext& baseScaleContext() const { return baseScaleContext_; }

 private:
  const vellox::TextMeasurer& textMeasurer_;
  CanvasScaleContext baseScaleContext_;
};

}  // namespace plexa_core
