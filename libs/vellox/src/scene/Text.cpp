#include "vellox/scene/Text.h"

#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Hashing.h"

namespace vellox {

std::string_view toString(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::left: return "left";
    case TextAlignment::center: return "center";
    case TextAlignment::right: return "right";
  }
  return {};
}

std::string_view toString(UnderlineStyle style) {
  switch (style) {
    case UnderlineStyle::none: return "none";
    case UnderlineStyle::single: return "single";
    case UnderlineStyle::thick: return "thick";
  }
  return {};
}

std::string_view TextLineHeight::caseName() const {
  static constexpr std::string_view names[] = {"automatic", "exact"};
  return names[caseIndex()];
}

std::string TextLineHeight::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(*this);
  if (const auto* exact = getIf<Exact>())
    builder.addBodyComponent("lineHeight", exact->lineHeight).addBodyComponent("baselineOffset", exact->baselineOffset);
  return builder.build();
}

std::string TextStyle::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("font", font)
      .addBodyComponent("alignment", alignment)
      .addBodyComponent("color", color);
  if (backgroundColor) builder.addBodyComponent("backgroundColor", *backgroundColor);
  builder.addBodyComponent("underlineStyle", underlineStyle);
  if (underlineColor) builder.addBodyComponent("underlineColor", *underlineColor);
  builder.addBodyComponent("lineHeight", lineHeight);
  return builder.build();
}

std::string Text::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("string", string_)
      .addBodyComponent("style", style_)
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::TextLineHeight>::operator()(const vellox::TextLineHeight& lineHeight) const noexcept {
  return lineHeight.visit([](const auto& value) -> std::size_t {
    using Case = std::decay_t<decltype(value)>;
    if constexpr (std::same_as<Case, vellox::TextLineHeight::Exact>)
      return vellox::hashing::fields(1, value.lineHeight, value.baselineOffset);
    else
      return vellox::hashing::fields(0);
  });
}

std::size_t std::hash<vellox::TextStyle>::operator()(const vellox::TextStyle& style) const noexcept {
  return vellox::hashing::fields(style.font, style.alignment, style.color, style.backgroundColor,
                                 style.underlineStyle, style.underlineColor, style.lineHeight);
}

std::size_t std::hash<vellox::Text>::operator()(const vellox::Text& text) const noexcept {
  return vellox::hashing::fields(text.string(), text.style());
}
