#pragma once

#include <string_view>

#include "plexa_model/diagram/Attachment.h"

namespace plexa_model {

// Fixing a relationship end at an anchor (lock) or letting it follow its element freely (unlock).
enum class RelationshipEndLockOperation { lock, unlock };

constexpr std::string_view toString(RelationshipEndLockOperation operation) {
  return operation == RelationshipEndLockOperation::lock ? "lock" : "unlock";
}

// The operation that leaves the kind an end has now: the lock command toggles.
inline RelationshipEndLockOperation relationshipEndLockOperationForTransitionFrom(const AttachmentKind& kind) {
  return kind.isDynamic() ? RelationshipEndLockOperation::lock : RelationshipEndLockOperation::unlock;
}

// The operation that reaches the kind: what an undo of a lock edit records for each end.
inline RelationshipEndLockOperation relationshipEndLockOperationForTransitionTo(const AttachmentKind& kind) {
  return kind.isDynamic() ? RelationshipEndLockOperation::unlock : RelationshipEndLockOperation::lock;
}

}  // namespace plexa_model
