#include "plexa_core/store/ElementUndoableActionReduction.h"

#include <vector>

#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/interaction/ElementResizeSession.h"
#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_core/store/InteractionState.h"
#include "plexa_model/diagram/DiagramError.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "plexa_model/operations/ElementCaptionEdit.h"
#include "plexa_model/operations/ElementResize.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"
#include "plexa_model/operations/ObjectsRemovalSpecification.h"

namespace plexa_core {

namespace {

template <class Action>
typename plexa_model::OperationSpecification<typename Action::ForwardSpecification,
                                             typename Action::BackwardSpecification>
elementActionSpecificationForMode(const Action& action, store::UndoMode mode) {
  using Specification = plexa_model::OperationSpecification<typename Action::ForwardSpecification,
                                                            typename Action::BackwardSpecification>;
  return mode == store::UndoMode::undo ? Specification::backward(action.backwardSpecification)
                                       : Specification::forward(action.forwardSpecification);
}

// After a command changed the element in place: it alone selected, no hover, no menu.
void selectChangedElementAlone(DocumentState& state, const toolwerk::IdentifierOf<plexa_model::Element>& element,
                               const vellox::CanvasChangeToken& changeToken) {
  setCanvasSelection(state, CanvasSelection::ofElements(std::vector{element}), changeToken);
  clearPointerDecorations(state, changeToken);
}

}  // namespace

std::optional<ElementCaptionEditAction> ElementCaptionEditAction::fromState(const DocumentState& state) {
  const auto* session = state.interactionState.currentSessionAs<ElementCaptionEditSession>();
  if (session == nullptr || !session->state.newCaption) return std::nullopt;
  ForwardSpecification forward{session->parameters.elementIdentifier, *session->state.newCaption};
  BackwardSpecification backward = plexa_model::computeBackwardElementCaptionEditSpecification(state.diagram, forward);
  return ElementCaptionEditAction{std::move(forward), std::move(backward), session->parameters.isInsertion};
}

std::optional<ElementResizeAction> ElementResizeAction::fromState(const DocumentState& state) {
  const auto* session = state.interactionState.currentSessionAs<ElementResizeSession>();
  if (session == nullptr) return std::nullopt;
  if (session->state.delta == plexa_model::GridScalar(0)) return std::nullopt;
  ForwardSpecification forward{
      session->parameters.elementIdentifier,
      plexa_model::ElementResizeParameters(session->parameters.resizeHandle, session->state.alignment,
                                           session->state.delta)};
  BackwardSpecification backward = plexa_model::computeBackwardElementResizeSpecification(state.diagram, forward);
  return ElementResizeAction{std::move(forward), std::move(backward)};
}

void ElementUndoableActionReducer::handleElementInsertion(const ElementInsertionAction& action, DocumentState& state,
                                                          store::UndoMode mode) const {
  if (mode == store::UndoMode::undo) {
    if (!state.diagram.containsElement(action.elementIdentifier))
      throw plexa_model::DiagramError::elementMissing(action.elementIdentifier);
    const vellox::CanvasChangeToken changeToken = context_.changeToken();
    setCanvasSelection(state, CanvasSelection::empty(), changeToken);
    clearPointerDecorations(state, changeToken);
    const plexa_model::ObjectsRemovalEffect effect = state.diagram.removeElement(action.elementIdentifier);
    removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                         effect.relationshipLabelIdentifiers);
    return;
  }
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  plexa_model::ElementGeometry geometry = plexa_model::computeInitialElementGeometry(
      state.diagram, action.typeIdentifier, action.centerPoint, action.caption, prober);
  const plexa_model::ObjectsInsertionEffect effect = state.diagram.insertElement(
      plexa_model::ElementInsertionSpecification(action.elementIdentifier, action.typeIdentifier, action.caption,
                                                 std::move(geometry), plexa_model::InsertionMode::append()));
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  insertCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers, context_.strings, context_.textMeasurer,
                                       changeToken);
  setCanvasSelection(state, CanvasSelection::ofObjects(effect.elementIdentifiers, effect.relationshipIdentifiers),
                     changeToken);
  setCanvasHover(state, CanvasHover::none(), changeToken);
  setHoverMenuDisplayState(state,
                           CanvasHoverMenuDisplayState{CanvasHoverMenuTarget::element(action.elementIdentifier),
                                                       CanvasHoverMenuTrigger::direct},
                           changeToken);
}

void ElementUndoableActionReducer::handleElementCaptionEdit(const ElementCaptionEditAction& action,
                                                            DocumentState& state, store::UndoMode mode) const {
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  const plexa_model::ElementCaptionEditEffect effect =
      plexa_model::editElementCaption(state.diagram, elementActionSpecificationForMode(action, mode), prober);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                      effect.relationshipLabelIdentifiers, changeToken);
  syncOrderWithDiagram(state.canvasContent, state.diagram, changeToken);
  if (mode == store::UndoMode::do_) return;
  selectChangedElementAlone(state, action.forwardSpecification.elementIdentifier, changeToken);
}

void ElementUndoableActionReducer::handleElementResize(const ElementResizeAction& action, DocumentState& state,
                                                       store::UndoMode mode) const {
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  const plexa_model::ElementResizeEffect effect =
      plexa_model::resizeElement(state.diagram, elementActionSpecificationForMode(action, mode), prober);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                      effect.relationshipLabelIdentifiers, changeToken);
  syncOrderWithDiagram(state.canvasContent, state.diagram, changeToken);
  if (mode == store::UndoMode::do_) return;
  selectChangedElementAlone(state, action.forwardSpecification.elementIdentifier, changeToken);
}

}  // namespace plexa_core
