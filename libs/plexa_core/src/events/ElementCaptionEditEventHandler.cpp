#include "plexa_core/events/ElementCaptionEditEventHandler.h"

#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

DocumentRegularAction ElementCaptionEditEventHandlerActionsBuilder::buildSessionBeginAction(
    const DocumentState& state) const {
  const plexa_model::Element& element = state.diagram.loadElement(elementIdentifier_);
  return ElementCaptionEditSessionAction::begin(elementIdentifier_, element.caption, isInsertion_).wrapped();
}

DocumentRegularAction ElementCaptionEditEventHandlerActionsBuilder::buildSessionUpdateAction(
    const DocumentState&, const std::string& newString) const {
  return ElementCaptionEditSessionAction::update(plexa_model::ElementCaption(newString)).wrapped();
}

DocumentRegularAction ElementCaptionEditEventHandlerActionsBuilder::buildSessionFinishAction(const DocumentState&) const {
  return ElementCaptionEditSessionAction::finish().wrapped();
}

std::optional<DocumentUndoableAction> ElementCaptionEditEventHandlerActionsBuilder::buildCommitAction(
    const DocumentState& state) const {
  // Identifiers and the insertion flag come from the running session.
  std::optional<ElementCaptionEditAction> action = ElementCaptionEditAction::fromState(state);
  if (!action) return std::nullopt;
  return action->wrapped();
}

}  // namespace plexa_core
