#pragma once

// Steps the relationship edits share: completing a geometry change with what it entails for
// attached relationships and labels, the snapshot an undo of such an edit restores, and writing
// a geometry and an order change together.

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_model {

// The relationships attached to the change's elements are re-routed (except those the change
// places itself), and every relationship of the change has its labels placed along its route.
// The change's own entries win over the computed ones. Reads only. Throws elementMissing,
// attachmentMissing, relationshipMissing, relationshipLabelMissing.
ObjectsGeometryChange completeGeometryChange(const Diagram& diagram, const ObjectsGeometryChange& change,
                                             bool passingMovedElements = false);

// The geometries and drawing positions of the given objects, of every relationship attached to
// the elements and of the labels of all those relationships. Reads only.
struct RelationshipEditSnapshot {
  ObjectsGeometryChange geometryChange;
  ObjectsOrderChange orderChange;
};
RelationshipEditSnapshot makeRelationshipEditSnapshot(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                                      const Diagram::RelationshipIdentifierSet& relationships,
                                                      const Diagram::RelationshipLabelIdentifierSet& relationshipLabels);

}  // namespace plexa_model
