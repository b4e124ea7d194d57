#include "plexa_core/interaction/RelationshipLabelInsertionSession.h"

#include <memory>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipLabelInsertionCanvasObject.h"
#include "plexa_core/interaction/RelationshipLabelCaptionMeasurement.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"

namespace plexa_core {

void RelationshipLabelInsertionSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                                    const InteractionStateValues& stateValues,
                                                                    const DocumentStrings&,
                                                                    const vellox::CanvasChangeToken& changeToken) const {
  content.appendObject(
      RelationshipLabelInsertionCanvasObject(
          state.geometry, parameters.labelStyle,
          RelationshipLabelDebugAppearance{stateValues.debugState.textDebugAppearanceEnabled},
          std::make_shared<const plexa_model::ThemeValues>(stateValues.themeValues),
          std::make_shared<const DynamicColorSet>(stateValues.canvasState.dynamicColorSet),
          CanvasScaleContext(stateValues.canvasState.scale)),
      canvas_layer::relationshipLabelInsertion, changeToken);
}

void RelationshipLabelInsertionSession::adjustCanvasContentForUpdate(vellox::CanvasContent& content,
                                                                     const InteractionStateValues&,
                                                                     const DocumentStrings&,
                                                                     const vellox::CanvasChangeToken& changeToken) const {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::relationshipLabelInsertion();
  if (!content.containsObject<RelationshipLabelInsertionCanvasObject>(identifier)) return;
  content.changeTypedObject<RelationshipLabelInsertionCanvasObject>(
      identifier, changeToken,
      [this](RelationshipLabelInsertionCanvasObject& object) { object.setLabelGeometry(state.geometry); });
}

void RelationshipLabelInsertionSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                                   const InteractionStateValues&,
                                                                   const DocumentStrings&,
                                                                   const vellox::CanvasChangeToken&) const {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::relationshipLabelInsertion();
  if (content.containsObject(identifier)) content.removeObject(identifier);
}

void RelationshipLabelInsertionSessionReducer::reduce(const RelationshipLabelInsertionSessionAction& action,
                                                      DocumentState& state) const {
  using Action = RelationshipLabelInsertionSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.relationshipIdentifier, payload.labelPosition, state);
  } else if (action.is<Action::Update>()) {
    update(action.as<Action::Update>().newCaption, state);
  } else {
    finish(state);
  }
}

plexa_model::RelationshipLabelGeometry RelationshipLabelInsertionSessionReducer::computeGeometryForCaption(
    plexa_model::RelationshipLabelPosition position,
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    const plexa_model::RelationshipLabelCaption& caption, const DocumentState& state) const {
  RelationshipLabelCaptionMeasurer measurer =
      makeBaseZoomLabelCaptionMeasurer(*context_.textMeasurer, state.canvasState.scale);
  return plexa_model::computeInitialGeometryForNewRelationshipLabel(state.diagram, position, relationshipIdentifier,
                                                                    caption, measurer);
}

void RelationshipLabelInsertionSessionReducer::begin(
    const toolwerk::IdentifierOf<plexa_model::Relationship>& relationshipIdentifier,
    plexa_model::RelationshipLabelPosition labelPosition, DocumentState& state) const {
  const plexa_model::RelationshipLabelStyle labelStyle =
      plexa_model::styleOfRelationshipLabelAtRelationship(state.diagram, relationshipIdentifier);
  const plexa_model::RelationshipLabelCaption emptyCaption = plexa_model::RelationshipLabelCaption::empty();
  plexa_model::RelationshipLabelGeometry geometry =
      computeGeometryForCaption(labelPosition, relationshipIdentifier, emptyCaption, state);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  clearPointerDecorations(state, changeToken);
  RelationshipLabelInsertionSession session(
      RelationshipLabelInsertionSessionParameters{relationshipIdentifier, labelPosition, labelStyle},
      RelationshipLabelInsertionSessionState{geometry, emptyCaption});
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void RelationshipLabelInsertionSessionReducer::update(const plexa_model::RelationshipLabelCaption& newCaption,
                                                      DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipLabelInsertionSession>();
  if (running == nullptr) return;
  const plexa_model::RelationshipLabelGeometry geometry = computeGeometryForCaption(
      running->parameters.labelPosition, running->parameters.relationshipIdentifier, newCaption, state);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  clearPointerDecorations(state, changeToken);
  updateInteractionSession<RelationshipLabelInsertionSession>(
      state, context_.strings, changeToken, [&](RelationshipLabelInsertionSessionState& sessionState) {
        sessionState.geometry = geometry;
        sessionState.caption = newCaption;
      });
}

void RelationshipLabelInsertionSessionReducer::finish(DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<RelationshipLabelInsertionSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::Relationship> relationship = running->parameters.relationshipIdentifier;
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  terminateInteraction(state, changeToken);
  setCanvasSelection(state, CanvasSelection::ofRelationships(std::vector{relationship}), changeToken);
}

}  // namespace plexa_core
