#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/RelationshipRerouting.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"

namespace plexa_model {

// The two steps every edit that moves, resizes or reshapes elements runs after placing them:
// re-route the relationships attached to the changed elements, then move the labels of the
// re-routed relationships along. Both only read the diagram; the edit writes their results.

// A re-routed relationship's new geometry and the loops its end change cut out (none when no
// loop was cut).
struct AttachedRelationshipGeometry {
  RelationshipGeometry geometry;
  std::optional<std::vector<RouteCollapsedPath>> collapsedPaths;
};

using RelationshipIdentifiersToGeometries = ObjectsGeometryChange::RelationshipGeometries;
using RelationshipLabelIdentifiersToGeometries = ObjectsGeometryChange::RelationshipLabelGeometries;

// Every relationship attached to the changed elements, except the excluded ones, re-routed at the
// ends that lie on them against their new geometries. With `passingMovedElements` the changed
// elements are in motion in front of all others and the routes are ordered accordingly; without
// it each route keeps its stored ordering. Throws elementMissing, attachmentMissing,
// relationshipMissing.
std::unordered_map<Diagram::RelationshipIdentifier, AttachedRelationshipGeometry>
computeGeometriesOfRelationshipsAttachedToElements(const Diagram& diagram,
                                                   const ElementIdentifiersToGeometries& elementGeometries,
                                                   bool passingMovedElements,
                                                   const Diagram::RelationshipIdentifierSet& excluding);

// The labels of each relationship with a new route, following it: a label whose route segment
// still corresponds keeps its offset from the route's middle point, any other one goes onto the
// new middle point. Sizes are kept. Throws relationshipMissing, relationshipLabelMissing.
RelationshipLabelIdentifiersToGeometries computeGeometriesOfLabelsAttachedToRelationships(
    const Diagram& diagram, const RelationshipIdentifiersToGeometries& relationshipGeometries);

}  // namespace plexa_model
