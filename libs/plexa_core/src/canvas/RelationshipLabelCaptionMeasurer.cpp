#include "plexa_core/canvas/RelationshipLabelCaptionMeasurer.h"

#include <optional>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/RelationshipLabelTextStyle.h"
#include "plexa_model/grid/GridScalarProtocol.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextMeasurement.h"

namespace plexa_core {

plexa_model::GridSize RelationshipLabelCaptionMeasurer::computeSize(const plexa_model::RelationshipLabelCaption& caption,
                                                                    const plexa_model::RelationshipLabelStyle& labelStyle,
                                                                    plexa_model::GridScalar maxWidth) {
  const CanvasScale& scale = baseScaleContext_.scale;
  // The drawn style in the clear colour: the colour plays no part in measuring.
  const vellox::TextStyle style{
      font::forObjectText(labelStyle.fontOptions, ObjectFontSizeSpecificationSet::forRelationshipLabel),
      vellox::TextAlignment::center,
      vellox::Color::clear,
      std::nullopt,
      vellox::UnderlineStyle::none,
      std::nullopt,
      text_line_height::forRelationshipLabel()};
  const float limit =
      static_cast<float>(plexa_model::gridarithmetic::multiply(maxWidth.value, scale.gridSpacing)) * scale.zoomFactor();
  const vellox::TextMeasurement measurement =
      textMeasurer_.measure(vellox::Text(caption.string, style), vellox::TextWidthConstraint::max(limit));
  const CanvasToGridConvertor convertor(scale, CanvasToGridRounding::up());
  const plexa_model::GridScalar width = convertor.convert(measurement.size.width);
  const plexa_model::GridScalar height = convertor.convert(measurement.size.height);
  return plexa_model::GridSize(width, height);
}

}  // namespace plexa_core
