#include "plexa_model/diagram/RelationshipInitialGeometry.h"

#include "plexa_model/diagram/ElementAnchorPoints.h"
#include "plexa_model/diagram/RelationshipRouteEnds.h"
#include "plexa_model/routes/RouteDefinition.h"

#include <vector>

namespace plexa_model {

namespace {

RouteEndDefinition endDefinition(const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer) {
  return computeRouteEndDefinition(diagram, pointer.elementIdentifier, pointer.interactiveAnchor.anchor());
}

RouteEndDefinition endDefinition(const Diagram& diagram, const Diagram::AttachmentIdentifier& attachmentIdentifier) {
  const Attachment& attachment = diagram.loadAttachment(attachmentIdentifier);
  return computeRouteEndDefinition(diagram, attachment.elementIdentifier, attachment.kind.anchor());
}

Route buildRoute(RouteEndDefinition source, RouteEndDefinition target, RouteSourceTargetOrdering ordering,
                 bool extendRouteToInnerAnchors) {
  RouteDefinition definition{std::move(source), std::move(target), {}, ordering, RouteAdjustmentState::default_};
  return Route::fromDefinition(definition, extendRouteToInnerAnchors, /*bendsHalfway=*/true);
}

RelationshipGeometry build(RouteEndDefinition source, RouteEndDefinition target, RouteSourceTargetOrdering ordering,
                           bool extendRouteToInnerAnchors) {
  return RelationshipGeometry(buildRoute(std::move(source), std::move(target), ordering, extendRouteToInnerAnchors));
}

// Whether a relationship attached to the element already ends at the point.
bool isEndOfAnotherRelationship(const Diagram& diagram, const Diagram::ElementIdentifier& element,
                                const GridPoint& point) {
  for (const Diagram::RelationshipIdentifier& relationship :
       diagram.identifiersOfRelationshipsAttachedToElement(element)) {
    const Route& route = diagram.loadRelationship(relationship).geometry.route();
    if (route.sourceEndPoint().gridPoint == point || route.targetEndPoint().gridPoint == point) return true;
  }
  return false;
}

// The edges of `rect` that face `other` (a rectangle, or a point widened to one): those beyond
// whose line the other one lies entirely.
std::vector<GridRectEdge> edgesFacing(const GridRect& rect, const GridRect& other) {
  std::vector<GridRectEdge> edges;
  if (other.maxY() <= rect.minY()) edges.push_back(GridRectEdge::top);
  if (other.minX() >= rect.maxX()) edges.push_back(GridRectEdge::right);
  if (other.minY() >= rect.maxY()) edges.push_back(GridRectEdge::bottom);
  if (other.maxX() <= rect.minX()) edges.push_back(GridRectEdge::left);
  return edges;
}

GridRect extentOf(const RouteEndDefinition& definition) {
  if (definition.isDynamic()) return definition.as<RouteEndAnchorsLayout>().rect;
  const GridPoint point = definition.isFixed() ? definition.as<GridPort>().point : definition.as<GridPoint>();
  return GridRect(point.x, point.y, 0, 0);
}

// A new relationship between two elements whose end, left to the route construction, lands where
// another relationship of that element ends reads as part of that one (its route may even run
// back along the other's last segment). Such an end moves to the middle of another edge that
// faces the other end, when one is free there; the rest of the route follows the construction's
// own rules. The attachments stay as they are: only the first route changes.
Route avoidingEndsOfOtherRelationships(const Diagram& diagram, const Diagram::ElementIdentifier& sourceElement,
                                       const Diagram::ElementIdentifier& targetElement, RouteEndDefinition source,
                                       RouteEndDefinition target, RouteSourceTargetOrdering ordering) {
  Route route = buildRoute(source, target, ordering, false);
  if (sourceElement == targetElement) return route;
  const auto isFree = [&](const Route& candidate) {
    return !isEndOfAnotherRelationship(diagram, sourceElement, candidate.sourceEndPoint().gridPoint) &&
           !isEndOfAnotherRelationship(diagram, targetElement, candidate.targetEndPoint().gridPoint);
  };
  if (isFree(route)) return route;
  for (const RouteEnd end : {RouteEnd::source, RouteEnd::target}) {
    const RouteEndDefinition& moved = end == RouteEnd::source ? source : target;
    const RouteEndDefinition& other = end == RouteEnd::source ? target : source;
    const Diagram::ElementIdentifier& element = end == RouteEnd::source ? sourceElement : targetElement;
    if (!moved.isDynamic() || !isEndOfAnotherRelationship(diagram, element, route.endPoint(end).gridPoint)) continue;
    const GridRect& rect = moved.as<RouteEndAnchorsLayout>().rect;
    for (const GridRectEdge edge : edgesFacing(rect, extentOf(other))) {
      const RouteEndDefinition port =
          RouteEndDefinition::fixed(rect.middlePort(edge, GridRectEdgeDirection::outwards, GridAxisDirection::down));
      Route candidate = end == RouteEnd::source ? buildRoute(port, other, ordering, false)
                                                : buildRoute(other, port, ordering, false);
      if (isFree(candidate)) return candidate;
    }
  }
  return route;
}

}  // namespace

RelationshipGeometry computeInitialGeometryForNewRelationship(const Diagram& diagram,
                                                              const ElementInteractiveAnchorPointer& from,
                                                              const ElementInteractiveAnchorPointer& to) {
  RouteEndDefinition source = endDefinition(diagram, from);
  RouteEndDefinition target = endDefinition(diagram, to);
  RouteSourceTargetOrdering ordering =
      computeRouteSourceTargetOrdering(diagram, from.elementIdentifier, to.elementIdentifier);
  return RelationshipGeometry(avoidingEndsOfOtherRelationships(diagram, from.elementIdentifier, to.elementIdentifier,
                                                               std::move(source), std::move(target), ordering));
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
  const RouteSourceTargetOrdering ordering =
      sameElement ? RouteSourceTargetOrdering::same : RouteSourceTargetOrdering::sourceAboveTarget;
  const bool extend = extendRouteToInnerAnchorsIfAppropriate && !centreToOwnCentre;
  if (extend) return build(std::move(source), std::move(target), ordering, true);
  // Once its ends are on the borders, the route shown is the one the insertion will make.
  return RelationshipGeometry(avoidingEndsOfOtherRelationships(diagram, from.elementIdentifier,
                                                               targetPointer.elementIdentifier, std::move(source),
                                                               std::move(target), ordering));
}

}  // namespace plexa_model
