#pragma once

#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/OperationSpecification.h"
#include "plexa_model/types/ElementType.h"

namespace plexa_model {

// Giving an element type of the palette new values (title and attributes): every element of the
// type takes the geometry its caption needs under the new attributes, and the relationships
// attached to those elements and their labels follow. Drawing order and captions stay.

// Holds no geometry: doing and redoing recompute it from the diagram as it then is.
struct ElementTypeChangeForwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementTypeChangeForwardSpecification";

  ElementTypeIdentifier typeIdentifier;
  ElementTypeValues values;

  bool operator==(const ElementTypeChangeForwardSpecification&) const = default;
};

// The type's values and the geometries of all its elements, their relationships and those
// relationships' labels, to put back.
struct ElementTypeChangeBackwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementTypeChangeBackwardSpecification";

  ElementTypeIdentifier typeIdentifier;
  ElementTypeValues values;
  ObjectsGeometryChange geometryChange;
};

struct ElementTypeChangeEffect {
  static constexpr std::string_view debugTypeName = "ElementTypeChangeEffect";

  // Every element of the type, whether or not its geometry changed.
  Diagram::ElementIdentifierSet identifiersOfElementsForChangedType;
  // The elements of the type and the objects whose geometry the operation wrote.
  Diagram::ElementIdentifierSet identifiersOfAffectedElements;
  Diagram::RelationshipIdentifierSet identifiersOfAffectedRelationships;
  Diagram::RelationshipLabelIdentifierSet identifiersOfAffectedRelationshipLabels;

  bool operator==(const ElementTypeChangeEffect&) const = default;
};

using ElementTypeChangeOperationSpecification =
    OperationSpecification<ElementTypeChangeForwardSpecification, ElementTypeChangeBackwardSpecification>;

// The elements whose geometry changes under the attributes, each recomputed from the minimum
// geometry for its width (it may shrink as well as grow; the width is snapped to the new rule),
// with their relationships re-routed and those relationships' labels placed. Elements whose
// geometry stays are left out. Reads only: the attributes are taken as given, not from the
// stored type. Throws elementMissing, then the errors of re-routing and label placement.
ObjectsGeometryChange computeElementTypeChangeGeometryChange(const Diagram& diagram,
                                                             const ElementTypeAttributes& forAttributes,
                                                             const Diagram::ElementIdentifierSet& elementIdentifiers,
                                                             ElementGeometryProbing& geometryProber);

// Called on the diagram before the forward change. Throws elementTypeMissing first, then
// elementMissing, attachmentMissing, relationshipMissing, relationshipLabelMissing.
ElementTypeChangeBackwardSpecification computeBackwardElementTypeChangeSpecification(
    const Diagram& diagram, const ElementTypeChangeForwardSpecification& specification);

// Writes the geometries and the type's values: forward the new values with geometries computed now
// with the prober, backward the snapshot. All is checked before the first write, so a failure
// (elementTypeMissing first) leaves the diagram as it was.
ElementTypeChangeEffect changeElementType(Diagram& diagram, const ElementTypeChangeOperationSpecification& specification,
                                          ElementGeometryProbing& geometryProber);

}  // namespace plexa_model
