#include "plexa_core/presenters/palette/PaletteConfiguration.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view toString(PalettePurpose purpose) {
  switch (purpose) {
    case PalettePurpose::add: return "add";
    case PalettePurpose::set: return "set";
  }
  return "add";
}

PaletteLocation PaletteLocation::translated(const vellox::Vector& vector) const {
  if (const auto* onCanvas = getIf<Canvas>()) return canvas(onCanvas->position.translated(vector), onCanvas->wantsScroll);
  return *this;
}

std::string PaletteLocation::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  if (const auto* onCanvas = getIf<Canvas>()) {
    builder.addLabelComponent("canvas")
        .addBodyComponent("position", onCanvas->position)
        .addBodyComponent("wantsScroll", onCanvas->wantsScroll);
  } else {
    builder.addLabelComponent("toolbar");
  }
  return builder.build();
}

std::string PaletteConfiguration::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("typeKind", std::string(plexa_model::toString(typeKind)))
      .addBodyComponent("purpose", std::string(toString(purpose)))
      .addBodyComponent("location", location)
      .build();
}

PaletteUIRequest PaletteUIRequest::translated(const vellox::Vector& vector) const {
  if (const auto* shown = getIf<Show>()) return show(shown->configuration.translated(vector));
  return *this;
}

std::string PaletteUIRequest::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(debugTypeName);
  if (const auto* shown = getIf<Show>()) {
    builder.addLabelComponent("show").addBodyComponent(shown->configuration);
  } else {
    builder.addLabelComponent("hide");
  }
  return builder.build();
}

}  // namespace plexa_core
