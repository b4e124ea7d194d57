#include "vellox/scene/Font.h"

#include "toolwerk/DebugDescription.h"
#include "vellox/scene/Hashing.h"

namespace vellox {

std::optional<FontStylisticAlternate> fontStylisticAlternate(std::int64_t rawValue) {
  if (rawValue < 1 || rawValue > 20) return std::nullopt;
  return static_cast<FontStylisticAlternate>(rawValue);
}

std::string_view toString(FontStylisticAlternate alternate) {
  static constexpr std::string_view names[] = {
      "one",    "two",     "three",    "four",     "five",    "six",      "seven",
      "eight",  "nine",    "ten",      "eleven",   "twelve",  "thirteen", "fourteen",
      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};
  auto index = rawValue(alternate) - 1;
  if (index < 0 || index >= 20) return {};
  return names[index];
}

std::string defaultTextForm(FontStylisticAlternate alternate, TextNesting nesting) {
  return DefaultTextForm::enumCase("FontStylisticAlternate", toString(alternate), nesting).build();
}

std::string Font::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("name", name_.rawValue)
      .addBodyComponent("size", size_)
      .addBodyComponent("letterSpacing", letterSpacing_)
      .addBodyComponent("stylisticAlternates", nestedText(stylisticAlternates_))
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::Font>::operator()(const vellox::Font& font) const noexcept {
  return vellox::hashing::fields(font.name(), font.size(), font.letterSpacing(), font.stylisticAlternates());
}
