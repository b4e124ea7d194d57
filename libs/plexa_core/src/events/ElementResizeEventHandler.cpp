#include "plexa_core/events/ElementResizeEventHandler.h"

#include <exception>
#include <utility>

#include "plexa_core/events/GestureRelease.h"
#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

namespace {

plexa_model::ElementResizeVerticalAlignment resizeAlignmentForFlags(ModifierFlags flags) {
  return flags.contains(ModifierFlags::option) ? plexa_model::ElementResizeVerticalAlignment::center
                                               : plexa_model::ElementResizeVerticalAlignment::oppositeEdge;
}

plexa_model::GridScalar resizeSizingStepOf(const DocumentState& state,
                                           const ElementResizeEventHandler::ElementIdentifier& elementIdentifier) {
  const plexa_model::Element& element = state.diagram.loadElement(elementIdentifier);
  return plexa_model::loadElementType(state.diagram, element.typeIdentifier).sizingStep();
}

}  // namespace

plexa_model::GridScalar elementResizeGridDelta(const DocumentState& state, plexa_model::ElementResizeHandle handle,
                                               plexa_model::GridScalar sizingStep, float pressX, float pointerX,
                                               ModifierFlags flags) {
  const float width = handle == plexa_model::ElementResizeHandle::right ? pointerX - pressX : pressX - pointerX;
  const CanvasToGridRounding rounding = flags.contains(ModifierFlags::option)
                                            ? CanvasToGridRounding::toNearestOrEven()
                                            : CanvasToGridRounding::toMultipleOf(sizingStep);
  return CanvasToGridConvertor(state.canvasState.scale, rounding).convert(width);
}

ElementResizeEventHandler::ElementResizeEventHandler(LeftMouseDownEvent initialEvent, ElementIdentifier elementIdentifier,
                                                     plexa_model::ElementResizeHandle resizeHandle,
                                                     const DocumentState& state)
    : initialEvent_(std::move(initialEvent)),
      elementIdentifier_(std::move(elementIdentifier)),
      resizeHandle_(resizeHandle),
      sizingStep_(resizeSizingStepOf(state, elementIdentifier_)),
      currentDelta_(0) {}

std::optional<EventHandlerTransitionOutput> ElementResizeEventHandler::activate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(ElementResizeSessionAction::begin(elementIdentifier_, resizeHandle_,
                                                     resizeAlignmentForFlags(initialEvent_.modifierFlags())));
  return output;
}

EventHandlerOutput ElementResizeEventHandler::handleRelease(const EventHandlerInput& input) const {
  EventHandlerOutput output;
  // Built before the finish is reduced: the finish ends the session the resize is made from.
  // No action for a width that ended where it began.
  std::optional<ElementResizeAction> resize;
  try {
    resize = ElementResizeAction::fromState(input.context.documentState);
  } catch (...) {
    // The gesture still ends: left current, this handler would keep the live geometry on the
    // canvas with nothing to end it.
    output.errorToReport = std::current_exception();
  }
  output.addAction(ElementResizeSessionAction::finish());
  if (resize) output.addAction(*resize);
  output.setTransition(EventHandlerTransition::toDefault());
  return output;
}

std::optional<EventHandlerOutput> ElementResizeEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    const plexa_model::GridScalar delta =
        elementResizeGridDelta(input.context.documentState, resizeHandle_, sizingStep_, initialEvent_.position().x,
                               drag->position().x, drag->modifierFlags());
    if (delta == currentDelta_) return std::nullopt;
    currentDelta_ = delta;
    EventHandlerOutput output;
    output.addAction(ElementResizeSessionAction::updateDelta(delta));
    return output;
  }
  if (const auto* change = eventAs<ModifierFlagsChangedEvent>(event)) {
    // Sent on every change, the same alignment included: the session recomputes the geometry.
    EventHandlerOutput output;
    output.addAction(ElementResizeSessionAction::updateAlignment(resizeAlignmentForFlags(change->modifierFlags())));
    return output;
  }
  if (releasesGesture(event)) return handleRelease(input);
  return std::nullopt;
}

}  // namespace plexa_core
