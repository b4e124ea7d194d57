#include "plexa_core/canvas/ElementGeometryProber.h"

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ObjectTextStyle.h"

namespace plexa_core {

const vellox::Text& ElementGeometryProber::captionText(const plexa_model::ElementLayoutSpecification& specification) {
  const plexa_model::ElementCaptionStyle& captionStyle = specification.typeAttributes.captionStyle;
  if (lastCaptionText_ && lastCaptionStyle_ == captionStyle && lastCaptionText_->string() == specification.caption.string)
    return *lastCaptionText_;
  const vellox::TextStyle style = text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
      captionStyle.fontOptions, captionStyle.alignment, vellox::Color::clear,
      ObjectFontSizeSpecificationSet::forElementCaption, text_line_height::forElementCaption(), false});
  lastCaptionStyle_ = captionStyle;
  lastCaptionText_.emplace(specification.caption.string, style);
  return *lastCaptionText_;
}

bool ElementGeometryProber::fitsElement(const plexa_model::ElementLayoutSpecification& specification,
                                        const plexa_model::ElementRelativeGeometry& geometry) {
  const vellox::TextContainer container = ElementCanvasGeometryComputation(baseScaleContext_).computeTextContainer(
      geometry, specification.typeAttributes.shape);
  return textMeasurer_.fits(captionText(specification), container);
}

}  // namespace plexa_core
