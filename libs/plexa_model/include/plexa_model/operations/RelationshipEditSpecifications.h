#pragma once

// The specifications and effects of further relationship edits: label caption edit, reversal,
// route reset and label position reset. The operations that run them live with each edit (the
// type change keeps its own beside its operation).

#include <optional>
#include <unordered_map>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/diagram/RelationshipLabelAdjustmentState.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_model {

// ---- Relationship label caption edit ----

struct RelationshipLabelCaptionEditForwardSpecification {
  Diagram::RelationshipLabelIdentifier labelIdentifier;
  RelationshipLabelCaption newCaption;
};

struct RelationshipLabelCaptionEditBackwardSpecification {
  Diagram::RelationshipLabelIdentifier labelIdentifier;
  RelationshipLabelCaption caption;
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct RelationshipLabelCaptionEditEffect {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  Diagram::RelationshipLabelIdentifier labelIdentifier;

  bool operator==(const RelationshipLabelCaptionEditEffect&) const = default;
};

struct RelationshipLabelCaptionEditInteractionBeginEffect {
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

struct RelationshipLabelCaptionEditInteractionUpdateEffect {
  ObjectsGeometryChange geometryChange;
};

// ---- Relationships reversal (undoes itself: the backward set is the forward one) ----

struct RelationshipsReversalForwardSpecification {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  bool operator==(const RelationshipsReversalForwardSpecification&) const = default;
};

struct RelationshipsReversalBackwardSpecification {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  bool operator==(const RelationshipsReversalBackwardSpecification&) const = default;
};

struct RelationshipsReversalEffect {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
  bool operator==(const RelationshipsReversalEffect&) const = default;
};

// ---- Relationships routes reset ----

struct RelationshipsRoutesResetForwardSpecification {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  bool operator==(const RelationshipsRoutesResetForwardSpecification&) const = default;
};

struct RelationshipsRoutesResetBackwardSpecification {
  ObjectsGeometryChange geometryChange;
};

// The keys of the relationship and label maps of the applied geometry change.
struct RelationshipsRoutesResetEffect {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;
  bool operator==(const RelationshipsRoutesResetEffect&) const = default;
};

// ---- Relationship labels positions reset ----

struct RelationshipLabelsPositionsResetForwardSpecification {
  Diagram::RelationshipLabelIdentifierSet labelIdentifiers;
  bool operator==(const RelationshipLabelsPositionsResetForwardSpecification&) const = default;
};

struct RelationshipLabelsPositionsResetBackwardSpecification {
  std::unordered_map<Diagram::RelationshipLabelIdentifier, RelationshipLabelAdjustmentState>
      labelIdentifiersToAdjustmentStates;
  ObjectsGeometryChange geometryChange;
};

struct RelationshipLabelsPositionsResetEffect {
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet labelIdentifiers;
  bool operator==(const RelationshipLabelsPositionsResetEffect&) const = default;
};

}  // namespace plexa_model
