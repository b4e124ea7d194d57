#include "vellox/scene/Color.h"

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Hashing.h"

namespace vellox {

namespace {

// NaN fails both comparisons, so it is rejected too.
bool isUnitComponent(double value) { return value >= 0.0 && value <= 1.0; }

void requireUnitComponents(double red, double green, double blue, double alpha) {
  toolwerk::precondition(isUnitComponent(red) && isUnitComponent(green) && isUnitComponent(blue) &&
                             isUnitComponent(alpha),
                         "Color components must lie in 0...1");
}

}  // namespace

Color::Color(double red, double green, double blue, double alpha)
    : storedRed(red), storedGreen(green), storedBlue(blue), storedAlpha(alpha) {
  requireUnitComponents(red, green, blue, alpha);
}

Color::Color(double white, double alpha) : Color(white, white, white, alpha) {}

Color Color::withAlpha(double alpha) const { return Color(storedRed, storedGreen, storedBlue, alpha); }

std::string Color::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addBodyComponent("red", storedRed)
      .addBodyComponent("green", storedGreen)
      .addBodyComponent("blue", storedBlue)
      .addBodyComponent("alpha", storedAlpha)
      .build();
}

}  // namespace vellox

std::size_t std::hash<vellox::Color>::operator()(const vellox::Color& color) const noexcept {
  return vellox::hashing::fields(color.red(), color.green(), color.blue(), color.alpha());
}
