#include "plexa_model/operations/ElementResize.h"

namespace plexa_model {

ObjectsGeometryChange computeElementResizeGeometryChange(const Diagram& diagram,
                                                         const Diagram::ElementIdentifier& forElementIdentifiedBy,
                                                         const ElementResizeParameters& resizeParameters,
                                                         bool passingMovedElements, ElementGeometryProbing& geometryProber) {
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  elementGeometries.emplace(forElementIdentifiedBy, computeElementGeometryForResize(diagram, forElementIdentifiedBy,
                                                                                    resizeParameters, geometryProber));
  return completeElementGeometryChange(diagram, std::move(elementGeometries), passingMovedElements).geometryChange;
}

ElementResizeInteractionBeginEffect beginElementResizeInteraction(const Diagram& diagram,
                                                                  const Diagram::ElementIdentifier& elementIdentifier) {
  return {makeBringToFrontOrderChange(diagram, {elementIdentifier}, {}, {})};
}

ElementResizeInteractionUpdateEffect updateElementResizeInteraction(const Diagram& diagram,
                                                                    const Diagram::ElementIdentifier& elementIdentifier,
                                                                    const ElementResizeParameters& resizeParameters,
                                                                    ElementGeometryProbing& geometryProber) {
  return {computeElementResizeGeometryChange(diagram, elementIdentifier, resizeParameters, true, geometryProber)};
}

ElementResizeBackwardSpecification computeBackwardElementResizeSpecification(
    const Diagram& diagram, const ElementResizeForwardSpecification& specification) {
  GeometryAndOrderSnapshot snapshot =
      makeGeometryAndOrderSnapshotWithAttachedObjects(diagram, {specification.elementIdentifier});
  return {std::move(snapshot.geometryChange), std::move(snapshot.orderChange)};
}

ElementResizeEffect resizeElement(Diagram& diagram, const ElementResizeOperationSpecification& specification,
                                  ElementGeometryProbing& geometryProber) {
  if (specification.isBackward()) {
    const ElementResizeBackwardSpecification& backward = specification.backwardValue();
    applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
    return ElementResizeEffect::fromGeometryChange(backward.geometryChange);
  }
  const ElementResizeForwardSpecification& forward = specification.forwardValue();
  // Routed with the element in front, as the drag showed it: the order change puts it there.
  const ObjectsGeometryChange geometryChange = computeElementResizeGeometryChange(
      diagram, forward.elementIdentifier, forward.resizeParameters, true, geometryProber);
  const ObjectsOrderChange orderChange = makeBringToFrontOrderChange(diagram, {forward.elementIdentifier}, {}, {});
  applyGeometryAndOrderChange(diagram, geometryChange, orderChange);
  return ElementResizeEffect::fromGeometryChange(geometryChange);
}

}  // namespace plexa_model
