#pragma once

// Changing an element's width by dragging one of its hover menu's resize buttons: the handler
// runs the element-resize session while the button is held and commits one undoable resize at
// the release.

#include <optional>
#include <string_view>

#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/operations/ElementResizeParameters.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class ElementResizeEventHandler final : public EventHandler {
 public:
  static constexpr std::string_view debugTypeName = "ElementResizeEventHandler";
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;

  // Takes the sizing step of the element's type from the state's diagram. Throws the model's
  // error when the element or its type is missing.
  ElementResizeEventHandler(LeftMouseDownEvent initialEvent, ElementIdentifier elementIdentifier,
                            plexa_model::ElementResizeHandle resizeHandle, const DocumentState& state);

  std::string_view typeName() const override { return debugTypeName; }
  bool requiresContinuousTracking() const override { return true; }
  bool supportsAutoscroll() const override { return true; }

  // Begins the resize session, centred vertically when the press carries option.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const LeftMouseDownEvent& initialEvent() const { return initialEvent_; }
  const ElementIdentifier& elementIdentifier() const { return elementIdentifier_; }
  plexa_model::ElementResizeHandle resizeHandle() const { return resizeHandle_; }
  plexa_model::GridScalar sizingStep() const { return sizingStep_; }
  // The width change last sent to the store.
  plexa_model::GridScalar currentDelta() const { return currentDelta_; }

 private:
  EventHandlerOutput handleRelease(const EventHandlerInput& input) const;

  LeftMouseDownEvent initialEvent_;
  ElementIdentifier elementIdentifier_;
  plexa_model::ElementResizeHandle resizeHandle_;
  plexa_model::GridScalar sizingStep_;
  plexa_model::GridScalar currentDelta_;
};

// The width change of a resize drag from `pressX` to `pointerX` in grid units at the state's
// scale and zoom: outwards positive (to the right for the right handle, to the left for the
// left one). With option, the nearest whole grid unit (ties to even); without, the nearest
// multiple of the sizing step (halves away from zero).
plexa_model::GridScalar elementResizeGridDelta(const DocumentState& state, plexa_model::ElementResizeHandle handle,
                                               plexa_model::GridScalar sizingStep, float pressX, float pointerX,
                                               ModifierFlags flags);

}  // namespace plexa_core
