#pragma once

// The labels of a relationship that lie under the part of its route being dragged, so that the
// canvas can keep them from hiding it.

#include <unordered_map>
#include <unordered_set>

#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridSegment.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Diagram;
class Relationship;
class RelationshipLabel;

using RelationshipLabelGeometries =
    std::unordered_map<toolwerk::IdentifierOf<RelationshipLabel>, RelationshipLabelGeometry>;
using RelationshipLabelIdentifierSet = std::unordered_set<toolwerk::IdentifierOf<RelationshipLabel>>;

// The geometry of every label of the relationship: from the drag's changed geometries where they
// hold one, otherwise as stored. Throws DiagramError relationshipMissing or
// relationshipLabelMissing.
RelationshipLabelGeometries geometriesOfLabels(const Diagram& diagram,
                                               const toolwerk::IdentifierOf<Relationship>& attachedToRelationshipIdentifiedBy,
                                               const RelationshipLabelGeometries* changedGeometries = nullptr);

// A label covers what lies within the largest whole-unit rectangle inside its frame, borders
// included; a label smaller than one unit covers nothing.
RelationshipLabelIdentifierSet coveredLabelIdentifiers(const RelationshipLabelGeometries& in, const GridPoint& point);
// A segment covers a label when it runs through the label's rectangle over a positive length.
RelationshipLabelIdentifierSet coveredLabelIdentifiers(const RelationshipLabelGeometries& in,
                                                       const GridSegment& segment);

}  // namespace plexa_model
