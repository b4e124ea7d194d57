#pragma once

#include <optional>
#include <unordered_set>

#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/scene/CanvasContent.h"

namespace plexa_core {

// Which elements enter and which leave the highlight when the scope changes; an absent scope
// holds no element.
struct ElementAttachmentHighlightScopeDiff {
  std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> addedElementIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<plexa_model::Element>> removedElementIdentifiers;

  ElementAttachmentHighlightScopeDiff(const std::optional<ElementAttachmentHighlightScope>& from,
                                      const std::optional<ElementAttachmentHighlightScope>& to);
};

// The scope the action leaves behind the current one. A target needs a source: `setTarget` and
// `resetTarget` without a scope give none, and `resetSource` drops the target with the source.
std::optional<ElementAttachmentHighlightScope> elementAttachmentHighlightScopeAfter(
    const ElementAttachmentHighlightAction& action, const std::optional<ElementAttachmentHighlightScope>& current);

// The only writer of the highlight scope. An equal scope changes nothing. Otherwise the elements
// entering the scope show `relationshipAttachment` and those leaving it `none`, whatever they
// showed before, under `changeToken`; an element in both scopes is not touched, and elements
// the content lacks are skipped.
void setElementAttachmentHighlightScope(DocumentState& state,
                                        const std::optional<ElementAttachmentHighlightScope>& scope,
                                        const vellox::CanvasChangeToken& changeToken);

// The reducer's row for the highlight action.
void reduceElementAttachmentHighlightAction(DocumentState& state, const ElementAttachmentHighlightAction& action,
                                            const vellox::CanvasChangeToken& changeToken);

}  // namespace plexa_core
