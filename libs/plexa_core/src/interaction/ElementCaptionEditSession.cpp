#include "plexa_core/interaction/ElementCaptionEditSession.h"

#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/operations/ElementCaptionEdit.h"

namespace plexa_core {

namespace {

void setEditedElementHighlight(vellox::CanvasContent& content,
                               const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
                               ElementInteractionHighlightState highlight, const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier identifier = canvas_object_identifier::element(elementIdentifier);
  if (!content.containsObject<ElementCanvasObject>(identifier)) return;
  content.changeTypedObject<ElementCanvasObject>(identifier, changeToken, [&](ElementCanvasObject& element) {
    element.interactionState().highlightState = highlight;
  });
}

}  // namespace

void ElementCaptionEditSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                            const InteractionStateValues&, const DocumentStrings&,
                                                            const vellox::CanvasChangeToken& changeToken) const {
  setEditedElementHighlight(content, parameters.elementIdentifier, ElementInteractionHighlightState::editing,
                            changeToken);
}

void ElementCaptionEditSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                           const InteractionStateValues&, const DocumentStrings&,
                                                           const vellox::CanvasChangeToken& changeToken) const {
  setEditedElementHighlight(content, parameters.elementIdentifier, ElementInteractionHighlightState::none, changeToken);
}

void ElementCaptionEditSessionReducer::reduce(const ElementCaptionEditSessionAction& action,
                                              DocumentState& state) const {
  using Action = ElementCaptionEditSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.elementIdentifier, payload.initialCaption, payload.isInsertion, state);
  } else if (action.is<Action::Update>()) {
    update(action.as<Action::Update>().newCaption, state);
  } else {
    finish(state);
  }
}

void ElementCaptionEditSessionReducer::begin(const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
                                             const plexa_model::ElementCaption& initialCaption, bool isInsertion,
                                             DocumentState& state) const {
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  plexa_model::ElementCaptionEditInteractionBeginEffect effect =
      plexa_model::beginElementCaptionEditInteraction(state.diagram, elementIdentifier, initialCaption, prober);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::ofElements(std::vector{elementIdentifier}), changeToken);
  ElementCaptionEditSession session(
      ElementCaptionEditSessionParameters{elementIdentifier, isInsertion, InteractiveOrdering{std::move(effect.orderChange)}},
      ElementCaptionEditSessionState{std::move(geometry), std::nullopt});
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void ElementCaptionEditSessionReducer::update(const plexa_model::ElementCaption& newCaption,
                                              DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<ElementCaptionEditSession>();
  if (running == nullptr) return;
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  plexa_model::ElementCaptionEditInteractionUpdateEffect effect = plexa_model::updateElementCaptionEditInteraction(
      state.diagram, running->parameters.elementIdentifier, newCaption, prober);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  clearPointerDecorations(state, changeToken);
  // Most characters typed leave the geometry as it was: the objects it names stay as they are.
  updateInteractionSession<ElementCaptionEditSession>(
      state, context_.strings, changeToken,
      [&](ElementCaptionEditSessionState& sessionState) {
        sessionState.interactiveGeometry = std::move(geometry);
        sessionState.newCaption = newCaption;
      },
      InteractiveGeometryStamping::changedObjectsOnly);
}

void ElementCaptionEditSessionReducer::finish(DocumentState& state) const {
  terminateInteraction(state, context_.changeToken());
}

}  // namespace plexa_core
