#pragma once

// Locking pins a relationship end to the element edge its route enters through; unlocking lets it
// move around its element again. Only attachment kinds change: routes, labels and drawing order
// stay as they are.

#include <string_view>
#include <unordered_map>
#include <utility>

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/operations/RelationshipEndLockOperation.h"

namespace plexa_model {

// One operation for every listed end of every listed relationship.
struct RelationshipsLockForwardSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipsLockForwardSpecification";

  std::unordered_map<Diagram::RelationshipIdentifier, RelationshipEndSet> relationshipIdentifiersToEnds;
  RelationshipEndLockOperation operation;

  static RelationshipsLockForwardSpecification forSingleRelationshipIdentifiedBy(
      const Diagram::RelationshipIdentifier& identifier, RelationshipEndSet ends,
      RelationshipEndLockOperation operation) {
    return {{{identifier, std::move(ends)}}, operation};
  }
  // Both ends of each relationship. (The name is the one callers know, spelling included.)
  static RelationshipsLockForwardSpecification forMultipleRelationshipsIndentifiedBy(
      const Diagram::RelationshipIdentifierSet& identifiers, RelationshipEndLockOperation operation) {
    RelationshipsLockForwardSpecification specification{{}, operation};
    specification.relationshipIdentifiersToEnds.reserve(identifiers.size());
    for (const Diagram::RelationshipIdentifier& identifier : identifiers)
      specification.relationshipIdentifiersToEnds.emplace(identifier, bothRelationshipEnds());
    return specification;
  }

  bool operator==(const RelationshipsLockForwardSpecification&) const = default;
};

// What restores the ends of one relationship. An end with a recorded kind gets exactly that kind
// back, anchor included: a fixed anchor need not agree with the route end any more (a stored
// document may hold such an end), so locking again could pick another edge. An end without one
// gets its operation applied.
struct RelationshipEndLockSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipEndLockSpecification";

  std::unordered_map<RelationshipEnd, RelationshipEndLockOperation> endsToOperations;
  std::unordered_map<RelationshipEnd, AttachmentKind> endsToAttachmentKinds;

  explicit RelationshipEndLockSpecification(
      std::unordered_map<RelationshipEnd, RelationshipEndLockOperation> endsToOperations)
      : endsToOperations(std::move(endsToOperations)) {}
  // Each end back to its kind, with the operation that reaches it.
  static RelationshipEndLockSpecification restoring(
      std::unordered_map<RelationshipEnd, AttachmentKind> endsToAttachmentKinds);

  bool operator==(const RelationshipEndLockSpecification&) const = default;
};

struct RelationshipsLockBackwardSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipsLockBackwardSpecification";

  std::unordered_map<Diagram::RelationshipIdentifier, RelationshipEndLockSpecification>
      identifiersToEndLockSpecifications;

  bool operator==(const RelationshipsLockBackwardSpecification&) const = default;
};

// Every relationship the specification names, whether or not one of its ends changed.
struct RelationshipsLockEffect {
  static constexpr std::string_view debugTypeName = "RelationshipsLockEffect";

  Diagram::RelationshipIdentifierSet relationshipIdentifiers;

  bool operator==(const RelationshipsLockEffect&) const = default;
};

using RelationshipsLockOperationSpecification =
    OperationSpecification<RelationshipsLockForwardSpecification, RelationshipsLockBackwardSpecification>;

// The kind each named end has now, to be put back as it is. Called on the diagram before the
// forward edit; its operation plays no part. Throws relationshipMissing, attachmentMissing.
RelationshipsLockBackwardSpecification computeBackwardRelationshipsLockSpecification(
    const Diagram& diagram, const RelationshipsLockForwardSpecification& specification);

// Sets the kinds of the named ends: unlock makes an end dynamic; lock keeps a fixed end's anchor
// and fixes a dynamic end at the edge its route enters through. Backward puts the recorded kinds
// back. Every relationship and end is checked before the first write, so a failure
// (relationshipMissing, attachmentMissing) leaves the diagram as it was.
RelationshipsLockEffect lockRelationships(Diagram& diagram,
                                          const RelationshipsLockOperationSpecification& specification);

}  // namespace plexa_model
