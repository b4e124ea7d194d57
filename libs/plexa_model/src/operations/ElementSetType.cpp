#include "plexa_model/operations/ElementSetType.h"

namespace plexa_model {

namespace {

void checkAssignable(const Diagram& diagram, const ElementIdentifiersToTypeIdentifiers& elementIdentifiersToTypeIdentifiers) {
  for (const auto& [element, type] : elementIdentifiersToTypeIdentifiers) {
    loadElementType(diagram, type);
    diagram.loadElement(element);
  }
}

}  // namespace

ObjectsGeometryChange computeElementSetTypeGeometryChange(const Diagram& diagram,
                                                          const Diagram::ElementIdentifierSet& forElementsIdentifiedBy,
                                                          const ElementTypeIdentifier& typeIdentifier,
                                                          ElementGeometryProbing& geometryProber) {
  if (forElementsIdentifiedBy.empty()) return ObjectsGeometryChange::empty();
  ElementMinimumGeometryFitting fitting(loadElementType(diagram, typeIdentifier).attributes(), geometryProber);
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  elementGeometries.reserve(forElementsIdentifiedBy.size());
  for (const auto& identifier : forElementsIdentifiedBy)
    elementGeometries.emplace(identifier, fitting.fittedGeometry(diagram.loadElement(identifier)));
  return completeElementGeometryChange(diagram, std::move(elementGeometries), false).geometryChange;
}

ElementSetTypeBackwardSpecification computeBackwardElementSetTypeSpecification(
    const Diagram& diagram, const ElementSetTypeForwardSpecification& specification) {
  ElementIdentifiersToTypeIdentifiers types;
  types.reserve(specification.elementIdentifiers.size());
  for (const auto& identifier : specification.elementIdentifiers)
    types.emplace(identifier, diagram.loadElement(identifier).typeIdentifier);
  return {std::move(types), makeGeometryChangeWithAttachedObjects(diagram, specification.elementIdentifiers)};
}

ElementSetTypeEffect setElementType(Diagram& diagram, const ElementSetTypeOperationSpecification& specification,
                                    ElementGeometryProbing& geometryProber) {
  if (specification.isBackward()) {
    const ElementSetTypeBackwardSpecification& backward = specification.backwardValue();
    checkAssignable(diagram, backward.elementIdentifiersToTypeIdentifiers);
    applyGeometryChange(diagram, backward.geometryChange);
    assignElementTypes(diagram, backward.elementIdentifiersToTypeIdentifiers);
    return ElementSetTypeEffect::fromGeometryChange(backward.geometryChange);
  }
  const ElementSetTypeForwardSpecification& forward = specification.forwardValue();
  const ObjectsGeometryChange geometryChange =
      computeElementSetTypeGeometryChange(diagram, forward.elementIdentifiers, forward.typeIdentifier, geometryProber);
  ElementIdentifiersToTypeIdentifiers types;
  types.reserve(forward.elementIdentifiers.size());
  for (const auto& identifier : forward.elementIdentifiers) types.emplace(identifier, forward.typeIdentifier);
  applyGeometryChange(diagram, geometryChange);
  assignElementTypes(diagram, types);
  return ElementSetTypeEffect::fromGeometryChange(geometryChange);
}

void assignElementTypes(Diagram& diagram, const ElementIdentifiersToTypeIdentifiers& elementIdentifiersToTypeIdentifiers) {
  checkAssignable(diagram, elementIdentifiersToTypeIdentifiers);
  if (elementIdentifiersToTypeIdentifiers.empty()) return;
  diagram.data.changeElements([&](DiagramMutableData::ElementMap& elements, auto typeUsage) {
    for (const auto& [element, type] : elementIdentifiersToTypeIdentifiers) {
      ElementTypeIdentifier& stored = elements.find(element).value().typeIdentifier;
      typeUsage.retyped(stored, type);
      stored = type;
    }
  });
}

}  // namespace plexa_model
