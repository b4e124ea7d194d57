#include "plexa_core/interaction/DuplicationSession.h"

#include <utility>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/SubDiagramPreviewCanvasObject.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStatePointerDecorations.h"
#include "plexa_core/store/DocumentStateSelection.h"

namespace plexa_core {

namespace {

std::shared_ptr<const SubDiagramPreviewDescriptor> duplicationPreviewDescriptor(const DuplicationSession& session,
                                                                                const DocumentStrings& strings) {
  return std::make_shared<const SubDiagramPreviewDescriptor>(SubDiagramPreviewDescriptor::canvasDuplication(
      *session.parameters.subDiagram, session.state.delta, strings.objectStrings.elementCaptionPlaceholderString,
      session.errorContext));
}

}  // namespace

void DuplicationSession::adjustCanvasContentForEnter(vellox::CanvasContent& content,
                                                     const InteractionStateValues& stateValues,
                                                     const DocumentStrings& strings,
                                                     const vellox::CanvasChangeToken& changeToken) const {
  content.appendObject(
      vellox::AnyCanvasObject(SubDiagramPreviewCanvasObject(
          duplicationPreviewDescriptor(*this, strings),
          std::make_shared<const plexa_model::ThemeValues>(stateValues.themeValues),
          CanvasScaleContext(stateValues.canvasState.scale), textMeasurer)),
      canvas_layer::interaction, changeToken);
}

void DuplicationSession::adjustCanvasContentForUpdate(vellox::CanvasContent& content, const InteractionStateValues&,
                                                      const DocumentStrings& strings,
                                                      const vellox::CanvasChangeToken& changeToken) const {
  std::shared_ptr<const SubDiagramPreviewDescriptor> descriptor = duplicationPreviewDescriptor(*this, strings);
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::subDiagramPreview();
  if (!content.containsObject(identifier)) return;
  content.changeTypedObject<SubDiagramPreviewCanvasObject>(
      identifier, changeToken,
      [&](SubDiagramPreviewCanvasObject& object) { object.setPreviewDescriptor(std::move(descriptor)); });
}

void DuplicationSession::adjustCanvasContentForExit(vellox::CanvasContent& content, const InteractionStateValues&,
                                                    const DocumentStrings&, const vellox::CanvasChangeToken&) const {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::subDiagramPreview();
  if (content.containsObject(identifier)) content.removeObject(identifier);
}

void DuplicationSessionReducer::reduce(const DuplicationSessionAction& action, DocumentState& state) const {
  if (action.is<DuplicationSessionAction::Begin>()) {
    setCanvasSelection(state, CanvasSelection::empty(), changeToken_());
    setCanvasHover(state, CanvasHover::none(), changeToken_());
    hideHoverMenu(state, changeToken_());
    DuplicationSession session(
        DuplicationSessionParameters{
            std::make_shared<const plexa_model::Diagram>(action.as<DuplicationSessionAction::Begin>().subDiagram)},
        DuplicationSessionState{}, textMeasurer_, errorContext_);
    startInteraction(state, std::move(session), strings_, changeToken_());
  } else if (action.is<DuplicationSessionAction::Update>()) {
    const plexa_model::GridVector delta = action.as<DuplicationSessionAction::Update>().delta;
    updateInteractionSession<DuplicationSession>(
        state, strings_, changeToken_(), [delta](DuplicationSessionState& sessionState) { sessionState.delta = delta; });
  } else {
    terminateInteraction(state, changeToken_());
  }
}

}  // namespace plexa_core
