#include "plexa_core/interaction/ElementInsertionSession.h"

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementPreviewCanvasObject.h"
#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

ElementPreviewDescriptor ElementInsertionSession::makePreviewDescriptor(const plexa_model::Diagram& diagram,
                                                                        const ObjectStrings& objectStrings) const {
  using Descriptor = ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>;
  const Descriptor& typeDescriptor = state.typeDescriptor;
  if (typeDescriptor.is<Descriptor::Existing>()) {
    const plexa_model::ElementType& type =
        plexa_model::loadElementType(diagram, typeDescriptor.as<Descriptor::Existing>().typeIdentifier);
    if (state.isDrag)
      return ElementPreviewDescriptor::typed(ElementTypedPreviewDescriptor::canvasDragInsertion(
          state.centerPoint, type.attributes(), objectStrings.elementCaptionPlaceholderString));
    return ElementPreviewDescriptor::typed(ElementTypedPreviewDescriptor::canvasSelectedType(
        state.centerPoint, type.attributes(), objectStrings.elementCaptionPlaceholderString));
  }
  if (typeDescriptor.is<Descriptor::Edited>())
    return ElementPreviewDescriptor::typed(ElementTypedPreviewDescriptor::canvasEditedType(
        state.centerPoint, typeDescriptor.as<Descriptor::Edited>().values.attributes,
        objectStrings.elementCaptionPreviewString));
  return ElementPreviewDescriptor::untyped(ElementUntypedPreviewDescriptor{state.centerPoint});
}

void ElementInsertionSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                          const InteractionStateValues& stateValues,
                                                          const DocumentStrings& strings,
                                                          const vellox::CanvasChangeToken& changeToken) const {
  ElementPreviewDescriptor descriptor = makePreviewDescriptor(stateValues.diagram, strings.objectStrings);
  content.appendObject(
      ElementPreviewCanvasObject(std::move(descriptor), std::make_shared<const plexa_model::ThemeValues>(stateValues.themeValues),
                                 CanvasScaleContext(stateValues.canvasState.scale), textMeasurer),
      canvas_layer::interaction, changeToken);
}

void ElementInsertionSession::adjustCanvasContentForUpdate(vellox::CanvasContent& content,
                                                           const InteractionStateValues& stateValues,
                                                           const DocumentStrings& strings,
                                                           const vellox::CanvasChangeToken& changeToken) const {
  ElementPreviewDescriptor descriptor = makePreviewDescriptor(stateValues.diagram, strings.objectStrings);
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementPreview();
  if (!content.containsObject<ElementPreviewCanvasObject>(identifier)) return;
  content.changeTypedObject<ElementPreviewCanvasObject>(
      identifier, changeToken,
      [&](ElementPreviewCanvasObject& preview) { preview.setPreviewDescriptor(std::move(descriptor)); });
}

void ElementInsertionSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                         const InteractionStateValues&, const DocumentStrings&,
                                                         const vellox::CanvasChangeToken&) const {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementPreview();
  if (content.containsObject(identifier)) content.removeObject(identifier);
}

void ElementInsertionSessionReducer::reduce(const ElementInsertionSessionAction& action, DocumentState& state) const {
  using Action = ElementInsertionSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.isDrag, payload.typeDescriptor, payload.centerPoint, state);
  } else if (action.is<Action::UpdateTypeViaPalette>()) {
    updateTypeViaPalette(action.as<Action::UpdateTypeViaPalette>().typeDescriptor, state);
  } else if (action.is<Action::UpdatePositionViaDrag>()) {
    updatePositionViaDrag(action.as<Action::UpdatePositionViaDrag>().centerPoint, state);
  } else {
    finish(state);
  }
}

void ElementInsertionSessionReducer::begin(
    bool isDrag, const ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>& typeDescriptor,
    plexa_model::GridPoint centerPoint, DocumentState& state) const {
  ElementInsertionSession session(ElementInsertionSessionState{isDrag, typeDescriptor, centerPoint},
                                  context_.textMeasurer);
  // Checked before the running session ends, so that a refused begin changes nothing.
  (void)session.makePreviewDescriptor(state.diagram, context_.strings.objectStrings);
  startInteraction(state, std::move(session), context_.strings, context_.changeToken());
}

void ElementInsertionSessionReducer::updateTypeViaPalette(
    const ObjectInsertionSessionTypeDescriptor<plexa_model::ElementType>& typeDescriptor, DocumentState& state) const {
  updateInteractionSession<ElementInsertionSession>(
      state, context_.strings, context_.changeToken(),
      [&](ElementInsertionSessionState& sessionState) { sessionState.typeDescriptor = typeDescriptor; });
}

void ElementInsertionSessionReducer::updatePositionViaDrag(plexa_model::GridPoint centerPoint,
                                                           DocumentState& state) const {
  updateInteractionSession<ElementInsertionSession>(
      state, context_.strings, context_.changeToken(),
      [&](ElementInsertionSessionState& sessionState) { sessionState.centerPoint = centerPoint; });
}

void ElementInsertionSessionReducer::finish(DocumentState& state) const {
  terminateInteraction(state, context_.changeToken());
}

}  // namespace plexa_core
