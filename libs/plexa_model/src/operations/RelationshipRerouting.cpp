#include "plexa_model/operations/RelationshipRerouting.h"

#include <utility>

#include "plexa_model/diagram/RelationshipRouteEnds.h"
#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/routes/RouteEndChangeAlgorithm.h"

namespace plexa_model {

namespace {

// One end derived again: its definition, and how its element moved when it only moved.
struct RederivedEnd {
  RouteEndDefinition definition;
  std::optional<GridVector> translation;
};

RederivedEnd rederiveEnd(const Diagram& diagram, const Diagram::AttachmentIdentifier& identifier,
                         const ElementGeometryContext& context) {
  const Attachment& attachment = diagram.loadAttachment(identifier);
  const ElementGeometry* newGeometry = context.geometry(attachment.elementIdentifier);
  if (newGeometry == nullptr) {
    const ElementGeometry& stored = diagram.loadElement(attachment.elementIdentifier).geometry;
    return {routeEndDefinition(stored, attachment.kind.anchor()), GridVector(0, 0)};
  }
  std::optional<GridVector> translation;
  if (diagram.containsElement(attachment.elementIdentifier)) {
    const GridRect& stored = diagram.loadElement(attachment.elementIdentifier).geometry.frame;
    if (stored.size == newGeometry->frame.size)
      translation = GridVector(newGeometry->frame.x() - stored.x(), newGeometry->frame.y() - stored.y());
  }
  return {routeEndDefinition(*newGeometry, attachment.kind.anchor()), translation};
}

}  // namespace

const Diagram::ElementIdentifierSet& ElementGeometryContext::noElements() {
  static const Diagram::ElementIdentifierSet empty;
  return empty;
}

RouteEndDefinition computeRouteEndDefinition(const Diagram& diagram, const Diagram::RelationshipIdentifier& relationship,
                                             RelationshipEnd atEnd, const ElementGeometryContext& context) {
  return rederiveEnd(diagram, diagram.identifierOfAttachmentAtRelationship(relationship, atEnd), context).definition;
}

RouteEndAttachmentInfo computeRouteEndAttachmentInfo(const Diagram& diagram,
                                                     const Diagram::RelationshipIdentifier& relationship,
                                                     RelationshipEnd atEnd) {
  const Relationship& loaded = diagram.loadRelationship(relationship);
  const Attachment& attachment = diagram.loadAttachment(loaded.identifierForAttachment(atEnd));
  const Element& element = diagram.loadElement(attachment.elementIdentifier);
  RouteEndAnchorsLayout layout{element.geometry.frame};
  // The edge the route enters through, whatever a fixed attachment's anchor says.
  GridRectEdge edge = gridRectEdgeForInwardsDirection(loaded.geometry.route().endPoint(routeEnd(atEnd)).direction);
  if (attachment.kind.isDynamic()) return RouteEndAttachmentInfo::dynamic(RouteDynamicEndAttachmentInfo(layout, edge));
  return RouteEndAttachmentInfo::fixed(RouteFixedEndAttachmentInfo(layout, edge));
}

RouteSourceTargetOrdering computeRouteSourceTargetOrdering(const Diagram& diagram,
                                                           const Diagram::RelationshipIdentifier& relationship,
                                                           const ElementGeometryContext& context) {
  const Relationship& loaded = diagram.loadRelationship(relationship);
  if (context.frontElementIdentifiers().empty()) return loaded.geometry.route().ordering();
  const Attachment& source = diagram.loadAttachment(loaded.sourceAttachmentIdentifier);
  const Attachment& target = diagram.loadAttachment(loaded.targetAttachmentIdentifier);
  return computeRouteSourceTargetOrdering(diagram, source.elementIdentifier, target.elementIdentifier,
                                          context.frontElementIdentifiers());
}

RelationshipReroutingResult rerouteRelationship(const Diagram& diagram,
                                                const Diagram::RelationshipIdentifier& relationship,
                                                const RelationshipEndSet& ends, const ElementGeometryContext& context) {
  const Relationship& loaded = diagram.loadRelationship(relationship);
  std::unordered_map<RouteEnd, RouteEndDefinition> endDefinitions;
  std::optional<GridVector> sourceTranslation, targetTranslation;
  for (RelationshipEnd end : {RelationshipEnd::source, RelationshipEnd::target}) {
    if (!ends.contains(end)) continue;
    RederivedEnd rederived = rederiveEnd(diagram, loaded.identifierForAttachment(end), context);
    (end == RelationshipEnd::source ? sourceTranslation : targetTranslation) = rederived.translation;
    endDefinitions.emplace(routeEnd(end), std::move(rederived.definition));
  }
  std::optional<RouteEndChange> change = RouteEndChange::fromEndDefinitions(endDefinitions);
  if (!change) return {loaded.geometry, {}, std::nullopt};

  // Both elements moved together: the route moves with them as it is. Rebuilding each end in
  // turn would reshape it, and drop the user's bends, although nothing between the ends changed.
  if (sourceTranslation && sourceTranslation == targetTranslation) {
    RouteData data = translated(loaded.geometry.route(), *sourceTranslation).data();
    data.ordering = computeRouteSourceTargetOrdering(diagram, relationship, context);
    return {RelationshipGeometry(Route(std::move(data))), {}, std::nullopt};
  }
  return rerouteRelationship(diagram, relationship, *change, context,
                             RouteEndChangeOptions{.removeLoops = true, .extendRouteToInnerAnchors = false});
}

RelationshipReroutingResult rerouteRelationship(const Diagram& diagram,
                                                const Diagram::RelationshipIdentifier& relationship,
                                                const RouteEndChange& endChange, const ElementGeometryContext& context,
                                                const RouteEndChangeOptions& options) {
  const Route& route = diagram.loadRelationship(relationship).geometry.route();
  RouteDefinition definition = computeRouteDefinition(diagram, relationship);
  RouteEndAttachmentInfo sourceInfo = computeRouteEndAttachmentInfo(diagram, relationship, RelationshipEnd::source);
  RouteEndAttachmentInfo targetInfo = computeRouteEndAttachmentInfo(diagram, relationship, RelationshipEnd::target);
  // The rebuilt route takes the ordering with the context's elements in front; the stretch next to
  // a changed end is still shaped by the ordering the stored route has.
  definition.ordering = computeRouteSourceTargetOrdering(diagram, relationship, context);

  RouteEndChangeAlgorithm algorithm{route, std::move(definition), std::move(sourceInfo), std::move(targetInfo)};
  RouteEndChangeResult result = algorithm.run(endChange, options);
  if (result.highlight && result.highlight->collapsedPaths.empty()) result.highlight.reset();
  return {RelationshipGeometry(std::move(result.route)), std::move(result.extendedEnds), std::move(result.highlight)};
}

}  // namespace plexa_model
