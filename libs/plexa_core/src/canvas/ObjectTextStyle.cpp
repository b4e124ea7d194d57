#include "plexa_core/canvas/ObjectTextStyle.h"

#include <optional>
#include <vector>

namespace plexa_core {

namespace {

const vellox::FontName& objectTextFontName(plexa_model::ObjectFontOptions options) {
  using plexa_model::ObjectFontOptions;
  if (options.contains(ObjectFontOptions::code))
    return options.contains(ObjectFontOptions::bold) ? font_name::firaCodeBold : font_name::firaCode;
  if (options.contains(ObjectFontOptions::bold))
    return options.contains(ObjectFontOptions::italic) ? font_name::firaSansBoldItalic : font_name::firaSansBold;
  if (options.contains(ObjectFontOptions::italic)) return font_name::firaSansItalic;
  return font_name::firaSans;
}

const ObjectFontSizeSpecification& objectTextSizeEntry(plexa_model::ObjectFontOptions options,
                                                       const ObjectFontSizeSpecificationSet& set) {
  if (options.contains(plexa_model::ObjectFontOptions::code)) return set.code;
  if (options.contains(plexa_model::ObjectFontOptions::bold)) return set.bold;
  return set.regular;
}

vellox::TextAlignment captionTextAlignment(plexa_model::ElementCaptionAlignment alignment) {
  switch (alignment) {
    case plexa_model::ElementCaptionAlignment::left: return vellox::TextAlignment::left;
    case plexa_model::ElementCaptionAlignment::center: return vellox::TextAlignment::center;
    case plexa_model::ElementCaptionAlignment::right: return vellox::TextAlignment::right;
  }
  return vellox::TextAlignment::center;
}

}  // namespace

namespace font {

vellox::Font forObjectText(plexa_model::ObjectFontOptions options,
                           const ObjectFontSizeSpecificationSet& sizeSpecificationSet) {
  const ObjectFontSizeSpecification& entry = objectTextSizeEntry(options, sizeSpecificationSet);
  std::vector<vellox::FontStylisticAlternate> alternates;
  if (options.contains(plexa_model::ObjectFontOptions::code))
    alternates = {vellox::FontStylisticAlternate::three, vellox::FontStylisticAlternate::four,
                  vellox::FontStylisticAlternate::five};
  return vellox::Font(objectTextFontName(options), entry.size, entry.letterSpacing, std::move(alternates));
}

}  // namespace font

namespace text_style {

vellox::TextStyle forElementCaption(const ElementCaptionTextStyleConfiguration& configuration) {
  using plexa_model::ObjectFontOptions;
  const ObjectFontOptions options = configuration.fontOptions;
  vellox::UnderlineStyle underline = vellox::UnderlineStyle::none;
  if (options.contains(ObjectFontOptions::underline))
    underline = options.contains(ObjectFontOptions::code) ? vellox::UnderlineStyle::thick : vellox::UnderlineStyle::single;
  std::optional<vellox::Color> backgroundColor;
  std::optional<vellox::Color> underlineColor;
  if (configuration.hasDebugAppearance) {
    backgroundColor = vellox::Color::yellow;
    underline = vellox::UnderlineStyle::single;
    underlineColor = vellox::Color::red_;
  }
  return vellox::TextStyle{font::forObjectText(options, configuration.sizeSpecificationSet),
                           captionTextAlignment(configuration.alignment),
                           configuration.color,
                           backgroundColor,
                           underline,
                           underlineColor,
                           configuration.lineHeight};
}

}  // namespace text_style

}  // namespace plexa_core
