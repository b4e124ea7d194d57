#include "plexa_model/operations/ObjectsMovement.h"

#include "plexa_model/grid/GridTransform.h"

namespace plexa_model {

CompletedGeometryChange computeMovementGeometryChange(const Diagram& diagram,
                                                      const Diagram::ElementIdentifierSet& forElementsIdentifiedBy,
                                                      GridVector delta, bool passingMovedElements) {
  const Diagram::RelationshipEnclosures enclosures =
      diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElements(forElementsIdentifiedBy);
  Diagram::RelationshipIdentifierSet carried;
  for (const auto& [relationship, enclosure] : enclosures)
    if (enclosure.isBothEnds()) carried.insert(relationship);
  const Diagram::RelationshipLabelIdentifierSet carriedLabels = diagram.identifiersOfLabelsAttachedToRelationships(carried);

  const GridTransformAtomicFunctions move = GridTransform::identity().translated(delta).atomicFunctions();
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  elementGeometries.reserve(forElementsIdentifiedBy.size());
  for (const auto& identifier : forElementsIdentifiedBy)
    elementGeometries.emplace(identifier, diagram.loadElement(identifier).geometry.atomicallyTransformed(move));
  ObjectsGeometryChange::RelationshipGeometries relationshipGeometries;
  relationshipGeometries.reserve(carried.size());
  for (const auto& identifier : carried)
    relationshipGeometries.emplace(identifier, diagram.loadRelationship(identifier).geometry.atomicallyTransformed(move));
  ObjectsGeometryChange::RelationshipLabelGeometries labelGeometries;
  labelGeometries.reserve(carriedLabels.size());
  for (const auto& identifier : carriedLabels)
    labelGeometries.emplace(identifier, diagram.loadRelationshipLabel(identifier).geometry.atomicallyTransformed(move));

  return completeElementGeometryChange(diagram, std::move(elementGeometries), passingMovedElements,
                                       std::move(relationshipGeometries), std::move(labelGeometries));
}

ObjectsMovementInteractionBeginEffect beginObjectsMovementInteraction(const Diagram& diagram,
                                                                      const Diagram::ElementIdentifierSet& elementIdentifiers) {
  ObjectsOrderChange orderChange = makeBringToFrontOrderChange(diagram, elementIdentifiers, {}, {});
  return {std::move(orderChange),
          identifiersOfObjectsAttachedToElements(diagram, elementIdentifiers).relationshipLabelIdentifiers};
}

ObjectsMovementInteractionUpdateEffect updateObjectsMovementInteraction(
    const Diagram& diagram, const Diagram::ElementIdentifierSet& elementIdentifiers, GridVector newDelta) {
  CompletedGeometryChange completed = computeMovementGeometryChange(diagram, elementIdentifiers, newDelta, true);
  return {std::move(completed.geometryChange), std::move(completed.relationshipIdentifiersToCollapsedPaths)};
}

ObjectsMovementBackwardSpecification computeBackwardObjectsMovementSpecification(
    const Diagram& diagram, const ObjectsMovementForwardSpecification& specification) {
  GeometryAndOrderSnapshot snapshot =
      makeGeometryAndOrderSnapshotWithAttachedObjects(diagram, specification.elementIdentifiers);
  return {std::move(snapshot.geometryChange), std::move(snapshot.orderChange)};
}

ObjectsMovementEffect moveObjects(Diagram& diagram, const ObjectsMovementOperationSpecification& specification) {
  if (specification.isBackward()) {
    const ObjectsMovementBackwardSpecification& backward = specification.backwardValue();
    applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
    return ObjectsMovementEffect::fromGeometryChange(backward.geometryChange);
  }
  const ObjectsMovementForwardSpecification& forward = specification.forwardValue();
  // Routed with the elements in front, as the drag showed them: the order change puts them there.
  const ObjectsGeometryChange geometryChange =
      computeMovementGeometryChange(diagram, forward.elementIdentifiers, forward.delta, true).geometryChange;
  const ObjectsOrderChange orderChange = makeBringToFrontOrderChange(diagram, forward.elementIdentifiers, {}, {});
  applyGeometryAndOrderChange(diagram, geometryChange, orderChange);
  return ObjectsMovementEffect::fromGeometryChange(geometryChange);
}

}  // namespace plexa_model
