#pragma once

// Typing the caption of a new label for a relationship, through the label insertion session:
// the commit inserts the label when the caption is not empty.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_core/events/TextEditEventHandler.h"
#include "plexa_core/services/UUIDGenerator.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_core {

class RelationshipLabelInsertionEventHandlerActionsBuilder final : public TextEditEventHandlerActionsBuilder {
 public:
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;

  // The generator is the default handler's, shared: every insertion draws from the one source.
  RelationshipLabelInsertionEventHandlerActionsBuilder(RelationshipIdentifier relationshipIdentifier,
                                                       plexa_model::RelationshipLabelPosition labelPosition,
                                                       std::shared_ptr<UUIDGenerator> uuidGenerator)
      : relationshipIdentifier_(std::move(relationshipIdentifier)),
        labelPosition_(labelPosition),
        uuidGenerator_(std::move(uuidGenerator)) {}

  // Begin, update and finish read no state.
  DocumentRegularAction buildSessionBeginAction(const DocumentState& state) const override;
  // The editor's whole text, unchanged.
  DocumentRegularAction buildSessionUpdateAction(const DocumentState& state, const std::string& newString) const override;
  DocumentRegularAction buildSessionFinishAction(const DocumentState& state) const override;
  // None without a running label insertion or for an empty caption (blanks are not empty);
  // otherwise the insertion of a label with a fresh identifier, on the session's relationship
  // with the session's caption. The generator is asked only then.
  std::optional<DocumentUndoableAction> buildCommitAction(const DocumentState& state) const override;

  const RelationshipIdentifier& relationshipIdentifier() const { return relationshipIdentifier_; }
  plexa_model::RelationshipLabelPosition labelPosition() const { return labelPosition_; }
  const std::shared_ptr<UUIDGenerator>& uuidGenerator() const { return uuidGenerator_; }

 private:
  RelationshipIdentifier relationshipIdentifier_;
  plexa_model::RelationshipLabelPosition labelPosition_;
  std::shared_ptr<UUIDGenerator> uuidGenerator_;
};

class RelationshipLabelInsertionEventHandler final : public TextEditEventHandler {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelInsertionEventHandler";
  using RelationshipIdentifier = toolwerk::IdentifierOf<plexa_model::Relationship>;

  // The editor opens over the insertion box without a selection request.
  RelationshipLabelInsertionEventHandler(const RelationshipIdentifier& relationshipIdentifier,
                                         plexa_model::RelationshipLabelPosition labelPosition,
                                         std::shared_ptr<UUIDGenerator> uuidGenerator)
      : TextEditEventHandler(EditableTextInstance::relationshipLabelInsertion(),
                             std::make_shared<const RelationshipLabelInsertionEventHandlerActionsBuilder>(
                                 relationshipIdentifier, labelPosition, std::move(uuidGenerator)),
                             TextEditEventHandlerInitialSelectionBehavior::request(TextEditorSelectionRequest::none())) {}

  std::string_view typeName() const override { return debugTypeName; }
};

}  // namespace plexa_core
