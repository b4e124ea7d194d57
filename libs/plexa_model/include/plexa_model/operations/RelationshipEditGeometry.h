#pragma once

// The step the relationship edits share: completing a geometry change with what it entails for
// attached relationships and labels. Their snapshots and the writing of a geometry and an order
// change together are the element edits' own (ElementGeometryForEdits.h).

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

}  // namespace plexa_model
