#pragma once

// Throwing away what the user shaped by hand: a relationship's route goes back to the one a newly
// drawn relationship between the same attachments would get (its labels follow it), and a label
// goes back to the middle of its route with its size measured anew and no longer adjusted.

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/operations/RelationshipEditSpecifications.h"

namespace plexa_model {

using RelationshipsRoutesResetOperationSpecification =
    OperationSpecification<RelationshipsRoutesResetForwardSpecification, RelationshipsRoutesResetBackwardSpecification>;

using RelationshipLabelsPositionsResetOperationSpecification =
    OperationSpecification<RelationshipLabelsPositionsResetForwardSpecification,
                           RelationshipLabelsPositionsResetBackwardSpecification>;

// ---- Routes ----

// The current geometries of the relationships and of all their labels. Called on the diagram
// before the forward reset. Throws relationshipMissing.
RelationshipsRoutesResetBackwardSpecification computeBackwardRelationshipRoutesResetSpecification(
    const Diagram& diagram, const RelationshipsRoutesResetForwardSpecification& specification);

// Forward: each relationship takes its initial route (same ordering, no bends, default adjustment
// state) and its labels follow the new route. Backward: the snapshot is written back. All is
// computed and checked before the first write, so a failure (relationshipMissing,
// attachmentMissing, elementMissing, relationshipLabelMissing) leaves the diagram as it was.
RelationshipsRoutesResetEffect resetRelationshipsRoutes(
    Diagram& diagram, const RelationshipsRoutesResetOperationSpecification& specification);

// ---- Label positions ----

// Each label's adjustment state and geometry. Throws relationshipLabelMissing.
RelationshipLabelsPositionsResetBackwardSpecification computeBackwardRelationshipLabelsPositionsResetSpecification(
    const Diagram& diagram, const RelationshipLabelsPositionsResetForwardSpecification& specification);

// Forward: each label is centred on its route's middle point, measured anew by the measurer and
// marked default. Backward: geometries and adjustment states from the snapshot (the measurer is
// not asked). Every label is checked before the first write, so a failure
// (relationshipLabelMissing, relationshipMissing, relationshipTypeMissing) leaves the diagram as
// it was.
RelationshipLabelsPositionsResetEffect resetRelationshipLabelsPositions(
    Diagram& diagram, const RelationshipLabelsPositionsResetOperationSpecification& specification,
    RelationshipLabelCaptionMeasuring& captionMeasurer);

// The labels of the set that the user placed by hand: what the reset command resets. Throws
// relationshipLabelMissing.
Diagram::RelationshipLabelIdentifierSet filterIdentifiersOfAdjustedRelationshipLabels(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifierSet& labels);

}  // namespace plexa_model
