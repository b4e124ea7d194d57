// The default primary handler's keys and the commands it hears of: Return renames, the space bar
// pans, delete removes, escape clears the selection; an element inserted by a command gets its
// caption editor, the palette commands become palette requests at a computed place, and the
// rename command starts the same editing as Return.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/PanEventHandlers.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/DocumentEditActions.h"
#include "plexa_core/store/DocumentStatePalettePosition.h"
#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"

namespace plexa_core {

namespace {

EventHandlerOutput primaryKeysSpaceKeyPress() {
  // The open hand until the space bar is released.
  EventHandlerOutput output;
  output.setTransition(
      EventHandlerTransition::to(std::make_shared<PanHoverEventHandler>(PanHoverEventHandlerEnterMode::regular())));
  return output;
}

EventHandlerOutput primaryKeysDeleteKeyPress(const DocumentState& state) {
  EventHandlerOutput output;
  if (std::optional<RemovalAction> removal = makeRemovalAction(RemovalActionIntent::delete_, state))
    output.addAction(*removal);
  else
    output.addUIRequest(BeepUIRequest());
  return output;
}

EventHandlerOutput primaryKeysEscapeKeyPress(const DocumentState& state) {
  EventHandlerOutput output;
  if (state.canvasState.selection.items.empty())
    output.addUIRequest(BeepUIRequest());
  else
    output.addAction(SelectionAction::clear());
  return output;
}

// Elements win over relationships; of several, the one latest in the diagram's order, except
// that a relationship that already has a body label wins over a later one without.
std::optional<EventHandlerOutput> primaryKeysRenameObjectTrigger(const DefaultPrimaryLoopEventHandler& handler,
                                                                 const DocumentState& state) {
  const plexa_model::Diagram& diagram = state.diagram;
  const CanvasSelection& selection = state.canvasState.selection;

  // Only the selection is walked, by diagram index: a rename costs nothing per unselected object.
  std::optional<std::pair<std::int64_t, DefaultPrimaryLoopEventHandler::ElementIdentifier>> lastElement;
  for (const DefaultPrimaryLoopEventHandler::ElementIdentifier& element : selection.elementIdentifiers()) {
    if (!diagram.containsElement(element)) continue;
    const std::int64_t index = diagram.indexOfElement(element);
    if (!lastElement || index > lastElement->first) lastElement.emplace(index, element);
  }
  if (lastElement) return handler.handleElementCaptionEditTrigger(lastElement->second, state);

  std::vector<std::pair<std::int64_t, DefaultPrimaryLoopEventHandler::RelationshipIdentifier>> relationships;
  for (const DefaultPrimaryLoopEventHandler::RelationshipIdentifier& relationship : selection.relationshipIdentifiers())
    if (diagram.containsRelationship(relationship))
      relationships.emplace_back(diagram.indexOfRelationship(relationship), relationship);
  if (relationships.empty()) return std::nullopt;
  std::sort(relationships.begin(), relationships.end(),
            [](const auto& left, const auto& right) { return left.first > right.first; });
  const DefaultPrimaryLoopEventHandler::RelationshipIdentifier* chosen = &relationships.front().second;
  for (const auto& [index, relationship] : relationships)
    if (diagram.identifierOfLabelAttachedToRelationship(relationship, plexa_model::RelationshipLabelPosition::body)) {
      chosen = &relationship;
      break;
    }
  return handler.handleRelationshipLabelEditTrigger(*chosen, state);
}

// The canvas point at the centre of where a new element would go inside the visible rectangle.
vellox::Point primaryKeysAddElementPositionInScrollRect(const vellox::Rect& scrollRect, const DocumentState& state) {
  const CanvasScale& scale = state.canvasState.scale;
  const CanvasToGridConvertor toGrid(scale, CanvasToGridRounding::toNearestOrEven());
  const plexa_model::GridRect rect(toGrid.convert(scrollRect.origin.x), toGrid.convert(scrollRect.origin.y),
                                   toGrid.convert(scrollRect.size.width), toGrid.convert(scrollRect.size.height));
  const plexa_model::GridPoint center = plexa_model::computeCenterForElementInsertion(state.diagram, rect);
  return GridToCanvasConvertor(scale).convert(center);
}

PaletteConfiguration primaryKeysPaletteConfigurationForTrigger(const PaletteInteractionTrigger& trigger,
                                                               const DocumentState& state) {
  if (trigger.is<PaletteInteractionTrigger::AddElement>()) {
    const PaletteInteractionTriggerLocationSpecification& location =
        trigger.as<PaletteInteractionTrigger::AddElement>().locationSpecification;
    if (location.is<PaletteInteractionTriggerLocationSpecification::Toolbar>())
      return PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add,
                                  PaletteLocation::toolbar());
    const PaletteInteractionTriggerCanvasLocationSpecification& canvas =
        location.as<PaletteInteractionTriggerLocationSpecification::Canvas>().specification;
    const vellox::Point position =
        canvas.is<PaletteInteractionTriggerCanvasLocationSpecification::ScrollRectBased>()
            ? primaryKeysAddElementPositionInScrollRect(
                  canvas.as<PaletteInteractionTriggerCanvasLocationSpecification::ScrollRectBased>().rect, state)
            : state.canvasState.recentContextMenuPosition.value_or(vellox::Point::zero);
    return PaletteConfiguration(plexa_model::ObjectTypeKind::elementType, PalettePurpose::add,
                                PaletteLocation::canvas(position, true));
  }
  const PaletteInteractionTrigger::SetType& setType = trigger.as<PaletteInteractionTrigger::SetType>();
  if (setType.locationSpecification.is<PaletteInteractionTriggerLocationSpecification::Toolbar>())
    return PaletteConfiguration(setType.typeKind, PalettePurpose::set, PaletteLocation::toolbar());
  const vellox::Point position = calculateCanvasPalettePositionForSetType(
      state, setType.typeKind,
      setType.locationSpecification.as<PaletteInteractionTriggerLocationSpecification::Canvas>().specification);
  return PaletteConfiguration(setType.typeKind, PalettePurpose::set, PaletteLocation::canvas(position, true));
}

EventHandlerOutput primaryKeysPaletteInteractionTrigger(const PaletteInteractionTrigger& trigger,
                                                        const DocumentState& state) {
  EventHandlerOutput output;
  output.addUIRequest(PaletteUIRequest::show(primaryKeysPaletteConfigurationForTrigger(trigger, state)));
  return output;
}

std::optional<EventHandlerOutput> primaryKeysElementInsertionDispatchedAsCommand(const ElementInsertionAction& action) {
  // The debug command's sample element is not meant to be named.
  if (action.isSample) return std::nullopt;
  EventHandlerOutput output;
  output.setTransition(EventHandlerTransition::to(std::make_shared<ElementCaptionEditEventHandler>(
      action.elementIdentifier, true, TextEditEventHandlerInitialSelectionBehavior::request(TextEditorSelectionRequest::none()))));
  return output;
}

std::optional<EventHandlerOutput> primaryKeysPasteDispatchedAsCommand(const PasteAction& action) {
  if (action.intent != PasteActionIntent::duplicate) return std::nullopt;
  // The copies land under the pointer's menu otherwise.
  EventHandlerOutput output;
  output.setTimerRequest(TimerRequest{TimerIdentifier::updateHoverMenuDisplayState, TimerRequestKind::cancel()});
  return output;
}

}  // namespace

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleKeyEvent(const KeyEvent& event,
                                                                                 const EventHandlingContext& context) {
  // Only presses count, whatever modifiers are held.
  if (!eventIs<KeyDownEvent>(event)) return std::nullopt;
  switch (event.key().caseValue()) {
    case Key::Case::return_:
    case Key::Case::enter:
      return primaryKeysRenameObjectTrigger(*this, context.documentState);
    case Key::Case::space:
      return primaryKeysSpaceKeyPress();
    case Key::Case::delete_:
    case Key::Case::forwardDelete:
      return primaryKeysDeleteKeyPress(context.documentState);
    case Key::Case::escape:
      return primaryKeysEscapeKeyPress(context.documentState);
    case Key::Case::arrow:
    case Key::Case::tab:
    case Key::Case::other:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleDocumentActionDispatchEvent(
    const DocumentActionDispatchEvent& event, const EventHandlingContext& context) {
  const DocumentTaggedAction& tagged = event.action();
  // What handlers emitted themselves comes back too; only commands are answered.
  if (tagged.tag != DocumentActionSource::command) return std::nullopt;
  const DocumentAction& action = tagged.action;
  if (action.isRegular()) {
    const DocumentRegularAction& regular = action.regular();
    if (regular.is<PaletteInteractionTriggerAction>())
      return primaryKeysPaletteInteractionTrigger(regular.as<PaletteInteractionTriggerAction>().trigger,
                                                  context.documentState);
    if (regular.is<RenameObjectTriggerAction>()) return primaryKeysRenameObjectTrigger(*this, context.documentState);
    return std::nullopt;
  }
  if (action.isUndoable()) {
    const DocumentUndoableAction& undoable = action.undoable();
    if (undoable.is<PasteAction>()) return primaryKeysPasteDispatchedAsCommand(undoable.as<PasteAction>());
    if (undoable.is<ElementInsertionAction>())
      return primaryKeysElementInsertionDispatchedAsCommand(undoable.as<ElementInsertionAction>());
  }
  return std::nullopt;
}

}  // namespace plexa_core
