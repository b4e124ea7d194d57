#include "plexa_model/operations/RelationshipReversal.h"

#include <utility>

namespace plexa_model {

RelationshipsReversalBackwardSpecification computeBackwardRelationshipReversalSpecification(
    const Diagram&, const RelationshipsReversalForwardSpecification& specification) {
  return {specification.relationshipIdentifiers};
}

RelationshipsReversalEffect reverseRelationships(Diagram& diagram,
                                                 const RelationshipsReversalOperationSpecification& specification) {
  const Diagram::RelationshipIdentifierSet& identifiers = specification.isForward()
                                                              ? specification.forwardValue().relationshipIdentifiers
                                                              : specification.backwardValue().relationshipIdentifiers;
  // Loads every relationship, so a missing one is reported before anything changes.
  Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationships(identifiers);
  if (identifiers.empty()) return {};

  // Written in place under the same keys, so the drawing order stays. The reversed route has a
  // cache of its own; the path and with it the frame are unchanged, so the frame union is too.
  DiagramMutableData::RelationshipMap& relationships = diagram.data.relationshipsKeepingTypes();
  for (const Diagram::RelationshipIdentifier& identifier : identifiers) {
    Relationship& relationship = relationships.find(identifier).value();
    std::swap(relationship.sourceAttachmentIdentifier, relationship.targetAttachmentIdentifier);
    relationship.geometry = RelationshipGeometry(relationship.geometry.route().reversed());
  }
  return {identifiers, std::move(labels)};
}

}  // namespace plexa_model
