#include "plexa_core/events/SelectionEventHandler.h"

#include <utility>

#include "plexa_core/events/UIRequests.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/SelectionActions.h"
#include "vellox/geometry/Size.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

namespace {

// Items in exactly one of the two selections.
CanvasSelection selectionSymmetricDifference(const CanvasSelection& a, const CanvasSelection& b) {
  CanvasSelection result = a;
  for (const CanvasSelectionItem& item : b.items) {
    if (!result.items.erase(item)) result.items.insert(item);
  }
  return result;
}

}  // namespace

vellox::Rect SelectionEventHandler::selectionRect(const vellox::Point& pressPosition, const vellox::Point& position) {
  return vellox::Rect::fromPoints(pressPosition.rounded(), position.rounded(), vellox::Size(1, 1));
}

std::optional<EventHandlerTransitionOutput> SelectionEventHandler::activate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(SelectionRectAction::insert(selectionRect(initialEvent_.position(), initialEvent_.position())));
  return output;
}

std::optional<EventHandlerTransitionOutput> SelectionEventHandler::deactivate(const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  output.addAction(SelectionRectAction::remove());
  return output;
}

bool SelectionEventHandler::updateCurrentSelection(const vellox::Rect& rect, ModifierFlags flags,
                                                   const vellox::Canvas& canvas) {
  CanvasSelection hit = CanvasSelection::forSelectionRect(rect, canvas);
  // Only while command is held: releasing it mid-drag falls back to replacing.
  CanvasSelection next = initialMode_ == CanvasSelectionAdjustmentMode::extendByToggling &&
                                 flags.contains(ModifierFlags::command)
                             ? selectionSymmetricDifference(initialSelection_, hit)
                             : std::move(hit);
  if (next == currentSelection_) return false;
  currentSelection_ = std::move(next);
  return true;
}

std::optional<EventHandlerOutput> SelectionEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    const vellox::Rect rect = selectionRect(initialEvent_.position(), drag->position());
    EventHandlerOutput output;
    output.addAction(SelectionRectAction::update(rect));
    if (updateCurrentSelection(rect, drag->modifierFlags(), input.context.canvas))
      output.addAction(SelectionAction::set(currentSelection_));
    return output;
  }
  if (const auto* modifiers = eventAs<ModifierFlagsChangedEvent>(event)) {
    // The band stays where it is drawn; only the toggling changes.
    const vellox::Rect rect = selectionRect(initialEvent_.position(), modifiers->position());
    EventHandlerOutput output;
    if (updateCurrentSelection(rect, modifiers->modifierFlags(), input.context.canvas))
      output.addAction(SelectionAction::set(currentSelection_));
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::toDefault());
    return output;
  }
  return std::nullopt;
}

std::optional<EventHandlerTransitionOutput> SelectionThresholdCheckEventHandler::activate(
    const EventHandlerTransitionInput&) {
  EventHandlerTransitionOutput output;
  if (!initialSelection_.items.empty() && initialSelectionMode_ == CanvasSelectionAdjustmentMode::replace)
    output.addAction(SelectionAction::clear());
  return output;
}

EventHandlerOutput SelectionThresholdCheckEventHandler::handOverToSelection(const EventHandlerInput& input) const {
  EventHandlerOutput output;
  output.addUIRequest(TrackpadUIRequest::disableForceClick());
  output.setTransition(EventHandlerTransition::to(
      std::make_shared<SelectionEventHandler>(initialEvent_, initialSelectionMode_, initialSelection_,
                                              input.context.documentState.canvasState.selection),
      input.event));
  return output;
}

std::optional<EventHandlerOutput> SelectionThresholdCheckEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  if (const auto* drag = eventAs<LeftMouseDraggedEvent>(event)) {
    const float distance = vellox::Vector(initialEvent_.position(), drag->position()).length();
    if (distance <= dragThreshold) return std::nullopt;
    return handOverToSelection(input);
  }
  if (eventIs<ModifierFlagsChangedEvent>(event)) return handOverToSelection(input);
  if (const auto* pressure = eventAs<PressureEvent>(event)) {
    if (pressure->stage() != PressureStage::forceClick) return std::nullopt;
    EventHandlerOutput output;
    output.addUIRequest(PaletteUIRequest::show(
        PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add,
                             PaletteLocation::canvas(pressure->position(), false))));
    return output;
  }
  if (eventIs<LeftMouseUpEvent>(event)) {
    // The default handler takes the release as a click on the canvas.
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::toDefault(input.event));
    return output;
  }
  return std::nullopt;
}

}  // namespace plexa_core
