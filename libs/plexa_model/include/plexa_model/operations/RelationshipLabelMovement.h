#pragma once

// Moving a relationship label by hand: the live drag shows the label in front at its new place;
// the edit moves it for good and marks it adjusted.

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipLabelAdjustmentState.h"
#include "plexa_model/grid/GridVector.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model {

struct RelationshipLabelMovementForwardSpecification {
  Diagram::RelationshipLabelIdentifier labelIdentifier;
  // Of the label's centre, in half units, measured from where the label is stored.
  SubGridVector delta;

  bool operator==(const RelationshipLabelMovementForwardSpecification&) const = default;
};

struct RelationshipLabelMovementBackwardSpecification {
  Diagram::RelationshipLabelIdentifier labelIdentifier;
  RelationshipLabelAdjustmentState adjustmentState;
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};

using RelationshipLabelMovementSpecification =
    OperationSpecification<RelationshipLabelMovementForwardSpecification, RelationshipLabelMovementBackwardSpecification>;

struct RelationshipLabelMovementInteractionBeginEffect {
  ObjectsOrderChange orderChange;
};

struct RelationshipLabelMovementInteractionUpdateEffect {
  ObjectsGeometryChange geometryChange;
};

struct RelationshipLabelMovementEffect {
  Diagram::RelationshipIdentifier relationshipIdentifier;
  Diagram::RelationshipLabelIdentifier labelIdentifier;

  bool operator==(const RelationshipLabelMovementEffect&) const = default;
};

// The label brought to the front. A label that is not stored gives an empty order change.
RelationshipLabelMovementInteractionBeginEffect beginRelationshipLabelMovementInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier);

// The label moved by the whole delta since the drag began. Throws relationshipLabelMissing.
RelationshipLabelMovementInteractionUpdateEffect updateRelationshipLabelMovementInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier, const SubGridVector& delta);

// Forward: moves the label, brings it to the front and marks it adjusted. Backward: puts back its
// geometry, position and adjustment state. Everything is checked before the first write, so a
// failure leaves the diagram as it was. Throws relationshipLabelMissing, orderChangeFailure.
RelationshipLabelMovementEffect moveRelationshipLabel(Diagram& diagram,
                                                      const RelationshipLabelMovementSpecification& specification);

// Throws relationshipLabelMissing.
RelationshipLabelMovementBackwardSpecification computeBackwardRelationshipLabelMovementSpecification(
    const Diagram& diagram, const RelationshipLabelMovementForwardSpecification& forward);

}  // namespace plexa_model
