#include "plexa_core/store/TypeUndoableActionReduction.h"

#include <unordered_set>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/RelationshipLabelCaptionMeasurer.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_model/diagram/DiagramTypesInsertion.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_core {

namespace {

template <class Action>
plexa_model::OperationSpecification<typename Action::ForwardSpecification, typename Action::BackwardSpecification>
typeActionSpecificationForMode(const Action& action, store::UndoMode mode) {
  using Specification =
      plexa_model::OperationSpecification<typename Action::ForwardSpecification, typename Action::BackwardSpecification>;
  return mode == store::UndoMode::undo ? Specification::backward(action.backwardSpecification)
                                       : Specification::forward(action.forwardSpecification);
}

RelationshipLabelCaptionMeasurer makeTypeActionLabelCaptionMeasurer(const SessionReductionContext& context,
                                                                    const DocumentState& state) {
  return RelationshipLabelCaptionMeasurer(*context.textMeasurer,
                                          CanvasScaleContext(state.canvasState.scale.withBaseZoomLevel()));
}

// Under last-in-first-out undo a created type has no objects left when its creation is undone:
// the insertion made with it is undone first. Should the removal still take objects out, their
// canvas objects, selection items and any pointer decoration on them must not outlive them.
void dropCanvasStateOfObjectsRemovedWithTypes(DocumentState& state, const plexa_model::TypesRemovalEffect& effect,
                                              const vellox::CanvasChangeToken& changeToken) {
  if (effect.elementIdentifiers.empty() && effect.relationshipIdentifiers.empty() &&
      effect.relationshipLabelIdentifiers.empty())
    return;
  clearPointerDecorations(state, changeToken);
  removeCanvasObjectsForDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                       effect.relationshipLabelIdentifiers);
  // The removed objects have no canvas object left to unmark, and the objects still selected keep
  // their marks; the selection setter cannot be used, since it would look up the labels of
  // relationships the diagram no longer has.
  std::erase_if(state.canvasState.selection.items, [&](const CanvasSelectionItem& item) {
    const plexa_model::ObjectIdentifier& identifier = item.objectIdentifier();
    if (const auto* element = identifier.elementValueIfPresent()) return effect.elementIdentifiers.contains(*element);
    if (const auto* relationship = identifier.relationshipValueIfPresent())
      return effect.relationshipIdentifiers.contains(*relationship);
    return false;
  });
}

template <class Action>
void reduceTypeCreation(const Action& action, DocumentState& state, store::UndoMode mode,
                        const SessionReductionContext& context) {
  if (mode != store::UndoMode::undo) {
    plexa_model::insertTypes(state.diagram, action.forwardSpecification);
    return;
  }
  const plexa_model::TypesRemovalEffect effect = plexa_model::removeTypes(state.diagram, action.backwardSpecification);
  dropCanvasStateOfObjectsRemovedWithTypes(state, effect, context.changeToken());
}

}  // namespace

void TypeUndoableActionReducer::handleElementTypeCreateAction(const ElementTypeCreateAction& action,
                                                              DocumentState& state, store::UndoMode mode) const {
  reduceTypeCreation(action, state, mode, context_);
}

void TypeUndoableActionReducer::handleRelationshipTypeCreateAction(const RelationshipTypeCreateAction& action,
                                                                   DocumentState& state, store::UndoMode mode) const {
  reduceTypeCreation(action, state, mode, context_);
}

void TypeUndoableActionReducer::handleElementTypeChangeAction(const ElementTypeChangeAction& action,
                                                              DocumentState& state, store::UndoMode mode) const {
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  const plexa_model::ElementTypeChangeEffect effect =
      plexa_model::changeElementType(state.diagram, typeActionSpecificationForMode(action, mode), prober);
  syncCanvasObjectsWithDiagramObjects(state, effect.identifiersOfAffectedElements,
                                      effect.identifiersOfAffectedRelationships,
                                      effect.identifiersOfAffectedRelationshipLabels, context_.changeToken());
}

void TypeUndoableActionReducer::handleRelationshipTypeChangeAction(const RelationshipTypeChangeAction& action,
                                                                   DocumentState& state, store::UndoMode mode) const {
  // The model measures the labels again when the label font changes, so it takes a measurer.
  RelationshipLabelCaptionMeasurer measurer = makeTypeActionLabelCaptionMeasurer(context_, state);
  const plexa_model::RelationshipTypeChangeEffect effect =
      plexa_model::changeRelationshipType(state.diagram, typeActionSpecificationForMode(action, mode), measurer);
  syncCanvasObjectsWithDiagramObjects(state, {}, effect.identifiersOfRelationshipsForChangedType,
                                      effect.identifiersOfRelationshipLabelsForChangedType, context_.changeToken());
}

void TypeUndoableActionReducer::handleElementSetTypeAction(const ElementSetTypeAction& action, DocumentState& state,
                                                           store::UndoMode mode) const {
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  const plexa_model::ElementSetTypeEffect effect =
      plexa_model::setElementType(state.diagram, typeActionSpecificationForMode(action, mode), prober);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, effect.elementIdentifiers, effect.relationshipIdentifiers,
                                      effect.relationshipLabelIdentifiers, changeToken);
  // The forward objects in both directions: undo leaves the same objects selected.
  setCanvasSelection(state, CanvasSelection::ofElements(action.forwardSpecification.elementIdentifiers), changeToken);
  clearPointerDecorations(state, changeToken);
}

void TypeUndoableActionReducer::handleRelationshipSetTypeAction(const RelationshipSetTypeAction& action,
                                                                DocumentState& state, store::UndoMode mode) const {
  RelationshipLabelCaptionMeasurer measurer = makeTypeActionLabelCaptionMeasurer(context_, state);
  const plexa_model::RelationshipSetTypeEffect effect =
      plexa_model::setRelationshipType(state.diagram, typeActionSpecificationForMode(action, mode), measurer);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, {}, effect.relationshipIdentifiers, effect.relationshipLabelIdentifiers,
                                      changeToken);
  setCanvasSelection(state, CanvasSelection::ofRelationships(action.forwardSpecification.relationshipIdentifiers),
                     changeToken);
  clearPointerDecorations(state, changeToken);
}

void TypeUndoableActionReducer::handlePaletteCustomizationAction(const PaletteCustomizationAction& action,
                                                                 DocumentState& state, store::UndoMode mode) const {
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  RelationshipLabelCaptionMeasurer measurer = makeTypeActionLabelCaptionMeasurer(context_, state);
  const plexa_model::PaletteCustomizationEffect effect =
      plexa_model::customizePalette(state.diagram, typeActionSpecificationForMode(action, mode), prober, measurer);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  syncCanvasObjectsWithDiagramObjects(state, effect.identifiersOfAffectedElements,
                                      effect.identifiersOfAffectedRelationships,
                                      effect.identifiersOfAffectedRelationshipLabels, changeToken);
  setCanvasSelection(state,
                     CanvasSelection::ofObjects(effect.identifiersOfElementsForModifiedTypes,
                                                effect.identifiersOfRelationshipsForModifiedTypes),
                     changeToken);
}

}  // namespace plexa_core
