#include "plexa_model/operations/ElementTypeChange.h"

#include <optional>

#include "plexa_model/operations/ElementGeometryForEdits.h"

namespace plexa_model {

ObjectsGeometryChange computeElementTypeChangeGeometryChange(const Diagram& diagram,
                                                             const ElementTypeAttributes& forAttributes,
                                                             const Diagram::ElementIdentifierSet& elementIdentifiers,
                                                             ElementGeometryProbing& geometryProber) {
  ElementMinimumGeometryFitting fitting(forAttributes, geometryProber);
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  addChangedFittedElementGeometries(diagram, fitting, elementIdentifiers, elementGeometries);
  return completeElementGeometryChange(diagram, std::move(elementGeometries), false).geometryChange;
}

ElementTypeChangeBackwardSpecification computeBackwardElementTypeChangeSpecification(
    const Diagram& diagram, const ElementTypeChangeForwardSpecification& specification) {
  ElementTypeValues values = loadElementType(diagram, specification.typeIdentifier).values;
  return {specification.typeIdentifier, std::move(values),
          makeGeometryChangeWithAttachedObjects(diagram, identifiersOfElements(diagram, specification.typeIdentifier))};
}

ElementTypeChangeEffect changeElementType(Diagram& diagram, const ElementTypeChangeOperationSpecification& specification,
                                          ElementGeometryProbing& geometryProber) {
  const bool forward = specification.isForward();
  const ElementTypeIdentifier& type =
      forward ? specification.forwardValue().typeIdentifier : specification.backwardValue().typeIdentifier;
  const ElementTypeValues& values = forward ? specification.forwardValue().values : specification.backwardValue().values;

  Diagram::ElementIdentifierSet elementsOfType = identifiersOfElements(diagram, type);
  loadElementType(diagram, type);
  // The geometries are computed under the new attributes before the values are written, and
  // written before them, so that nothing is written when anything fails.
  std::optional<ObjectsGeometryChange> computed;
  if (forward)
    computed = computeElementTypeChangeGeometryChange(diagram, values.attributes, elementsOfType, geometryProber);
  const ObjectsGeometryChange& geometryChange = computed ? *computed : specification.backwardValue().geometryChange;
  applyGeometryChange(diagram, geometryChange);
  replaceElementTypeValues(diagram, values, type);

  ElementTypeChangeEffect effect{std::move(elementsOfType), {}, geometryChange.relationshipIdentifiers(),
                                 geometryChange.relationshipLabelIdentifiers()};
  effect.identifiersOfAffectedElements = effect.identifiersOfElementsForChangedType;
  effect.identifiersOfAffectedElements.merge(geometryChange.elementIdentifiers());
  return effect;
}

}  // namespace plexa_model
