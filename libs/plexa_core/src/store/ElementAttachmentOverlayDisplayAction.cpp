#include <optional>
#include <utility>

#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/store/CanvasState.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/scene/CanvasHitTest.h"

namespace plexa_core {

namespace {

using OverlayElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;

std::optional<ElementAttachmentOverlayTarget> shownAttachmentOverlayTarget(const CanvasState& canvasState) {
  const ElementAttachmentOverlayDisplayState& displayState = canvasState.elementAttachmentDisplayState.overlayDisplayState;
  if (!displayState.is<ElementAttachmentOverlayDisplayState::Shown>()) return std::nullopt;
  return displayState.as<ElementAttachmentOverlayDisplayState::Shown>().target;
}

// The element whose trigger band lies under the point, if any.
std::optional<OverlayElementIdentifier> attachmentTriggerElementAt(const vellox::Point& position,
                                                                   const vellox::Canvas& canvas) {
  const std::optional<vellox::AnyHitArea> hitArea =
      vellox::hitTest(canvas, position, hit_test_constraint::elementAttachmentTriggerOnly());
  const auto* trigger = hitArea ? hitArea->getIf<ElementAttachmentTriggerHitArea>() : nullptr;
  if (trigger == nullptr) return std::nullopt;
  return trigger->elementIdentifier();
}

// The anchors left to the element that holds the relationship's other end: a fixed end leaves
// its edge out, a dynamic one leaves only the centre.
ElementAttachmentOverlayAnchorsMap anchorsMapBesideOppositeEnd(const plexa_model::AttachmentKind& oppositeEnd) {
  if (const std::optional<plexa_model::ElementAnchor> anchor = oppositeEnd.anchor())
    return ElementAttachmentOverlayAnchorsMap::edgeMiddlePoints(anchor->edge);
  return ElementAttachmentOverlayAnchorsMap::center();
}

ElementAttachmentOverlayAnchorsMap anchorsMapForTrigger(const ElementAttachmentOverlayTrigger& trigger,
                                                        const OverlayElementIdentifier& element) {
  using Trigger = ElementAttachmentOverlayTrigger;
  if (const auto* keyTarget = trigger.getIf<Trigger::InsertionViaKeyTarget>()) {
    const plexa_model::ElementInteractiveAnchorPointer& source = keyTarget->sourceAnchorPointer;
    if (source.elementIdentifier == element)
      return anchorsMapBesideOppositeEnd(source.interactiveAnchor.attachmentKind());
    return ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter();
  }
  if (const auto* reattachment = trigger.getIf<Trigger::Reattachment>()) {
    const plexa_model::Attachment& opposite = reattachment->attachmentAtOppositeEnd;
    if (opposite.elementIdentifier == element) return anchorsMapBesideOppositeEnd(opposite.kind);
    return ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter();
  }
  if (trigger.is<Trigger::InsertionViaButton>()) return ElementAttachmentOverlayAnchorsMap::center();
  return ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter();
}

// No action while the target under the pointer is the shown one; the constructors never mark an
// anchor covered.
std::optional<ElementAttachmentOverlayDisplayAction> overlayDisplayActionForTargetChange(
    const std::optional<ElementAttachmentOverlayTarget>& current,
    std::optional<ElementAttachmentOverlayTarget> target) {
  if (target == current) return std::nullopt;
  if (!target) return ElementAttachmentOverlayDisplayAction::hide();
  return ElementAttachmentOverlayDisplayAction::show(std::move(*target), std::nullopt);
}

bool isEditingCaptionOfElement(const DocumentState& state, const OverlayElementIdentifier& identifier) {
  const auto* session = state.interactionState.currentSessionAs<ElementCaptionEditSession>();
  return session != nullptr && session->parameters.elementIdentifier == identifier;
}

}  // namespace

std::optional<ElementAttachmentOverlayDisplayAction> ElementAttachmentOverlayDisplayAction::forMouseDrag(
    const vellox::Point& position, const vellox::Canvas& canvas, const CanvasState& canvasState,
    const ElementAttachmentOverlayTrigger& trigger) {
  std::optional<ElementAttachmentOverlayTarget> target;
  if (std::optional<OverlayElementIdentifier> element = attachmentTriggerElementAt(position, canvas)) {
    ElementAttachmentOverlayAnchorsMap anchorsMap = anchorsMapForTrigger(trigger, *element);
    target = ElementAttachmentOverlayTarget{std::move(*element), std::move(anchorsMap)};
  }
  return overlayDisplayActionForTargetChange(shownAttachmentOverlayTarget(canvasState), std::move(target));
}

std::optional<ElementAttachmentOverlayDisplayAction>
ElementAttachmentOverlayDisplayAction::forRelationshipInsertionViaKeyWithHoverUpdating(const vellox::Point& position,
                                                                                       const vellox::Canvas& canvas,
                                                                                       const DocumentState& state) {
  std::optional<ElementAttachmentOverlayTarget> target;
  std::optional<OverlayElementIdentifier> element = attachmentTriggerElementAt(position, canvas);
  // The element whose caption is being typed offers no anchors.
  if (element && !isEditingCaptionOfElement(state, *element))
    target = ElementAttachmentOverlayTarget{std::move(*element),
                                            ElementAttachmentOverlayAnchorsMap::edgeMiddlePointsAndCenter()};
  return overlayDisplayActionForTargetChange(shownAttachmentOverlayTarget(state.canvasState), std::move(target));
}

std::string ElementAttachmentOverlayDisplayAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("ElementAttachmentOverlayDisplayAction");
  if (is<Hide>()) return builder.addLabelComponent("hide").build();
  const Show& show = as<Show>();
  builder.addLabelComponent("show").addBodyComponent("target", show.target);
  if (show.coveredAnchor) builder.addBodyComponent("coveredAnchor", *show.coveredAnchor);
  return builder.build();
}

}  // namespace plexa_core
