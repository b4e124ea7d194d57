#pragma once

// Reversing relationships exchanges their source and target without moving anything on the
// canvas: the route keeps its path and only the roles of its ends change, so the type's heads
// appear at the other elements. A reversal undoes itself.

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/operations/RelationshipEditSpecifications.h"

namespace plexa_model {

using RelationshipsReversalOperationSpecification =
    OperationSpecification<RelationshipsReversalForwardSpecification, RelationshipsReversalBackwardSpecification>;

// The same relationships; the diagram is not read.
RelationshipsReversalBackwardSpecification computeBackwardRelationshipReversalSpecification(
    const Diagram& diagram, const RelationshipsReversalForwardSpecification& specification);

// Both sides alike: each relationship's attachment identifiers are exchanged and its route is
// walked the other way (end points exchanged with their directions kept, mid points reversed,
// ordering flipped), keeping its drawing position, labels and attachments. The effect names the
// relationships and all their labels, which are redrawn though they do not move. Every
// relationship is checked before the first write, so relationshipMissing leaves the diagram as it
// was.
RelationshipsReversalEffect reverseRelationships(Diagram& diagram,
                                                 const RelationshipsReversalOperationSpecification& specification);

}  // namespace plexa_model
