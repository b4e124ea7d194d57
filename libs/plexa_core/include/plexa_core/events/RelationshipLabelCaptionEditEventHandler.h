#pragma once

// Typing an existing relationship label's caption in place, through the label caption edit
// session: the commit edits the caption, or removes the label when the caption was emptied.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/events/TextEditEventHandler.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class RelationshipLabelCaptionEditEventHandlerActionsBuilder final : public TextEditEventHandlerActionsBuilder {
 public:
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;
  using LabelIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipLabel>;

  RelationshipLabelCaptionEditEventHandlerActionsBuilder(RelationshipIdentifier relationshipIdentifier,
                                                         LabelIdentifier labelIdentifier)
      : relationshipIdentifier_(std::move(relationshipIdentifier)), labelIdentifier_(std::move(labelIdentifier)) {}

  // The begin with the label's current caption; throws the diagram's relationshipLabelMissing.
  DocumentRegularAction buildSessionBeginAction(const DocumentState& state) const override;
  // The string as typed, untrimmed.
  DocumentRegularAction buildSessionUpdateAction(const DocumentState& state, const std::string& newString) const override;
  DocumentRegularAction buildSessionFinishAction(const DocumentState& state) const override;
  // None without a running label caption edit or before its first update; the removal of the
  // session's label for an empty caption (blanks are not empty); otherwise its caption edit.
  // Errors of the removal and of the backward specification propagate.
  std::optional<DocumentUndoableAction> buildCommitAction(const DocumentState& state) const override;

  const RelationshipIdentifier& relationshipIdentifier() const { return relationshipIdentifier_; }
  const LabelIdentifier& labelIdentifier() const { return labelIdentifier_; }

 private:
  RelationshipIdentifier relationshipIdentifier_;
  LabelIdentifier labelIdentifier_;
};

class RelationshipLabelCaptionEditEventHandler final : public TextEditEventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelCaptionEditEventHandler";
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;
  using LabelIdentifier = toolwerk::IdentifierOf<plexa_model::RelationshipLabel>;

  RelationshipLabelCaptionEditEventHandler(const RelationshipIdentifier& relationshipIdentifier,
                                           const LabelIdentifier& labelIdentifier,
                                           TextEditEventHandlerInitialSelectionBehavior initialSelectionBehavior)
      : TextEditEventHandler(EditableTextInstance::relationshipLabel(labelIdentifier),
                             std::make_shared<const RelationshipLabelCaptionEditEventHandlerActionsBuilder>(
                                 relationshipIdentifier, labelIdentifier),
                             std::move(initialSelectionBehavior)) {}

  std::string_view typeName() const override { return debugTypeName; }
};

}  // namespace plexa_core
