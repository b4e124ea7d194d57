#include "plexa_model/diagram/AttachedGeometryUpdate.h"

#include "plexa_model/operations/RouteSegmentCorrespondence.h"

namespace plexa_model {

namespace {

RelationshipEndSet endsOn(const RelationshipToElementsEnclosure& enclosure) {
  if (std::optional<RelationshipEnd> end = enclosure.singleEndValue()) return {*end};
  return bothRelationshipEnds();
}

// The middle segment of a route and its middle point, the point labels are connected to.
struct RouteMiddle {
  std::int64_t segmentIndex;
  SubGridPoint point;

  explicit RouteMiddle(const Route& route) {
    RouteSegmentAtLength middle = route.locateSegmentAtLength(route.length().halved(), GridOrientation::vertical);
    segmentIndex = middle.pointer.index;
    point = middle.segment.gridSegment.midPoint();
  }
};

}  // namespace

std::unordered_map<Diagram::RelationshipIdentifier, AttachedRelationshipGeometry>
computeGeometriesOfRelationshipsAttachedToElements(const Diagram& diagram,
                                                   const ElementIdentifiersToGeometries& elementGeometries,
                                                   bool passingMovedElements,
                                                   const Diagram::RelationshipIdentifierSet& excluding) {
  std::unordered_map<Diagram::RelationshipIdentifier, AttachedRelationshipGeometry> result;
  if (elementGeometries.empty()) return result;

  Diagram::ElementIdentifierSet changedElements;
  changedElements.reserve(elementGeometries.size());
  for (const auto& [identifier, geometry] : elementGeometries) changedElements.insert(identifier);
  const Diagram::RelationshipEnclosures enclosures =
      diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElements(changedElements);

  const Diagram::ElementIdentifierSet noFrontElements;
  const ElementGeometryContext context(elementGeometries, passingMovedElements ? changedElements : noFrontElements);
  result.reserve(enclosures.size());
  for (const auto& [relationship, enclosure] : enclosures) {
    if (excluding.contains(relationship)) continue;
    RelationshipReroutingResult rerouted = rerouteRelationship(diagram, relationship, endsOn(enclosure), context);
    std::optional<std::vector<RouteCollapsedPath>> collapsedPaths;
    if (rerouted.highlight) collapsedPaths = std::move(rerouted.highlight->collapsedPaths);
    result.emplace(relationship, AttachedRelationshipGeometry{std::move(rerouted.geometry), std::move(collapsedPaths)});
  }
  return result;
}

RelationshipLabelIdentifiersToGeometries computeGeometriesOfLabelsAttachedToRelationships(
    const Diagram& diagram, const RelationshipIdentifiersToGeometries& relationshipGeometries) {
  RelationshipLabelIdentifiersToGeometries result;
  for (const auto& [identifier, geometry] : relationshipGeometries) {
    const Relationship& relationship = diagram.loadRelationship(identifier);
    if (relationship.labelPositionsToIdentifiers.empty()) continue;

    const Route& oldRoute = relationship.geometry.route();
    const Route& newRoute = geometry.route();
    const RouteMiddle oldMiddle(oldRoute);
    const RouteMiddle newMiddle(newRoute);
    std::optional<RouteSegmentCorrespondence> correspondence = segmentCorrespondence(oldRoute, newRoute);
    const bool labelsHoldOffset =
        correspondence && correspondence->right(oldMiddle.segmentIndex) == newMiddle.segmentIndex;

    for (const auto& [position, labelIdentifier] : relationship.labelPositionsToIdentifiers) {
      const RelationshipLabel& label = diagram.loadRelationshipLabel(labelIdentifier);
      SubGridPoint center = newMiddle.point;
      if (labelsHoldOffset) center = newMiddle.point + (label.geometry.center - oldMiddle.point);
      result.emplace(labelIdentifier, RelationshipLabelGeometry(center, label.geometry.size));
    }
  }
  return result;
}

}  // namespace plexa_model
