#pragma once

#include <string_view>
#include <unordered_map>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model {

// Giving relationships another relationship type of the palette. The type's label style decides
// how much room a caption needs, so every label of those relationships is measured again and
// takes the new size around its unchanged centre. Elements, routes and label centres stay.

struct RelationshipSetTypeForwardSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipSetTypeForwardSpecification";

  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  RelationshipTypeIdentifier typeIdentifier;

  bool operator==(const RelationshipSetTypeForwardSpecification&) const = default;
};

using RelationshipIdentifiersToTypeIdentifiers =
    std::unordered_map<Diagram::RelationshipIdentifier, RelationshipTypeIdentifier>;

// Each relationship's former type (they may differ) and the former geometries of their labels,
// restored exactly rather than measured again.
struct RelationshipSetTypeBackwardSpecification {
  static constexpr std::string_view debugTypeName = "RelationshipSetTypeBackwardSpecification";

  RelationshipIdentifiersToTypeIdentifiers relationshipIdentifiersToTypeIdentifiers;
  ObjectsGeometryChange geometryChange;
};

// The relationships whose type was written and all their labels.
struct RelationshipSetTypeEffect {
  static constexpr std::string_view debugTypeName = "RelationshipSetTypeEffect";

  Diagram::RelationshipIdentifierSet relationshipIdentifiers;
  Diagram::RelationshipLabelIdentifierSet relationshipLabelIdentifiers;

  bool operator==(const RelationshipSetTypeEffect&) const = default;
};

using RelationshipSetTypeOperationSpecification =
    OperationSpecification<RelationshipSetTypeForwardSpecification, RelationshipSetTypeBackwardSpecification>;

// Each label measured again in the label style, keeping its centre and adjustment state. Reads
// only. Throws relationshipLabelMissing.
ObjectsGeometryChange::RelationshipLabelGeometries computeRemeasuredRelationshipLabelGeometries(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifierSet& labels,
    const RelationshipLabelStyle& labelStyle, RelationshipLabelCaptionMeasuring& captionMeasurer);

// Called on the diagram before the forward edit; the target type is not looked up. Throws
// relationshipMissing.
RelationshipSetTypeBackwardSpecification computeBackwardRelationshipSetTypeSpecification(
    const Diagram& diagram, const RelationshipSetTypeForwardSpecification& specification);

// Writes the label geometries, then each relationship's type: forward measured now with the
// measurer, backward from the snapshot (the measurer is not asked). Every type, relationship and
// label is checked before the first write, so a failure (relationshipTypeMissing,
// relationshipMissing, relationshipLabelMissing) leaves the diagram as it was. An empty set of
// relationships changes nothing and looks nothing up.
RelationshipSetTypeEffect setRelationshipType(Diagram& diagram, const RelationshipSetTypeOperationSpecification& specification,
                                              RelationshipLabelCaptionMeasuring& captionMeasurer);

// Stores each relationship back with its new type, keeping its drawing position and everything
// else. Every pair is checked first (relationshipTypeMissing, then relationshipMissing), so a
// failure writes nothing.
void assignRelationshipTypes(Diagram& diagram,
                             const RelationshipIdentifiersToTypeIdentifiers& relationshipIdentifiersToTypeIdentifiers);

}  // namespace plexa_model
