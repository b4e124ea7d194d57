#include "plexa_model/diagram/RelationshipInitialGeometry.h"

#include "plexa_model/diagram/ElementAnchorPoints.h"
#include "plexa_model/diagram/RelationshipRouteEnds.h"
#include "plexa_model/routes/RouteDefinition.h"

namespace plexa_model {

namespace {

RouteEndDefinition endDefinition(const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer) {
  return computeRouteEndDefinition(diagram, pointer.elementIdentifier, pointer.interactiveAnchor.anchor());
}

RouteEndDefinition endDefinition(const Diagram& diagram, const Diagram::AttachmentIdentifier& attachmentIdentifier) {
  const Attachment& attachment = diagram.loadAttachment(attachmentIdentifier);
  return computeRouteEndDefinition(diagram, attachment.elementIdentifier, attachment.kind.anchor());
}

RelationshipGeometry build(RouteEndDefinition source, RouteEndDefinition target, RouteSourceTargetOrdering ordering,
                           bool extendRouteToInnerAnchors) {
  RouteDefinition definition{std::move(source), std::move(target), {}, ordering, RouteAdjustmentState::default_};
  return RelationshipGeometry(Route::fromDefinition(definition, extendRouteToInnerAnchors, /*bendsHalfway=*/true));
}

}  // namespace

RelationshipGeometry computeInitialGeometryForNewRelationship(const Diagram& diagram,
                                                              const ElementInteractiveAnchorPointer& from,
                                                              const ElementInteractiveAnchorPointer& to) {
  RouteEndDefinition source = endDefinition(diagram, from);
  RouteEndDefinition target = endDefinition(diagram, to);
  RouteSourceTargetOrdering ordering =
      computeRouteSourceTargetOrdering(diagram, from.elementIdentifier, to.elementIdentifier);
  return build(std::move(source), std::move(target), ordering, false);
}

RelationshipGeometry computeInitialGeometryForExistingRelationship(const Diagram& diagram,
                                                                   const Diagram::RelationshipIdentifier& relationship) {
  const Relationship& loaded = diagram.loadRelationship(relationship);
  RouteEndDefinition source = endDefinition(diagram, loaded.sourceAttachmentIdentifier);
  RouteEndDefinition target = endDefinition(diagram, loaded.targetAttachmentIdentifier);
  return build(std::move(source), std::move(target), loaded.geometry.route().ordering(), false);
}

RelationshipGeometry computeInteractiveRelationshipGeometry(const Diagram& diagram,
                                                            const ElementInteractiveAnchorPointer& from,
                                                            const RelationshipInteractiveInsertionTarget& to,
                                                            bool extendRouteToInnerAnchorsIfAppropriate) {
  if (to.isMousePointInsideSourceElement()) {
    RouteEndDefinition source = RouteEndDefinition::interactive(pointForInteractiveAnchor(diagram, from));
    return build(std::move(source), RouteEndDefinition::interactive(to.as<GridPoint>()),
                 RouteSourceTargetOrdering::sourceAboveTarget, extendRouteToInnerAnchorsIfAppropriate);
  }
  RouteEndDefinition source = endDefinition(diagram, from);
  std::optional<RelationshipInteractiveAnchorTarget> anchorTarget =
      to.as<RelationshipInteractiveTarget>().interactiveAnchorTarget();
  if (!anchorTarget) {
    return build(std::move(source),
                 RouteEndDefinition::interactive(to.as<RelationshipInteractiveTarget>().as<GridPoint>()),
                 RouteSourceTargetOrdering::sourceAboveTarget, extendRouteToInnerAnchorsIfAppropriate);
  }
  const ElementInteractiveAnchorPointer& targetPointer = anchorTarget->interactiveAnchorPointer;
  RouteEndDefinition target = endDefinition(diagram, targetPointer);
  const bool sameElement = from.elementIdentifier == targetPointer.elementIdentifier;
  // From an element's centre to its own centre an extended route would collapse to nothing.
  const bool centreToOwnCentre =
      sameElement && from.interactiveAnchor.isCenter() && targetPointer.interactiveAnchor.isCenter();
  return build(std::move(source), std::move(target),
               sameElement ? RouteSourceTargetOrdering::same : RouteSourceTargetOrdering::sourceAboveTarget,
               extendRouteToInnerAnchorsIfAppropriate && !centreToOwnCentre);
}

}  // namespace plexa_model
