#include "plexa_core/interaction/ElementResizeSession.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementGeometryProber.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/DocumentStateHover.h"
#include "plexa_core/store/DocumentStateSelection.h"
#include "plexa_model/operations/ElementResize.h"

namespace plexa_core {

namespace {

ElementHoverMenuResizeButton resizeButtonForHandle(plexa_model::ElementResizeHandle handle) {
  return handle == plexa_model::ElementResizeHandle::left ? ElementHoverMenuResizeButton::left
                                                          : ElementHoverMenuResizeButton::right;
}

// The menu object is changed only where the content holds it: a resize may start from a
// button whose menu has gone meanwhile.
void setResizeHoverMenuState(vellox::CanvasContent& content, const ElementHoverMenuState& menuState,
                             const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementHoverMenu();
  if (!content.containsObject<ElementHoverMenuCanvasObject>(identifier)) return;
  content.changeTypedObject<ElementHoverMenuCanvasObject>(
      identifier, changeToken, [&](ElementHoverMenuCanvasObject& menu) { menu.setState(menuState); });
}

}  // namespace

void ElementResizeSession::adjustCanvasContentForEnter(vellox::CanvasContent& content, const InteractionStateValues&,
                                                       const DocumentStrings&,
                                                       const vellox::CanvasChangeToken& changeToken) const {
  setResizeHoverMenuState(content, ElementHoverMenuState::resizing(resizeButtonForHandle(parameters.resizeHandle)),
                          changeToken);
}

void ElementResizeSession::adjustCanvasContentForExit(vellox::CanvasContent& content,
                                                      const InteractionStateValues& stateValues,
                                                      const DocumentStrings&,
                                                      const vellox::CanvasChangeToken& changeToken) const {
  if (!stateValues.canvasState.hoverMenuDisplayState.target.is<CanvasHoverMenuTarget::Element>()) return;
  setResizeHoverMenuState(content, ElementHoverMenuState::normal(), changeToken);
}

void ElementResizeSessionReducer::reduce(const ElementResizeSessionAction& action, DocumentState& state) const {
  using Action = ElementResizeSessionAction;
  if (action.is<Action::Begin>()) {
    const Action::Begin& payload = action.as<Action::Begin>();
    begin(payload.elementIdentifier, payload.resizeHandle, payload.initialAlignment, state);
  } else if (action.is<Action::UpdateDelta>()) {
    updateDelta(action.as<Action::UpdateDelta>().delta, state);
  } else if (action.is<Action::UpdateAlignment>()) {
    updateAlignment(action.as<Action::UpdateAlignment>().alignment, state);
  } else {
    finish(state);
  }
}

void ElementResizeSessionReducer::begin(const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier,
                                        plexa_model::ElementResizeHandle resizeHandle,
                                        plexa_model::ElementResizeVerticalAlignment initialAlignment,
                                        DocumentState& state) const {
  plexa_model::ElementResizeInteractionBeginEffect effect =
      plexa_model::beginElementResizeInteraction(state.diagram, elementIdentifier);
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  setCanvasSelection(state, CanvasSelection::empty(), changeToken);
  setCanvasHover(state, CanvasHover::none(), changeToken);
  state.canvasState.cursorState.momentaryCursor = Cursor::resizeLeftRight();
  ElementResizeSession session(
      ElementResizeSessionParameters{elementIdentifier, resizeHandle, InteractiveOrdering{std::move(effect.orderChange)}},
      ElementResizeSessionState(initialAlignment));
  startInteraction(state, std::move(session), context_.strings, changeToken);
}

void ElementResizeSessionReducer::updateDelta(plexa_model::GridScalar newDelta, DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<ElementResizeSession>();
  if (running == nullptr) return;
  update(newDelta, running->state.alignment, state);
}

void ElementResizeSessionReducer::updateAlignment(plexa_model::ElementResizeVerticalAlignment newAlignment,
                                                  DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<ElementResizeSession>();
  if (running == nullptr) return;
  update(running->state.delta, newAlignment, state);
}

void ElementResizeSessionReducer::update(plexa_model::GridScalar delta,
                                         plexa_model::ElementResizeVerticalAlignment alignment,
                                         DocumentState& state) const {
  const auto& running = *state.interactionState.currentSessionAs<ElementResizeSession>();
  const plexa_model::ElementResizeParameters parameters(running.parameters.resizeHandle, alignment, delta);
  ElementGeometryProber prober = context_.makeGeometryProber(state.canvasState.scale);
  plexa_model::ElementResizeInteractionUpdateEffect effect = plexa_model::updateElementResizeInteraction(
      state.diagram, running.parameters.elementIdentifier, parameters, prober);
  InteractiveGeometry geometry = InteractiveGeometry::make(std::move(effect.geometryChange), {}, state.diagram);
  updateInteractionSession<ElementResizeSession>(
      state, context_.strings, context_.changeToken(), [&](ElementResizeSessionState& sessionState) {
        sessionState.interactiveGeometry = std::move(geometry);
        sessionState.delta = delta;
        sessionState.alignment = alignment;
      });
}

void ElementResizeSessionReducer::finish(DocumentState& state) const {
  const auto* running = state.interactionState.currentSessionAs<ElementResizeSession>();
  if (running == nullptr) return;
  const toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier = running->parameters.elementIdentifier;
  const vellox::CanvasChangeToken changeToken = context_.changeToken();
  state.canvasState.cursorState.momentaryCursor.reset();
  terminateInteraction(state, changeToken);
  setCanvasSelection(state, CanvasSelection::ofElements(std::vector{elementIdentifier}), changeToken);
}

}  // namespace plexa_core
