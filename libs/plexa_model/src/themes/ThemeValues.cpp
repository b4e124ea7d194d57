#include "plexa_model/themes/ThemeValues.h"

#include <vector>

#include "records/decoding/RecordDecodingError.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {
constexpr std::string_view invalidThemeColorMessage = "Invalid record encountered while decoding a theme color";

// NaN fails both comparisons.
bool isUnitComponent(double component) { return component >= 0.0 && component <= 1.0; }
}  // namespace

ThemeColor::ThemeColor(double red, double green, double blue, double alpha)
    : red_(red), green_(green), blue_(blue), alpha_(alpha) {
  for (double component : {red, green, blue, alpha})
    toolwerk::precondition(isUnitComponent(component), "Theme color component out of range");
}

bool ThemeColor::isValid(double red, double green, double blue, double alpha) {
  return isUnitComponent(red) && isUnitComponent(green) && isUnitComponent(blue) && isUnitComponent(alpha);
}

std::string ThemeColor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("red", red_)
      .addBodyComponent("green", green_)
      .addBodyComponent("blue", blue_)
      .addBodyComponent("alpha", alpha_)
      .build();
}

records::Record ThemeColor::makeRecord() const {
  return records::makeRecord(std::vector<double>{red_, green_, blue_, alpha_});
}

ThemeColor ThemeColor::fromRecord(const records::Record& record) {
  std::vector<double> components = records::fromRecord<std::vector<double>>(record);
  // Colours from a record are outside input: a value out of range is refused here rather than
  // left to the constructor's stop.
  if (components.size() != 4 || !isValid(components[0], components[1], components[2], components[3]))
    throw records::RecordDecodingError::custom(std::string(invalidThemeColorMessage));
  return ThemeColor(components[0], components[1], components[2], components[3]);
}

std::string_view toString(ThemeKind kind) {
  switch (kind) {
    case ThemeKind::light: return "light";
    case ThemeKind::dark: return "dark";
  }
  return "";
}

const ElementThemeValues& ElementThemeValuesSet::values(ElementColorScheme forScheme) const {
  switch (forScheme) {
    case ElementColorScheme::color0: return valuesForColorScheme0;
    case ElementColorScheme::color1: return valuesForColorScheme1;
    case ElementColorScheme::color2: return valuesForColorScheme2;
    case ElementColorScheme::color3: return valuesForColorScheme3;
    case ElementColorScheme::color4: return valuesForColorScheme4;
    case ElementColorScheme::color5: return valuesForColorScheme5;
    case ElementColorScheme::color6: return valuesForColorScheme6;
    case ElementColorScheme::color7: return valuesForColorScheme7;
    case ElementColorScheme::color8: return valuesForColorScheme8;
  }
  toolwerk::fatalError__impossibleCase();
}

records::Record ThemeValues::makeRecord() const { toolwerk::fatalError__notImplemented(); }

ThemeValues ThemeValues::fromRecord(const records::Record&) {
  throw records::RecordDecodingError::custom("Theme values have no record form");
}

}  // namespace plexa_model
