#include "plexa_core/canvas/ElementGeometryProber.h"

#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_core/canvas/ObjectTextStyle.h"

namespace plexa_core {

bool ElementGeometryProber::fitsElement(const plexa_model::ElementLayoutSpecification& specification,
                                        const plexa_model::ElementRelativeGeometry& geometry) {
  const plexa_model::ElementTypeAttributes& attributes = specification.typeAttributes;
  const vellox::TextStyle style = text_style::forElementCaption(ElementCaptionTextStyleConfiguration{
      attributes.captionStyle.fontOptions, attributes.captionStyle.alignment, vellox::Color::clear,
      ObjectFontSizeSpecificationSet::forElementCaption, text_line_height::forElementCaption(), false});
  const vellox::TextContainer container =
      ElementCanvasGeometryComputation(baseScaleContext_).computeTextContainer(geometry, attributes.shape);
  return textMeasurer_.fits(vellox::Text(specification.caption.string, style), container);
}

}  // namespace plexa_core
