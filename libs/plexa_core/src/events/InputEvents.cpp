#include "plexa_core/events/InputEvents.h"

#include <string>
#include <string_view>

#include "plexa_core/events/DragPayload.h"
#include "plexa_core/events/EventHandlingLoopIdentifier.h"
#include "plexa_core/events/InputEventKinds.h"
#include "plexa_core/events/Key.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view toString(EventHandlingLoopIdentifier identifier) {
  switch (identifier) {
    case EventHandlingLoopIdentifier::primary:
      return "primary";
    case EventHandlingLoopIdentifier::secondary:
      return "secondary";
  }
  return "";
}

std::string EventHandlingLoopIdentifierSet::debugDescription() const {
  std::string text = "[";
  for (EventHandlingLoopIdentifier identifier :
       {EventHandlingLoopIdentifier::primary, EventHandlingLoopIdentifier::secondary}) {
    if (!contains(identifier)) continue;
    if (text.size() > 1) text += ",";
    text += toString(identifier);
  }
  return text + "]";
}

std::string_view toString(Key::Arrow arrow) {
  switch (arrow) {
    case Key::Arrow::left:
      return "left";
    case Key::Arrow::right:
      return "right";
    case Key::Arrow::down:
      return "down";
    case Key::Arrow::up:
      return "up";
  }
  return "";
}

std::string Key::caseName() const {
  switch (case_) {
    case Case::arrow:
      return "arrow(" + std::string(toString(arrow_)) + ")";
    case Case::return_:
      return "return";
    case Case::enter:
      return "enter";
    case Case::tab:
      return "tab";
    case Case::space:
      return "space";
    case Case::delete_:
      return "delete";
    case Case::forwardDelete:
      return "forwardDelete";
    case Case::escape:
      return "escape";
    case Case::other:
      return "other";
  }
  return "";
}

std::string Key::debugDescription() const { return "Key." + caseName(); }

std::string_view toString(MagnificationPhase phase) {
  switch (phase) {
    case MagnificationPhase::began:
      return "began";
    case MagnificationPhase::changed:
      return "changed";
    case MagnificationPhase::ended:
      return "ended";
    case MagnificationPhase::cancelled:
      return "cancelled";
    case MagnificationPhase::unknown:
      return "unknown";
  }
  return "";
}

std::string_view toString(PressureStage stage) {
  switch (stage) {
    case PressureStage::idle:
      return "idle";
    case PressureStage::click:
      return "click";
    case PressureStage::forceClick:
      return "forceClick";
  }
  return "";
}

MagnificationPhase magnificationPhase(GesturePhase platformPhase) {
  if (platformPhase.contains(GesturePhase::began)) return MagnificationPhase::began;
  if (platformPhase.contains(GesturePhase::changed)) return MagnificationPhase::changed;
  if (platformPhase.contains(GesturePhase::ended)) return MagnificationPhase::ended;
  if (platformPhase.contains(GesturePhase::cancelled)) return MagnificationPhase::cancelled;
  return MagnificationPhase::unknown;
}

PressureStage pressureStage(std::int64_t platformStage) {
  switch (platformStage) {
    case 1:
      return PressureStage::click;
    case 2:
      return PressureStage::forceClick;
    default:
      return PressureStage::idle;
  }
}

std::string DragPayload::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addLabelComponent(caseName())
      .addBodyComponent(elementTypeIdentifier_)
      .build();
}

std::string MagnificationEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("position", position_)
      .addBodyComponent("modifierFlags", modifierFlags_)
      .addBodyComponent("magnification", magnification_)
      .addBodyComponent("phase", phase_)
      .build();
}

std::string PressureEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("position", position_)
      .addBodyComponent("modifierFlags", modifierFlags_)
      .addBodyComponent("pressure", pressure_)
      .addBodyComponent("stage", stage_)
      .build();
}

std::string DraggingEnteredEvent::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(debugTypeName)
      .addBodyComponent("position", position_)
      .addBodyComponent("payload", payload_)
      .build();
}

}  // namespace plexa_core
