#include "plexa_core/store/DocumentStateAttachmentOverlay.h"

#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"

namespace plexa_core {

namespace {

using OverlayShown = ElementAttachmentOverlayDisplayState::Shown;

// The geometry the overlay sits at: the one a running session shows, else the diagram's.
// Throws elementMissing.
plexa_model::ElementGeometry attachmentOverlayElementGeometry(
    const DocumentState& state, const toolwerk::IdentifierOf<plexa_model::Element>& identifier) {
  const plexa_model::ElementGeometry& diagramGeometry = state.diagram.loadElement(identifier).geometry;
  if (const std::optional<InteractiveGeometry>& geometry = state.interactionState.interactiveGeometry) {
    const auto& geometries = geometry->elementIdentifiersToGeometries();
    if (const auto found = geometries.find(identifier); found != geometries.end()) return found->second;
  }
  return diagramGeometry;
}

// Throws the diagram's errors for a missing element or element type.
ElementAttachmentOverlayCanvasObject makeAttachmentOverlayObject(const DocumentState& state, const OverlayShown& shown) {
  const toolwerk::IdentifierOf<plexa_model::Element>& identifier = shown.target.elementIdentifier;
  const plexa_model::Element& element = state.diagram.loadElement(identifier);
  const plexa_model::ElementType& type = plexa_model::loadElementType(state.diagram, element.typeIdentifier);
  return ElementAttachmentOverlayCanvasObject(
      shown.target.anchorsMap, shown.coveredAnchor, identifier, attachmentOverlayElementGeometry(state, identifier),
      type.attributes().shape, ElementAttachmentOverlayDebugAppearance{state.debugState.elementAttachmentOverlayFragmentMapShown},
      std::make_shared<const plexa_model::ThemeValues>(state.theme.values()),
      CanvasScaleContext(state.canvasState.scale));
}

// Removes only an object that is there: a removal of an absent object stops the program.
void removeAttachmentOverlayObjectIfPresent(vellox::CanvasContent& content) {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementAttachmentOverlay();
  if (content.containsObject(identifier)) content.removeObject(identifier);
}

void hideAttachmentOverlay(DocumentState& state) {
  state.canvasState.elementAttachmentDisplayState.overlayDisplayState = ElementAttachmentOverlayDisplayState::hidden();
  removeAttachmentOverlayObjectIfPresent(state.canvasContent);
}

}  // namespace

void setElementAttachmentOverlayDisplayState(DocumentState& state,
                                             const ElementAttachmentOverlayDisplayState& displayState,
                                             const vellox::CanvasChangeToken& changeToken) {
  if (displayState == state.canvasState.elementAttachmentDisplayState.overlayDisplayState) return;
  std::optional<ElementAttachmentOverlayCanvasObject> object;
  if (displayState.is<OverlayShown>()) {
    try {
      object.emplace(makeAttachmentOverlayObject(state, displayState.as<OverlayShown>()));
    } catch (...) {
      hideAttachmentOverlay(state);
      throw;
    }
  }
  state.canvasState.elementAttachmentDisplayState.overlayDisplayState = displayState;
  removeAttachmentOverlayObjectIfPresent(state.canvasContent);
  if (object) state.canvasContent.prependObject(std::move(*object), canvas_layer::interaction, changeToken);
}

void setElementAttachmentOverlayCoveredAnchor(DocumentState& state,
                                              const std::optional<plexa_model::ElementInteractiveAnchor>& anchor,
                                              const vellox::CanvasChangeToken& changeToken) {
  if (!state.canvasState.elementAttachmentDisplayState.overlayDisplayState.is<OverlayShown>()) return;
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementAttachmentOverlay();
  if (!state.canvasContent.containsObject<ElementAttachmentOverlayCanvasObject>(identifier)) return;
  state.canvasContent.changeTypedObject<ElementAttachmentOverlayCanvasObject>(
      identifier, changeToken, [&](ElementAttachmentOverlayCanvasObject& object) { object.setCoveredAnchor(anchor); });
}

void hideElementAttachmentOverlayOfElements(
    DocumentState& state, const std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>>& elementIdentifiers) {
  const ElementAttachmentOverlayDisplayState& stored = state.canvasState.elementAttachmentDisplayState.overlayDisplayState;
  if (!stored.is<OverlayShown>()) return;
  if (!elementIdentifiers.contains(stored.as<OverlayShown>().target.elementIdentifier)) return;
  hideAttachmentOverlay(state);
}

void reduceElementAttachmentOverlayDisplayAction(DocumentState& state,
                                                 const ElementAttachmentOverlayDisplayAction& action,
                                                 const vellox::CanvasChangeToken& changeToken) {
  setElementAttachmentOverlayDisplayState(state, action.displayState(), changeToken);
}

}  // namespace plexa_core
