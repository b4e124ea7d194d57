#pragma once

#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/types/RelationshipType.h"

namespace plexa_model {

// Giving a relationship type of the palette new values (title and attributes). Every relationship
// of the type and every label of those relationships draws differently. Routes stay; when the
// label style's font options change, the labels are measured again around their centres, since a
// bold caption needs more room than a plain one.

// Holds no geometry: doing and redoing measure from the diagram as it then is.
struct RelationshipTypeChangeForwardSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipTypeChangeForwardSpecification";

  RelationshipTypeIdentifier typeIdentifier;
  RelationshipTypeValues values;

  bool operator==(const RelationshipTypeChangeForwardSpecification&) const = default;
};

// The type's values and the geometries of its relationships and their labels, to put back.
struct RelationshipTypeChangeBackwardSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipTypeChangeBackwardSpecification";

  RelationshipTypeIdentifier typeIdentifier;
  RelationshipTypeValues values;
  ObjectsGeometryChange geometryChange;
};

// Every relationship of the type and all their labels, whatever attribute changed.
struct RelationshipTypeChangeEffect {
  static constexpr std::string_view debugTypeName = "RelationshipTypeChangeEffect";

  Diagram::RelationshipIdentifierSet identifiersOfRelationshipsForChangedType;
  Diagram::RelationshipLabelIdentifierSet identifiersOfRelationshipLabelsForChangedType;

  bool operator==(const RelationshipTypeChangeEffect&) const = default;
};

using RelationshipTypeChangeOperationSpecification =
    OperationSpecification<RelationshipTypeChangeForwardSpecification, RelationshipTypeChangeBackwardSpecification>;

// Called on the diagram before the forward change. Throws relationshipTypeMissing, then
// relationshipMissing, relationshipLabelMissing.
RelationshipTypeChangeBackwardSpecification computeBackwardRelationshipTypeChangeSpecification(
    const Diagram& diagram, const RelationshipTypeChangeForwardSpecification& specification);

// Writes the geometries and the type's values: forward the new values, with the labels measured
// again by the measurer when the label font options change (no geometry otherwise); backward the
// snapshot, without asking the measurer. All is checked before the first write, so a failure
// (relationshipTypeMissing first) leaves the diagram as it was.
RelationshipTypeChangeEffect changeRelationshipType(Diagram& diagram,
                                                    const RelationshipTypeChangeOperationSpecification& specification,
                                                    RelationshipLabelCaptionMeasuring& captionMeasurer);

}  // namespace plexa_model
