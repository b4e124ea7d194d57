#include "plexa_core/store/ElementInteractionState.h"

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

std::string_view toString(ElementInteractionHighlightState state) {
  switch (state) {
    case ElementInteractionHighlightState::none:
      return "none";
    case ElementInteractionHighlightState::movement:
      return "movement";
    case ElementInteractionHighlightState::editing:
      return "editing";
    case ElementInteractionHighlightState::relationshipAttachment:
      return "relationshipAttachment";
  }
  toolwerk::fatalError__impossibleCase();
}

std::string ElementInteractionState::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementInteractionState")
      .addBodyComponent("isSelected", isSelected)
      .addBodyComponent("isHovered", isHovered)
      .addBodyComponent("highlightState", std::string(toString(highlightState)))
      .build();
}

}  // namespace plexa_core
