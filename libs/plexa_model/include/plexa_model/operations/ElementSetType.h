#pragma once

#include <string_view>
#include <unordered_map>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/ElementRelativeGeometryComputation.h"
#include "plexa_model/operations/ElementGeometryForEdits.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"
#include "plexa_model/operations/OperationSpecification.h"

namespace plexa_model {

// Giving elements another element type of the palette: each takes the geometry its caption needs
// under the new type's attributes, the relationships attached to them and their labels follow,
// and their type changes. Drawing order and captions stay.

// Holds no geometry: doing and redoing recompute it from the diagram as it then is.
struct ElementSetTypeForwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementSetTypeForwardSpecification";

  Diagram::ElementIdentifierSet elementIdentifiers;
  ElementTypeIdentifier typeIdentifier;

  bool operator==(const ElementSetTypeForwardSpecification&) const = default;
};

using ElementIdentifiersToTypeIdentifiers = std::unordered_map<Diagram::ElementIdentifier, ElementTypeIdentifier>;

// Each element's former type and the geometries of the elements, their relationships and those
// relationships' labels, to put back.
struct ElementSetTypeBackwardSpecification {
  static constexpr std::string_view debugTypeName = "ElementSetTypeBackwardSpecification";

  ElementIdentifiersToTypeIdentifiers elementIdentifiersToTypeIdentifiers;
  ObjectsGeometryChange geometryChange;
};

struct ElementSetTypeEffect : ObjectsGeometryEffectOf<ElementSetTypeEffect> {
  static constexpr std::string_view debugTypeName = "ElementSetTypeEffect";
};

using ElementSetTypeOperationSpecification =
    OperationSpecification<ElementSetTypeForwardSpecification, ElementSetTypeBackwardSpecification>;

// Every element recomputed from the minimum geometry for its width under the type's attributes
// (also when its geometry stays), with their relationships re-routed and those relationships'
// labels placed. Reads only. With elements, throws elementTypeMissing, then elementMissing, then
// the errors of re-routing and label placement; without, nothing is looked up.
ObjectsGeometryChange computeElementSetTypeGeometryChange(const Diagram& diagram,
                                                          const Diagram::ElementIdentifierSet& forElementsIdentifiedBy,
                                                          const ElementTypeIdentifier& typeIdentifier,
                                                          ElementGeometryProbing& geometryProber);

// Called on the diagram before the forward edit; the target type is not looked up. Throws
// elementMissing, attachmentMissing, relationshipMissing, relationshipLabelMissing.
ElementSetTypeBackwardSpecification computeBackwardElementSetTypeSpecification(
    const Diagram& diagram, const ElementSetTypeForwardSpecification& specification);

// Writes the geometries, then each element's type: forward as computed now with the prober,
// backward from the snapshot. All is checked before the first write, so a failure leaves the
// diagram as it was.
ElementSetTypeEffect setElementType(Diagram& diagram, const ElementSetTypeOperationSpecification& specification,
                                    ElementGeometryProbing& geometryProber);

// Stores each element back with its new type, keeping its drawing position. Every pair is checked
// first (elementTypeMissing, then elementMissing), so a failure writes nothing.
void assignElementTypes(Diagram& diagram, const ElementIdentifiersToTypeIdentifiers& elementIdentifiersToTypeIdentifiers);

}  // namespace plexa_model
