#include "plexa_core/store/DocumentDebugReduction.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"

namespace plexa_core {

namespace {

// Pushes the switches into every element, relationship and label object, in diagram order.
void updateDiagramObjectsForDebugStateChange(DocumentState& state, const vellox::CanvasChangeToken& changeToken) {
  const DebugState& debugState = state.debugState;
  vellox::CanvasContent& content = state.canvasContent;
  const ElementDebugAppearance elementAppearance{
      ElementBodyDebugAppearance{debugState.elementBodyGeometryOverlayShown},
      ElementCaptionDebugAppearance{debugState.textDebugAppearanceEnabled, debugState.elementCaptionGeometryOverlayShown}};
  const RelationshipDebugAppearance relationshipAppearance{debugState.relationshipsBoundingRectsShown,
                                                           debugState.relationshipsActiveAreasShown};
  const RelationshipLabelDebugAppearance labelAppearance{debugState.textDebugAppearanceEnabled};

  for (const auto& identifier : state.diagram.allElementIdentifiers()) {
    const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::element(identifier);
    if (!content.containsObject(objectIdentifier)) continue;
    content.changeTypedObject<ElementCanvasObject>(
        objectIdentifier, changeToken, [&](ElementCanvasObject& object) { object.setDebugAppearance(elementAppearance); });
  }
  for (const auto& identifier : state.diagram.allRelationshipIdentifiers()) {
    const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::relationship(identifier);
    if (!content.containsObject(objectIdentifier)) continue;
    content.changeTypedObject<RelationshipCanvasObject>(
        objectIdentifier, changeToken,
        [&](RelationshipCanvasObject& object) { object.setDebugAppearance(relationshipAppearance); });
  }
  for (const auto& identifier : state.diagram.allRelationshipLabelIdentifiers()) {
    const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::relationshipLabel(identifier);
    if (!content.containsObject(objectIdentifier)) continue;
    content.changeTypedObject<RelationshipLabelCanvasObject>(
        objectIdentifier, changeToken,
        [&](RelationshipLabelCanvasObject& object) { object.setDebugAppearance(labelAppearance); });
  }
}

void updateElementHoverMenuForDebugStateChange(DocumentState& state, const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementHoverMenu();
  if (!state.canvasContent.containsObject<ElementHoverMenuCanvasObject>(identifier)) return;
  const ElementHoverMenuDebugAppearance appearance{state.debugState.elementHoverMenuActiveAreaShown};
  state.canvasContent.changeTypedObject<ElementHoverMenuCanvasObject>(
      identifier, changeToken, [&](ElementHoverMenuCanvasObject& object) { object.setDebugAppearance(appearance); });
}

void updateElementAttachmentOverlayForDebugStateChange(DocumentState& state,
                                                       const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementAttachmentOverlay();
  if (!state.canvasContent.containsObject<ElementAttachmentOverlayCanvasObject>(identifier)) return;
  ElementAttachmentOverlayDebugAppearance appearance;
  appearance.showsFragmentMap = state.debugState.elementAttachmentOverlayFragmentMapShown;
  state.canvasContent.changeTypedObject<ElementAttachmentOverlayCanvasObject>(
      identifier, changeToken,
      [&](ElementAttachmentOverlayCanvasObject& object) { object.setDebugAppearance(appearance); });
}

void reduceDebugToggle(DocumentState& state, DebugAction::Toggle toggle, const vellox::CanvasChangeToken& changeToken) {
  using Toggle = DebugAction::Toggle;
  DebugState& debugState = state.debugState;
  switch (toggle) {
    case Toggle::toggleDebugTextAppearance:
      debugState.textDebugAppearanceEnabled = !debugState.textDebugAppearanceEnabled;
      updateDiagramObjectsForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleShowElementBodyGeometryOverlay:
      debugState.elementBodyGeometryOverlayShown = !debugState.elementBodyGeometryOverlayShown;
      updateDiagramObjectsForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleShowElementCaptionGeometryOverlay:
      debugState.elementCaptionGeometryOverlayShown = !debugState.elementCaptionGeometryOverlayShown;
      updateDiagramObjectsForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleShowElementHoverMenuActiveArea:
      debugState.elementHoverMenuActiveAreaShown = !debugState.elementHoverMenuActiveAreaShown;
      updateElementHoverMenuForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleShowElementAttachmentOverlayFragmentMap:
      debugState.elementAttachmentOverlayFragmentMapShown = !debugState.elementAttachmentOverlayFragmentMapShown;
      updateElementAttachmentOverlayForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleShowRelationshipsActiveAreas:
      debugState.relationshipsActiveAreasShown = !debugState.relationshipsActiveAreasShown;
      updateDiagramObjectsForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleShowRelationshipsBoundingRects:
      debugState.relationshipsBoundingRectsShown = !debugState.relationshipsBoundingRectsShown;
      updateDiagramObjectsForDebugStateChange(state, changeToken);
      return;
    case Toggle::toggleDisableLoopsRemovalForRelationshipRouteAdjustment:
      debugState.disableLoopsRemovalForRelationshipRouteAdjustment =
          !debugState.disableLoopsRemovalForRelationshipRouteAdjustment;
      return;
  }
}

}  // namespace

void reduceDebugAction(DocumentState& state, const DebugAction& action, const vellox::CanvasChangeToken& changeToken) {
  action.visit([&](const auto& payload) {
    using Payload = std::remove_cvref_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, DebugAction::ChangeDuplicationCursor>) {
      state.debugState.duplicationCursor = payload.cursor;
    } else if constexpr (std::is_same_v<Payload, DebugAction::ChangeElementHoverMenuTimerInterval>) {
      // A timer interval: NaN or infinity would never fire or fire at once, a negative one means now.
      if (!std::isfinite(payload.interval)) return;
      state.canvasState.constants.hoverMenuTimerInterval = std::max(payload.interval, 0.0);
    } else {
      reduceDebugToggle(state, payload, changeToken);
    }
  });
}

}  // namespace plexa_core
