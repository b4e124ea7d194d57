#pragma once

#include <optional>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// Tells the model whether a caption fits an element geometry, measuring it in the very style
// and caption container it is drawn with, so that a geometry the model accepts shows the whole
// caption. Colour scheme, position and zoom never change the answer: the text is measured in a
// clear colour, in the container of the base zoom level. Made for one model operation; it holds
// the measurer by reference. A search asks about one caption in many geometries: the text of the
// caption asked about last is kept, so that only the container is made for each question.
class ElementGeometryProber final : public plexa_model::ElementGeometryProbing {
 public:
  // Any context will do: only its base zoom level is used.
  ElementGeometryProber(const vellox::TextMeasurer& textMeasurer, const CanvasScaleContext& scaleContext)
      : textMeasurer_(textMeasurer), baseScaleContext_(scaleContext.withBaseZoomLevel()) {}

  bool fitsElement(const plexa_model::ElementLayoutSpecification& specification,
                   const plexa_model::ElementRelativeGeometry& geometry) override;

  const CanvasScaleContext& baseScaleContext() const { return baseScaleContext_; }

 private:
  // The caption text in its measuring style, for the caption string and style asked about last.
  const vellox::Text& captionText(const plexa_model::ElementLayoutSpecification& specification);

  const vellox::TextMeasurer& textMeasurer_;
  CanvasScaleContext baseScaleContext_;
  std::optional<plexa_model::ElementCaptionStyle> lastCaptionStyle_;
  std::optional<vellox::Text> lastCaptionText_;
};

}  // namespace plexa_core
