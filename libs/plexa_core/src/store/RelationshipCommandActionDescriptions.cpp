// Debug texts of the relationship commands' actions, as the store's log and the debug menu print
// them. Sets and maps print in identifier order, so that one action always reads the same.

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "SortedDebugIdentifiers.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

namespace {

// Each relationship as "identifier: [ends]", source before target.
std::vector<std::string> lockedEndsDebugTexts(
    const plexa_model::RelationshipsLockForwardSpecification& specification) {
  std::vector<std::string> texts;
  texts.reserve(specification.relationshipIdentifiersToEnds.size());
  for (const auto& relationship : sortedDebugIdentifiers([&] {
         std::unordered_set<toolwerk::IdentifierOf<plexa_model::Relationship>> keys;
         for (const auto& [identifier, ends] : specification.relationshipIdentifiersToEnds) keys.insert(identifier);
         return keys;
       }())) {
    const plexa_model::RelationshipEndSet& ends = specification.relationshipIdentifiersToEnds.at(relationship);
    std::vector<plexa_model::RelationshipEnd> orderedEnds;
    for (plexa_model::RelationshipEnd end : {plexa_model::RelationshipEnd::source, plexa_model::RelationshipEnd::target})
      if (ends.contains(end)) orderedEnds.push_back(end);
    texts.push_back(toolwerk::debugText(relationship) + ": " + toolwerk::debugText(orderedEnds));
  }
  return texts;
}

}  // namespace

std::string RelationshipsRoutesResetAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipsRoutesResetAction")
      .addBodyComponent("identifiers", sortedDebugIdentifiers(forwardSpecification.relationshipIdentifiers))
      .build();
}

std::string RelationshipsReversalAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipsReversalAction")
      .addBodyComponent("identifiers", sortedDebugIdentifiers(forwardSpecification.relationshipIdentifiers))
      .build();
}

std::string RelationshipsLockAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipsLockAction")
      .addBodyComponent("operation", forwardSpecification.operation)
      .addBodyComponent("identifiersToEnds", lockedEndsDebugTexts(forwardSpecification))
      .build();
}

}  // namespace plexa_core
