#include "plexa_model/operations/RelationshipLabelMovement.h"

#include "plexa_model/operations/RelationshipEditGeometry.h"
#include "operations/RelationshipLabelToFront.h"

namespace plexa_model {

namespace {

ObjectsGeometryChange movedLabelGeometryChange(const Diagram& diagram,
                                               const Diagram::RelationshipLabelIdentifier& labelIdentifier,
                                               const SubGridVector& delta) {
  const RelationshipLabel& label = diagram.loadRelationshipLabel(labelIdentifier);
  RelationshipLabelGeometry moved(label.geometry.center + delta, label.geometry.size);
  return completeGeometryChange(diagram, ObjectsGeometryChange({}, {}, {{labelIdentifier, moved}}));
}

}  // namespace

RelationshipLabelMovementInteractionBeginEffect beginRelationshipLabelMovementInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier) {
  return {relationshipLabelToFront(diagram, labelIdentifier)};
}

RelationshipLabelMovementInteractionUpdateEffect updateRelationshipLabelMovementInteraction(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& labelIdentifier, const SubGridVector& delta) {
  return {movedLabelGeometryChange(diagram, labelIdentifier, delta)};
}

RelationshipLabelMovementEffect moveRelationshipLabel(Diagram& diagram,
                                                      const RelationshipLabelMovementSpecification& specification) {
  const Diagram::RelationshipLabelIdentifier& labelIdentifier =
      specification.isForward() ? specification.forwardValue().labelIdentifier
                                : specification.backwardValue().labelIdentifier;
  Diagram::RelationshipIdentifier relationshipIdentifier =
      diagram.loadRelationshipLabel(labelIdentifier).relationshipIdentifier;

  if (specification.isForward()) {
    const RelationshipLabelMovementForwardSpecification& forward = specification.forwardValue();
    ObjectsGeometryChange geometryChange = movedLabelGeometryChange(diagram, labelIdentifier, forward.delta);
    ObjectsOrderChange orderChange = relationshipLabelToFront(diagram, labelIdentifier);
    applyGeometryAndOrderChange(diagram, geometryChange, orderChange);
    diagram.data.relationshipLabels.mutate().find(labelIdentifier).value().adjustmentState =
        RelationshipLabelAdjustmentState::adjusted;
  } else {
    const RelationshipLabelMovementBackwardSpecification& backward = specification.backwardValue();
    applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
    diagram.data.relationshipLabels.mutate().find(labelIdentifier).value().adjustmentState = backward.adjustmentState;
  }
  return {std::move(relationshipIdentifier), labelIdentifier};
}

RelationshipLabelMovementBackwardSpecification computeBackwardRelationshipLabelMovementSpecification(
    const Diagram& diagram, const RelationshipLabelMovementForwardSpecification& forward) {
  const RelationshipLabel& label = diagram.loadRelationshipLabel(forward.labelIdentifier);
  GeometryAndOrderSnapshot snapshot = makeGeometryAndOrderSnapshotWithAttachedObjects(diagram, {}, {}, {forward.labelIdentifier});
  return {forward.labelIdentifier, label.adjustmentState, std::move(snapshot.geometryChange),
          std::move(snapshot.orderChange)};
}

}  // namespace plexa_model
