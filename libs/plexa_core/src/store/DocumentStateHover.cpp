#include "plexa_core/store/DocumentStateHover.h"

#include <memory>
#include <optional>
#include <utility>
#include <variant>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/RelationshipCanvasObject.h"
#include "plexa_core/canvas/RelationshipHandleCanvasObject.h"
#include "plexa_core/canvas/RelationshipLabelCanvasObject.h"
#include "plexa_core/canvas/RelationshipSourceHoverPreviewCanvasObject.h"
#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/routes/RelationshipHandleTarget.h"

namespace plexa_core {

namespace {

template <class Case, class Union>
const Case* hoverPayloadIf(const Union& value) {
  return value.template is<Case>() ? &value.template as<Case>() : nullptr;
}

// What entering a hover needs of the diagram, computed before anything changes.
using HoverEntryModelValue =
    std::variant<std::monostate, plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor,
                 plexa_model::RelationshipHandleTarget>;

HoverEntryModelValue hoverEntryModelValue(const DocumentState& state, const CanvasHover& hover) {
  if (const auto* anchor = hoverPayloadIf<ElementInteractiveAnchorHover>(hover)) {
    // The element as the diagram holds it, not as a running session shows it.
    return plexa_model::computeInteractiveAnchorAttachmentDescriptor(state.diagram, anchor->interactiveAnchorPointer,
                                                                     plexa_model::ObjectsGeometryChange::empty());
  }
  if (const auto* relationship = hoverPayloadIf<RelationshipHover>(hover)) {
    if (relationship->target.isWhole()) return std::monostate{};
    const std::optional<InteractiveGeometry>& interactiveGeometry = state.interactionState.interactiveGeometry;
    return plexa_model::makeHandleTargetForRelationship(
        state.diagram, relationship->identifier, relationship->target.partPointer(),
        interactiveGeometry ? interactiveGeometry->geometryChange : plexa_model::ObjectsGeometryChange::empty(), {},
        editedLabelExclusionForRelationship(state.interactionState, relationship->identifier));
  }
  return std::monostate{};
}

void setElementHovered(vellox::CanvasContent& content, const toolwerk::IdentifierOf<plexa_model::Element>& identifier,
                       bool isHovered, const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::element(identifier);
  if (!content.containsObject(objectIdentifier)) return;
  content.changeTypedObject<ElementCanvasObject>(objectIdentifier, changeToken, [&](ElementCanvasObject& object) {
    object.interactionState().isHovered = isHovered;
  });
}

void setRelationshipLabelHovered(vellox::CanvasContent& content,
                                 const toolwerk::IdentifierOf<plexa_model::RelationshipLabel>& identifier,
                                 bool isHovered, const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::relationshipLabel(identifier);
  if (!content.containsObject(objectIdentifier)) return;
  content.changeTypedObject<RelationshipLabelCanvasObject>(
      objectIdentifier, changeToken,
      [&](RelationshipLabelCanvasObject& object) { object.interactionState().isHovered = isHovered; });
}

void setRelationshipHoverHighlight(vellox::CanvasContent& content,
                                   const toolwerk::IdentifierOf<plexa_model::Relationship>& identifier,
                                   const RelationshipInteractionHighlightState& highlightState,
                                   const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::relationship(identifier);
  if (!content.containsObject(objectIdentifier)) return;
  content.changeTypedObject<RelationshipCanvasObject>(
      objectIdentifier, changeToken,
      [&](RelationshipCanvasObject& object) { object.interactionState().highlightState = highlightState; });
}

// The menu object exists exactly while the display state names an element; both are checked,
// so a menu that a failed step never appended is left alone.
void setShownHoverMenuState(DocumentState& state, const ElementHoverMenuState& menuState,
                            const vellox::CanvasChangeToken& changeToken) {
  if (!state.canvasState.hoverMenuDisplayState.target.is<CanvasHoverMenuTarget::Element>()) return;
  const vellox::CanvasObjectIdentifier& identifier = canvas_object_identifier::elementHoverMenu();
  if (!state.canvasContent.containsObject<ElementHoverMenuCanvasObject>(identifier)) return;
  state.canvasContent.changeTypedObject<ElementHoverMenuCanvasObject>(
      identifier, changeToken, [&](ElementHoverMenuCanvasObject& object) { object.setState(menuState); });
}

void removeHoverMarkIfPresent(vellox::CanvasContent& content, const vellox::CanvasObjectIdentifier& identifier) {
  if (content.containsObject(identifier)) content.removeObject(identifier);
}

bool isHoverMenuResizeButton(const ElementHoverMenuButton& button) {
  return button.is<ElementHoverMenuButton::ResizeElement>();
}

void runHoverExitStep(DocumentState& state, const CanvasHover& oldHover, const vellox::CanvasChangeToken& changeToken) {
  vellox::CanvasContent& content = state.canvasContent;
  if (const auto* element = hoverPayloadIf<ElementHover>(oldHover)) {
    setElementHovered(content, element->identifier, false, changeToken);
  } else if (const auto* button = hoverPayloadIf<ElementHoverMenuButton>(oldHover)) {
    // Cleared even when something else set the cursor since: the button's cursor must not outlive it.
    if (isHoverMenuResizeButton(*button)) state.canvasState.cursorState.momentaryCursor.reset();
    setShownHoverMenuState(state, ElementHoverMenuState::normal(), changeToken);
  } else if (oldHover.is<ElementInteractiveAnchorHover>()) {
    removeHoverMarkIfPresent(content, canvas_object_identifier::relationshipSourceHoverPreview());
  } else if (const auto* relationship = hoverPayloadIf<RelationshipHover>(oldHover)) {
    if (!relationship->target.isWhole()) {
      state.canvasState.cursorState.momentaryCursor.reset();
      removeHoverMarkIfPresent(content, canvas_object_identifier::relationshipHandle());
    }
    setRelationshipHoverHighlight(content, relationship->identifier, RelationshipInteractionHighlightState::none(),
                                  changeToken);
  } else if (const auto* label = hoverPayloadIf<RelationshipLabelHover>(oldHover)) {
    setRelationshipLabelHovered(content, label->identifier, false, changeToken);
  }
}

// The pointer shows and drops handles and previews many times a second; while the theme stays
// the same they share one copy of its table (some 3 KB) instead of allocating one each.
std::shared_ptr<const plexa_model::ThemeValues> sharedHoverThemeValues(const plexa_model::ThemeValues& values) {
  static std::shared_ptr<const plexa_model::ThemeValues> shared;
  if (!shared || !(*shared == values)) shared = std::make_shared<const plexa_model::ThemeValues>(values);
  return shared;
}

void runHoverEntryStep(DocumentState& state, const CanvasHover& newHover, HoverEntryModelValue modelValue,
                       const vellox::CanvasChangeToken& changeToken) {
  vellox::CanvasContent& content = state.canvasContent;
  const auto themeValues = [&] { return sharedHoverThemeValues(state.theme.values()); };
  const auto colorSet = [&] { return std::make_shared<const DynamicColorSet>(state.canvasState.dynamicColorSet); };

  if (const auto* element = hoverPayloadIf<ElementHover>(newHover)) {
    setElementHovered(content, element->identifier, true, changeToken);
  } else if (const auto* button = hoverPayloadIf<ElementHoverMenuButton>(newHover)) {
    if (isHoverMenuResizeButton(*button)) state.canvasState.cursorState.momentaryCursor = Cursor::resizeLeftRight();
    setShownHoverMenuState(state, ElementHoverMenuState::hover(*button), changeToken);
  } else if (newHover.is<ElementInteractiveAnchorHover>()) {
    auto& descriptor = std::get<plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor>(modelValue);
    content.appendObject(RelationshipSourceHoverPreviewCanvasObject(
                             RelationshipSourceHoverPreviewDescriptor{std::move(descriptor)}, themeValues(), colorSet(),
                             CanvasScaleContext(state.canvasState.scale)),
                         canvas_layer::interaction, changeToken);
  } else if (const auto* relationship = hoverPayloadIf<RelationshipHover>(newHover)) {
    if (!relationship->target.isWhole()) {
      state.canvasState.cursorState.momentaryCursor =
          relationship->target.partPointer().is<plexa_model::RouteEndPointPointer>() ? Cursor::pointerRouteHead()
                                                                                     : Cursor::pointerRouteBody();
      content.appendObject(
          RelationshipHandleCanvasObject(std::move(std::get<plexa_model::RelationshipHandleTarget>(modelValue)),
                                         RelationshipHandleAppearance::hover, themeValues(), colorSet(),
                                         CanvasScaleContext(state.canvasState.scale)),
          canvas_layer::interaction, changeToken);
    }
    setRelationshipHoverHighlight(content, relationship->identifier, RelationshipInteractionHighlightState::hover(),
                                  changeToken);
  } else if (const auto* label = hoverPayloadIf<RelationshipLabelHover>(newHover)) {
    setRelationshipLabelHovered(content, label->identifier, true, changeToken);
  }
}

// The frame the element's menu is shown around: the running session's interactive one, else the
// diagram's. Throws elementMissing.
plexa_model::GridRect hoverMenuElementFrame(const DocumentState& state,
                                            const toolwerk::IdentifierOf<plexa_model::Element>& identifier) {
  if (const std::optional<InteractiveGeometry>& geometry = state.interactionState.interactiveGeometry) {
    const auto& geometries = geometry->elementIdentifiersToGeometries();
    if (const auto found = geometries.find(identifier); found != geometries.end()) return found->second.frame;
  }
  return state.diagram.loadElement(identifier).geometry.frame;
}

}  // namespace

void setCanvasHover(DocumentState& state, const CanvasHover& hover, const vellox::CanvasChangeToken& changeToken) {
  if (hover == state.canvasState.hover) return;
  HoverEntryModelValue modelValue = hoverEntryModelValue(state, hover);
  const CanvasHover oldHover = std::exchange(state.canvasState.hover, hover);
  runHoverExitStep(state, oldHover, changeToken);
  runHoverEntryStep(state, hover, std::move(modelValue), changeToken);
}

void setHoverMenuDisplayState(DocumentState& state, const CanvasHoverMenuDisplayState& displayState,
                              const vellox::CanvasChangeToken& changeToken) {
  CanvasHoverMenuDisplayState& stored = state.canvasState.hoverMenuDisplayState;
  if (displayState == stored) return;
  std::optional<plexa_model::GridRect> newFrame;
  if (const auto* target = hoverPayloadIf<CanvasHoverMenuTarget::Element>(displayState.target))
    newFrame = hoverMenuElementFrame(state, target->identifier);

  const bool oldTargetIsElement = stored.target.is<CanvasHoverMenuTarget::Element>();
  stored = displayState;
  const vellox::CanvasObjectIdentifier& menuIdentifier = canvas_object_identifier::elementHoverMenu();
  if (oldTargetIsElement && state.canvasContent.containsObject(menuIdentifier))
    state.canvasContent.removeObject(menuIdentifier);
  if (!newFrame) return;
  state.canvasContent.appendObject(
      ElementHoverMenuCanvasObject(displayState.target.as<CanvasHoverMenuTarget::Element>().identifier, *newFrame,
                                   ElementHoverMenuState::normal(),
                                   ElementHoverMenuDebugAppearance{state.debugState.elementHoverMenuActiveAreaShown},
                                   CanvasScaleContext(state.canvasState.scale)),
      canvas_layer::interaction, changeToken);
}

}  // namespace plexa_core
