#pragma once

#include <string_view>
#include <utility>

#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "plexa_model/operations/InsertionMode.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// One relationship label to insert: everything the diagram stores of it, the slot of its
// relationship it goes into, and where it goes in the labels' drawing order.
struct RelationshipLabelInsertionSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipLabelInsertionSpecification";

  toolwerk::IdentifierOf<RelationshipLabel> identifier;
  toolwerk::IdentifierOf<Relationship> relationshipIdentifier;
  RelationshipLabelPosition position;
  RelationshipLabelGeometry geometry;
  RelationshipLabelCaption caption;
  RelationshipLabelAdjustmentState adjustmentState;
  InsertionMode insertionMode;

  RelationshipLabelInsertionSpecification(toolwerk::IdentifierOf<RelationshipLabel> identifier,
                                          toolwerk::IdentifierOf<Relationship> relationshipIdentifier,
                                          RelationshipLabelPosition position, RelationshipLabelGeometry geometry,
                                          RelationshipLabelCaption caption,
                                          RelationshipLabelAdjustmentState adjustmentState, InsertionMode insertionMode)
      : identifier(std::move(identifier)),
        relationshipIdentifier(std::move(relationshipIdentifier)),
        position(position),
        geometry(geometry),
        caption(std::move(caption)),
        adjustmentState(adjustmentState),
        insertionMode(insertionMode) {}

  // A stored label's fields; the slot and the insertion mode are the caller's.
  RelationshipLabelInsertionSpecification(const RelationshipLabel& relationshipLabel, RelationshipLabelPosition position,
                                          InsertionMode insertionMode)
      : RelationshipLabelInsertionSpecification(relationshipLabel.identifier, relationshipLabel.relationshipIdentifier,
                                                position, relationshipLabel.geometry, relationshipLabel.caption,
                                                relationshipLabel.adjustmentState, insertionMode) {}

  bool operator==(const RelationshipLabelInsertionSpecification&) const = default;
};

}  // namespace plexa_model
