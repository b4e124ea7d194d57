#include "plexa_core/events/CoreEvents.h"

#include <string>

#include "toolwerk/DebugDescription.h"

namespace plexa_core {
namespace {

// "regular.hover", "undoable.removal", "undo": the action's case, and its own case under it.
std::string dispatchedActionCaseText(const DocumentAction& action) {
  std::string text(action.caseName());
  if (action.isRegular()) text += "." + std::string(action.regular().caseName());
  if (action.isUndoable()) text += "." + std::string(action.undoable().caseName());
  return text;
}

std::string_view documentActionSourceName(DocumentActionSource source) {
  return source == DocumentActionSource::eventHandling ? "eventHandling" : "command";
}

// "element(e1), direct", "none, timer".
std::string hoverMenuDisplayStateText(const CanvasHoverMenuDisplayState& state) {
  std::string text = state.target.is<CanvasHoverMenuTarget::Element>()
                         ? "element(" + state.target.as<CanvasHoverMenuTarget::Element>().identifier.rawIdentifier() + ")"
                         : std::string("none");
  return text + (state.trigger == CanvasHoverMenuTrigger::direct ? ", direct" : ", timer");
}

}  // namespace

std::string DocumentActionDispatchEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("action", dispatchedActionCaseText(action_.action) + " from " +
                                      std::string(documentActionSourceName(action_.tag)))
      .build();
}

std::string TerminateInteractionEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).addLabelComponent(caseName()).build();
}

std::string HoverMenuDisplayStateDidChangeEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("newState", "(" + hoverMenuDisplayStateText(newState_) + ")")
      .build();
}

std::string HoverMenuDisplayStateUpdateTimerEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("(" + hoverMenuDisplayStateText(newState_) + ")")
      .build();
}

std::string PanSyncEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent(debugTypeName).addLabelComponent(caseName()).build();
}

}  // namespace plexa_core
