#include "plexa_model/operations/RelationshipRouteDragAdjustment.h"

#include "plexa_model/operations/RelationshipEditGeometry.h"
#include "plexa_model/operations/RelationshipRerouting.h"
#include "plexa_model/routes/RouteAdjustmentQueries.h"
#include "plexa_model/routes/RouteCoveredLabels.h"
#include "plexa_model/routes/RouteDragAdjustmentRun.h"

namespace plexa_model {

namespace {

RelationshipHandleTarget handleTargetForHighlight(const RouteDragAdjustmentHighlightTarget& target) {
  if (target.is<GridPoint>())
    return RelationshipHandleTarget::point(RelationshipHandlePointTarget::grid(target.as<GridPoint>()));
  return RelationshipHandleTarget::segment(RelationshipHandleSegmentTarget::whole(target.as<GridSegment>()));
}

Diagram::RelationshipLabelIdentifierSet coveredLabels(const RelationshipLabelGeometries& labels,
                                                      const RouteDragAdjustmentHighlightTarget& target) {
  if (target.is<GridPoint>()) return coveredLabelIdentifiers(labels, target.as<GridPoint>());
  return coveredLabelIdentifiers(labels, target.as<GridSegment>());
}

ObjectsOrderChange draggedRelationshipToFront(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship) {
  return makeBringToFrontOrderChange(diagram, {}, {relationship}, {});
}

}  // namespace

RelationshipRouteDragAdjustmentInteractionBeginEffect beginRelationshipRouteDragAdjustmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier,
    const RouteInnerPartPointer& pointerToDraggedPart) {
  const Relationship& relationship = diagram.loadRelationship(relationshipIdentifier);
  RelationshipGeometry initialGeometry = relationship.geometry;
  RouteDragAdjustmentHighlight initialHighlight =
      initialHighlightForPointerToDraggedPart(pointerToDraggedPart, initialGeometry.route());
  RelationshipHandleTarget initialHandleTarget = handleTargetForHighlight(initialHighlight.target);
  Diagram::RelationshipLabelIdentifierSet attachedLabels =
      diagram.identifiersOfLabelsAttachedToRelationship(relationshipIdentifier);
  ObjectsOrderChange orderChange = draggedRelationshipToFront(diagram, relationshipIdentifier);
  Diagram::RelationshipLabelIdentifierSet covered =
      coveredLabels(geometriesOfLabels(diagram, relationshipIdentifier), initialHighlight.target);
  return {std::move(initialGeometry), std::move(initialHandleTarget), std::move(initialHighlight),
          std::move(attachedLabels),  std::move(covered),             std::move(orderChange)};
}

std::pair<ObjectsGeometryChange, RouteDragAdjustmentHighlight> computeRelationshipRouteDragAdjustment(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& forRelationshipIdentifiedBy,
    const RouteDragAdjustment& dragAdjustment, const RouteDragAdjustmentOptions& options) {
  const Relationship& relationship = diagram.loadRelationship(forRelationshipIdentifiedBy);
  RouteDragAdjustmentAlgorithm algorithm{
      relationship.geometry.route(), computeRouteDefinition(diagram, forRelationshipIdentifiedBy),
      computeRouteEndAttachmentInfo(diagram, forRelationshipIdentifiedBy, RelationshipEnd::source),
      computeRouteEndAttachmentInfo(diagram, forRelationshipIdentifiedBy, RelationshipEnd::target)};
  RouteDragAdjustmentResult result = runRouteDragAdjustment(algorithm, dragAdjustment, options);
  ObjectsGeometryChange geometryChange = completeGeometryChange(
      diagram,
      ObjectsGeometryChange({}, {{forRelationshipIdentifiedBy, RelationshipGeometry(std::move(result.route))}}, {}));
  return {std::move(geometryChange), std::move(result.highlight)};
}

RelationshipRouteDragAdjustmentInteractionUpdateEffect updateRelationshipRouteDragAdjustmentInteraction(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& relationshipIdentifier,
    const RouteDragAdjustment& dragAdjustment, const RouteDragAdjustmentOptions& dragAdjustmentOptions) {
  auto [geometryChange, highlight] =
      computeRelationshipRouteDragAdjustment(diagram, relationshipIdentifier, dragAdjustment, dragAdjustmentOptions);
  RelationshipHandleTarget handleTarget = handleTargetForHighlight(highlight.target);
  Diagram::RelationshipLabelIdentifierSet covered = coveredLabels(
      geometriesOfLabels(diagram, relationshipIdentifier, &geometryChange.relationshipLabelIdentifiersToGeometries()),
      highlight.target);
  return {std::move(geometryChange), std::move(handleTarget), std::move(highlight), std::move(covered)};
}

RelationshipRouteDragAdjustmentEffect adjustRelationshipRoute(
    Diagram& diagram, const RelationshipRouteDragAdjustmentSpecification& specification) {
  if (specification.isForward()) {
    const RelationshipRouteDragAdjustmentForwardSpecification& forward = specification.forwardValue();
    ObjectsGeometryChange geometryChange =
        computeRelationshipRouteDragAdjustment(diagram, forward.relationshipIdentifier, forward.dragAdjustment,
                                               forward.dragAdjustmentOptions)
            .first;
    ObjectsOrderChange orderChange = draggedRelationshipToFront(diagram, forward.relationshipIdentifier);
    applyGeometryAndOrderChange(diagram, geometryChange, orderChange);
    return {forward.relationshipIdentifier, geometryChange.relationshipLabelIdentifiers()};
  }
  const RelationshipRouteDragAdjustmentBackwardSpecification& backward = specification.backwardValue();
  applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
  return {backward.relationshipIdentifier, backward.geometryChange.relationshipLabelIdentifiers()};
}

RelationshipRouteDragAdjustmentBackwardSpecification computeBackwardRelationshipRouteDragAdjustmentSpecification(
    const Diagram& diagram, const RelationshipRouteDragAdjustmentForwardSpecification& forward) {
  GeometryAndOrderSnapshot snapshot = makeGeometryAndOrderSnapshotWithAttachedObjects(diagram, {}, {forward.relationshipIdentifier}, {});
  return {forward.relationshipIdentifier, std::move(snapshot.geometryChange), std::move(snapshot.orderChange)};
}

}  // namespace plexa_model
