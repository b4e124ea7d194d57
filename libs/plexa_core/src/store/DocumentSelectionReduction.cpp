#include "plexa_core/store/DocumentSelectionReduction.h"

#include <memory>
#include <optional>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/SelectionRectCanvasObject.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

namespace {

// Every case but `set` builds a new selection; `set` hands its own on without a copy.
std::optional<CanvasSelection> computedSelectionForAction(const SelectionAction& action, const DocumentState& state) {
  if (action.is<SelectionAction::Set>()) return std::nullopt;
  if (action.is<SelectionAction::SameType>())
    return CanvasSelection::ofObjectIdentifiers(
        plexa_model::identifiersOfObjects(state.diagram, action.as<SelectionAction::SameType>().typeIdentifier));
  if (action.is<SelectionAction::Clear>()) return CanvasSelection::empty();
  if (action.is<SelectionAction::All>())
    return CanvasSelection::ofObjects(state.diagram.allElementIdentifiers(),
                                      state.diagram.allRelationshipIdentifiers());
  const CanvasSelection& current = state.canvasState.selection;
  const plexa_model::Diagram::ConnectedObjectIdentifiers connected =
      state.diagram.identifiersOfObjectsConnectedTo(current.elementIdentifiers(), current.relationshipIdentifiers());
  return CanvasSelection::ofObjects(connected.elementIdentifiers, connected.relationshipIdentifiers);
}

}  // namespace

void reduceSelectionAction(DocumentState& state, const SelectionAction& action,
                           const std::function<vellox::CanvasChangeToken()>& changeToken) {
  const std::optional<CanvasSelection> computed = computedSelectionForAction(action, state);
  setCanvasSelection(state, computed ? *computed : action.as<SelectionAction::Set>().selection, changeToken());
}

void reduceSelectionRectAction(DocumentState& state, const SelectionRectAction& action,
                               const std::function<vellox::CanvasChangeToken()>& changeToken) {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::selectionRect();
  if (action.is<SelectionRectAction::Insert>()) {
    state.canvasContent.appendObject(
        SelectionRectCanvasObject(action.as<SelectionRectAction::Insert>().rect,
                                  std::make_shared<const plexa_model::ThemeValues>(state.theme.values())),
        canvas_layer::interaction, changeToken());
  } else if (action.is<SelectionRectAction::Update>()) {
    // The theme values stay those of the insertion.
    const vellox::Rect& rect = action.as<SelectionRectAction::Update>().rect;
    state.canvasContent.changeTypedObject<SelectionRectCanvasObject>(
        identifier, changeToken(), [&](SelectionRectCanvasObject& object) { object.setSelectionRect(rect); });
  } else {
    state.canvasContent.removeObject(identifier);
  }
}

}  // namespace plexa_core
