#include "plexa_core/canvas/RelationshipLabelTextStyle.h"

#include <optional>

namespace plexa_core::text_style {

vellox::TextStyle forRelationshipLabel(const RelationshipLabelTextStyleConfiguration& configuration) {
  std::optional<vellox::Color> backgroundColor;
  vellox::UnderlineStyle underline = vellox::UnderlineStyle::none;
  std::optional<vellox::Color> underlineColor;
  if (configuration.hasDebugAppearance) {
    backgroundColor = vellox::Color::yellow;
    underline = vellox::UnderlineStyle::single;
    underlineColor = vellox::Color::red_;
  }
  return vellox::TextStyle{font::forObjectText(configuration.fontOptions, configuration.fontSizeSpecificationSet),
                           vellox::TextAlignment::center,
                           configuration.textColor,
                           backgroundColor,
                           underline,
                           underlineColor,
                           configuration.lineHeight};
}

}  // namespace plexa_core::text_style
