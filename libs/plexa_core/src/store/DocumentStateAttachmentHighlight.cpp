#include "plexa_core/store/DocumentStateAttachmentHighlight.h"

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/ElementCanvasObject.h"

namespace plexa_core {

namespace {

using HighlightElementIdentifiers = std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>>;

HighlightElementIdentifiers highlightScopeElements(const std::optional<ElementAttachmentHighlightScope>& scope) {
  return scope ? scope->elementIdentifiers() : HighlightElementIdentifiers{};
}

HighlightElementIdentifiers highlightElementsMissingFrom(const HighlightElementIdentifiers& elements,
                                                         const HighlightElementIdentifiers& others) {
  HighlightElementIdentifiers missing;
  for (const auto& identifier : elements)
    if (!others.contains(identifier)) missing.insert(identifier);
  return missing;
}

void setElementAttachmentHighlight(vellox::CanvasContent& content,
                                   const toolwerk::IdentifierOf<plexa_model::Element>& identifier,
                                   ElementInteractionHighlightState highlightState,
                                   const vellox::CanvasChangeToken& changeToken) {
  const vellox::CanvasObjectIdentifier objectIdentifier = canvas_object_identifier::element(identifier);
  if (!content.containsObject<ElementCanvasObject>(objectIdentifier)) return;
  content.changeTypedObject<ElementCanvasObject>(objectIdentifier, changeToken, [&](ElementCanvasObject& object) {
    // A caption edit begun while the element was highlighted owns the highlight until it ends:
    // cleared, the canvas would draw no edited caption for the editor to follow.
    ElementInteractionHighlightState& current = object.interactionState().highlightState;
    if (current != ElementInteractionHighlightState::editing) current = highlightState;
  });
}

}  // namespace

ElementAttachmentHighlightScopeDiff::ElementAttachmentHighlightScopeDiff(
    const std::optional<ElementAttachmentHighlightScope>& from,
    const std::optional<ElementAttachmentHighlightScope>& to) {
  const HighlightElementIdentifiers oldElements = highlightScopeElements(from);
  const HighlightElementIdentifiers newElements = highlightScopeElements(to);
  addedElementIdentifiers = highlightElementsMissingFrom(newElements, oldElements);
  removedElementIdentifiers = highlightElementsMissingFrom(oldElements, newElements);
}

std::optional<ElementAttachmentHighlightScope> elementAttachmentHighlightScopeAfter(
    const ElementAttachmentHighlightAction& action, const std::optional<ElementAttachmentHighlightScope>& current) {
  using Action = ElementAttachmentHighlightAction;
  if (action.is<Action::SetSource>())
    return ElementAttachmentHighlightScope{action.as<Action::SetSource>().elementIdentifier, std::nullopt};
  if (action.is<Action::SetTarget>()) {
    if (!current) return std::nullopt;
    return ElementAttachmentHighlightScope{current->sourceElementIdentifier,
                                           action.as<Action::SetTarget>().elementIdentifier};
  }
  if (action.is<Action::ResetTarget>()) {
    if (!current) return std::nullopt;
    return ElementAttachmentHighlightScope{current->sourceElementIdentifier, std::nullopt};
  }
  // `reset` and `resetSource`: a target is never kept without its source.
  return std::nullopt;
}

void setElementAttachmentHighlightScope(DocumentState& state,
                                        const std::optional<ElementAttachmentHighlightScope>& scope,
                                        const vellox::CanvasChangeToken& changeToken) {
  std::optional<ElementAttachmentHighlightScope>& stored = state.canvasState.elementAttachmentDisplayState.highlightScope;
  if (scope == stored) return;
  const ElementAttachmentHighlightScopeDiff diff(stored, scope);
  stored = scope;
  for (const auto& identifier : diff.addedElementIdentifiers)
    setElementAttachmentHighlight(state.canvasContent, identifier,
                                  ElementInteractionHighlightState::relationshipAttachment, changeToken);
  for (const auto& identifier : diff.removedElementIdentifiers)
    setElementAttachmentHighlight(state.canvasContent, identifier, ElementInteractionHighlightState::none,
                                  changeToken);
}

void reduceElementAttachmentHighlightAction(DocumentState& state, const ElementAttachmentHighlightAction& action,
                                            const vellox::CanvasChangeToken& changeToken) {
  setElementAttachmentHighlightScope(
      state, elementAttachmentHighlightScopeAfter(action, state.canvasState.elementAttachmentDisplayState.highlightScope),
      changeToken);
}

}  // namespace plexa_core
