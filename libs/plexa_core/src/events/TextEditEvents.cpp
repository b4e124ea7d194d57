#include "plexa_core/events/TextEditEvents.h"

#include <string>

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string TextEditWillChangeEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).addBodyComponent("newText", newText_).build();
}

std::string TextEditDidChangeEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).addBodyComponent("newText", newText_).build();
}

std::string TextEditCommitEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).build();
}

std::string TextEditAbortEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).build();
}

std::string TextEditActivateSyncEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).build();
}

}  // namespace plexa_core
