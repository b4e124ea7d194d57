#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/RelationshipLabelHitArea.h"
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_core/store/SelectionActions.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {
namespace {

// The selection a context click on an object leads to: none when the object is already selected
// (the menu then acts on the whole selection), else the object alone. Modifier flags do not
// change it.
std::optional<CanvasSelection> contextMenuSelectionForObject(const CanvasSelection& selection,
                                                             const plexa_model::ObjectIdentifier& object) {
  const CanvasSelectionItem item = CanvasSelectionItem::object(object);
  if (selection.items.contains(item)) return std::nullopt;
  CanvasSelection newSelection;
  newSelection.items.insert(item);
  return newSelection;
}

}  // namespace

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleRightMouseEvent(
    const RightMouseEvent& event, const EventHandlingContext& context) {
  if (const auto* press = eventAs<RightMouseDownEvent>(event))
    return handleMouseDownEventForDisplayingContextMenu(*press, context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleMouseDownEventForDisplayingContextMenu(
    const MouseDownEvent& event, const EventHandlingContext& context) {
  const DocumentState& state = context.documentState;
  const CanvasSelection& selection = state.canvasState.selection;
  const std::optional<vellox::AnyHitArea> hitArea =
      vellox::hitTest(context.canvas, event.position(), hit_test_constraint::pointerInteraction());
  if (hitArea) {
    if (const auto* body = hitArea->getIf<ElementBodyHitArea>())
      return _handleMouseDownEventForDisplayingContextMenu(
          event,
          contextMenuSelectionForObject(selection, plexa_model::ObjectIdentifier::element(body->elementIdentifier())),
          false, std::nullopt, state);
    if (const std::optional<RelationshipIdentifier> relationship = relationshipIdentifierOfHitArea(*hitArea))
      return _handleMouseDownEventForDisplayingContextMenu(
          event, contextMenuSelectionForObject(selection, plexa_model::ObjectIdentifier::relationship(*relationship)),
          false, std::nullopt, state);
    if (const auto* label = hitArea->getIf<RelationshipLabelHitArea>())
      return _handleMouseDownEventForDisplayingContextMenu(
          event,
          contextMenuSelectionForObject(selection,
                                        plexa_model::ObjectIdentifier::relationship(label->relationshipIdentifier)),
          false, label->labelIdentifier, state);
    // A hover-menu button has no context menu.
    if (hitArea->is<ElementHoverMenuButtonHitArea>()) return std::nullopt;
  }
  // Empty canvas, or an area that counts as such: nothing stays selected and pasting goes here.
  return _handleMouseDownEventForDisplayingContextMenu(event, CanvasSelection::empty(), true, std::nullopt, state);
}

EventHandlerOutput DefaultPrimaryLoopEventHandler::_handleMouseDownEventForDisplayingContextMenu(
    const MouseDownEvent& event, const std::optional<CanvasSelection>& newSelection, bool shouldUpdatePasteLocation,
    const std::optional<LabelIdentifier>& identifierOfTargetRelationshipLabel, const DocumentState& state) const {
  CanvasContextMenuDescriptor descriptor =
      CanvasContextMenuDescriptor::forSelection(newSelection, identifierOfTargetRelationshipLabel, state);
  EventHandlerOutput output;
  if (newSelection) output.addAction(SelectionAction::set(*newSelection));
  if (shouldUpdatePasteLocation) output.addAction(PasteLocationAction::changeAfterClick(event.position()));
  output.addAction(ContextMenuPositionMemorizationAction{event.position()});
  output.addAction(HoverAction::clear());
  output.addAction(HoverMenuDisplayAction::clear());
  output.addUIRequest(ContextMenuUIRequest(event.position(), std::move(descriptor)));
  output.addSyncEvent(RelationshipInsertionViaKeyDeactivateHoverSyncEvent({EventHandlingLoopIdentifier::secondary}));
  // No transition: the default handler stays current while the menu is open.
  return output;
}

}  // namespace plexa_core
