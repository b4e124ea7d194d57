#include "plexa_model/operations/RelationshipEndLocking.h"

#include <ranges>
#include <utility>
#include <vector>

#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_model {

namespace {

struct AttachmentKindChange {
  Diagram::AttachmentIdentifier attachment;
  AttachmentKind kind;
};

// The kind the operation gives the attachment in the diagram as it is. A locked end keeps its
// anchor; a dynamic one is fixed at the edge its route enters through.
AttachmentKind kindAfter(const Diagram& diagram, const Diagram::AttachmentIdentifier& attachment,
                         RelationshipEndLockOperation operation) {
  if (operation == RelationshipEndLockOperation::unlock) {
    diagram.loadAttachment(attachment);  // refused before any write when missing
    return AttachmentKind::dynamic();
  }
  return AttachmentKind::fixed(
      computeEffectiveAnchorForAttachment(diagram, attachment, ObjectsGeometryChange::empty()));
}

// Written only once every change is known, so that a refused edit leaves the diagram as it was.
// Kinds that stay are not written, sparing a copy of shared storage.
void writeKinds(Diagram& diagram, const std::vector<AttachmentKindChange>& changes) {
  DiagramMutableData::AttachmentMap* attachments = nullptr;
  for (const AttachmentKindChange& change : changes) {
    if (diagram.loadAttachment(change.attachment).kind == change.kind) continue;
    if (attachments == nullptr) attachments = &diagram.data.attachments.mutate();
    attachments->find(change.attachment)->second.kind = change.kind;
  }
}

std::vector<AttachmentKindChange> forwardChanges(const Diagram& diagram,
                                                 const RelationshipsLockForwardSpecification& forward) {
  std::vector<AttachmentKindChange> changes;
  for (const auto& [identifier, ends] : forward.relationshipIdentifiersToEnds) {
    const Relationship& relationship = diagram.loadRelationship(identifier);
    for (RelationshipEnd end : ends) {
      const Diagram::AttachmentIdentifier& attachment = relationship.identifierForAttachment(end);
      changes.push_back({attachment, kindAfter(diagram, attachment, forward.operation)});
    }
  }
  return changes;
}

std::vector<AttachmentKindChange> backwardChanges(const Diagram& diagram,
                                                  const RelationshipsLockBackwardSpecification& backward) {
  std::vector<AttachmentKindChange> changes;
  for (const auto& [identifier, specification] : backward.identifiersToEndLockSpecifications) {
    const Relationship& relationship = diagram.loadRelationship(identifier);
    for (const auto& [end, operation] : specification.endsToOperations) {
      const Diagram::AttachmentIdentifier& attachment = relationship.identifierForAttachment(end);
      auto recorded = specification.endsToAttachmentKinds.find(end);
      if (recorded == specification.endsToAttachmentKinds.end()) {
        changes.push_back({attachment, kindAfter(diagram, attachment, operation)});
      } else {
        diagram.loadAttachment(attachment);  // refused before any write when missing
        changes.push_back({attachment, recorded->second});
      }
    }
  }
  return changes;
}

template <class Map>
RelationshipsLockEffect effectNaming(const Map& relationshipIdentifiersToEntries) {
  auto keys = relationshipIdentifiersToEntries | std::views::keys;
  return {Diagram::RelationshipIdentifierSet(keys.begin(), keys.end())};
}

}  // namespace

RelationshipEndLockSpecification RelationshipEndLockSpecification::restoring(
    std::unordered_map<RelationshipEnd, AttachmentKind> endsToAttachmentKinds) {
  std::unordered_map<RelationshipEnd, RelationshipEndLockOperation> operations;
  for (const auto& [end, kind] : endsToAttachmentKinds)
    operations.emplace(end, relationshipEndLockOperationForTransitionTo(kind));
  RelationshipEndLockSpecification specification(std::move(operations));
  specification.endsToAttachmentKinds = std::move(endsToAttachmentKinds);
  return specification;
}

RelationshipsLockBackwardSpecification computeBackwardRelationshipsLockSpecification(
    const Diagram& diagram, const RelationshipsLockForwardSpecification& specification) {
  RelationshipsLockBackwardSpecification backward;
  backward.identifiersToEndLockSpecifications.reserve(specification.relationshipIdentifiersToEnds.size());
  for (const auto& [identifier, ends] : specification.relationshipIdentifiersToEnds) {
    const Relationship& relationship = diagram.loadRelationship(identifier);
    std::unordered_map<RelationshipEnd, AttachmentKind> kinds;
    for (RelationshipEnd end : ends)
      kinds.emplace(end, diagram.loadAttachment(relationship.identifierForAttachment(end)).kind);
    backward.identifiersToEndLockSpecifications.emplace(identifier,
                                                        RelationshipEndLockSpecification::restoring(std::move(kinds)));
  }
  return backward;
}

RelationshipsLockEffect lockRelationships(Diagram& diagram,
                                          const RelationshipsLockOperationSpecification& specification) {
  if (specification.isForward()) {
    const RelationshipsLockForwardSpecification& forward = specification.forwardValue();
    writeKinds(diagram, forwardChanges(diagram, forward));
    return effectNaming(forward.relationshipIdentifiersToEnds);
  }
  const RelationshipsLockBackwardSpecification& backward = specification.backwardValue();
  writeKinds(diagram, backwardChanges(diagram, backward));
  return effectNaming(backward.identifiersToEndLockSpecifications);
}

}  // namespace plexa_model
