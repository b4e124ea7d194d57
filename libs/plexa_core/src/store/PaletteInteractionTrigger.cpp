#include <string>
#include <string_view>

#include "plexa_core/store/DocumentActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view PaletteInteractionTriggerCanvasLocationSpecification::caseName() const {
  return is<ScrollRectBased>() ? "scrollRectBased" : "contextMenuBased";
}

std::string PaletteInteractionTriggerCanvasLocationSpecification::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  if (is<ScrollRectBased>()) builder.addBodyComponent("scrollRect", as<ScrollRectBased>().rect);
  return builder.build();
}

std::string_view PaletteInteractionTriggerLocationSpecification::caseName() const {
  return is<Canvas>() ? "canvas" : "toolbar";
}

std::string PaletteInteractionTriggerLocationSpecification::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(caseName());
  if (is<Canvas>()) builder.addBodyComponent(as<Canvas>().specification);
  return builder.build();
}

std::string_view PaletteInteractionTrigger::caseName() const { return is<AddElement>() ? "addElement" : "setType"; }

std::string PaletteInteractionTrigger::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent(debugTypeName).addLabelComponent(caseName());
  if (is<SetType>()) {
    const SetType& setType = as<SetType>();
    builder.addBodyComponent("typeKind", setType.typeKind)
        .addBodyComponent("locationSpecification", setType.locationSpecification);
  } else {
    builder.addBodyComponent("locationSpecification", as<AddElement>().locationSpecification);
  }
  return builder.build();
}

std::string PaletteInteractionTriggerAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).addBodyComponent(trigger).build();
}

}  // namespace plexa_core
