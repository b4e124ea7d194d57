#include "plexa_core/services/DynamicColorSet.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string DynamicColors::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("DynamicColors")
      .addBodyComponent("selectionColor", selectionColor)
      .addBodyComponent("handleInnerColor", handleInnerColor)
      .build();
}

std::string DynamicColorSet::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("DynamicColorSet")
      .addBodyComponent("lightThemeColors", lightThemeColors)
      .addBodyComponent("darkThemeColors", darkThemeColors)
      .build();
}

}  // namespace plexa_core
