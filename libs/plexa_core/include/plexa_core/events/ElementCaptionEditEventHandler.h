#pragma once

// Typing an element's caption in place, through the element caption edit session: the commit is
// one caption edit, which joins the element's insertion step when the element was inserted just
// before the edit.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/events/TextEditEventHandler.h"
#include "plexa_model/diagram/Element.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class ElementCaptionEditEventHandlerActionsBuilder final : public TextEditEventHandlerActionsBuilder {
 public:
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;

  // `isInsertion`: the element was inserted just before the edit.
  ElementCaptionEditEventHandlerActionsBuilder(ElementIdentifier elementIdentifier, bool isInsertion)
      : elementIdentifier_(std::move(elementIdentifier)), isInsertion_(isInsertion) {}

  // The begin with the element's current caption; throws the diagram's elementMissing.
  DocumentRegularAction buildSessionBeginAction(const DocumentState& state) const override;
  // The string as typed, untrimmed.
  DocumentRegularAction buildSessionUpdateAction(const DocumentState& state, const std::string& newString) const override;
  DocumentRegularAction buildSessionFinishAction(const DocumentState& state) const override;
  // None without a running element caption edit or before its first update; otherwise the
  // caption edit of the session's element (whatever this builder names), whose backward
  // specification's errors propagate. Restoring the old text still counts as an edit.
  std::optional<DocumentUndoableAction> buildCommitAction(const DocumentState& state) const override;

  const ElementIdentifier& elementIdentifier() const { return elementIdentifier_; }
  bool isInsertion() const { return isInsertion_; }

 private:
  ElementIdentifier elementIdentifier_;
  bool isInsertion_;
};

class ElementCaptionEditEventHandler final : public TextEditEventHandler {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionEditEventHandler";
  using ElementIdentifier = toolwerk::IdentifierOf<plexa_model::Element>;

  ElementCaptionEditEventHandler(const ElementIdentifier& elementIdentifier, bool isInsertion,
                                 TextEditEventHandlerInitialSelectionBehavior initialSelectionBehavior)
      : TextEditEventHandler(EditableTextInstance::elementCaption(elementIdentifier),
                             std::make_shared<const ElementCaptionEditEventHandlerActionsBuilder>(elementIdentifier,
                                                                                                  isInsertion),
                             std::move(initialSelectionBehavior)) {}

  std::string_view typeName() const override { return debugTypeName; }
};

}  // namespace plexa_core
