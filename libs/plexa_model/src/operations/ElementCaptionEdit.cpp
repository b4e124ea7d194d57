#include "plexa_model/operations/ElementCaptionEdit.h"

namespace plexa_model {

ObjectsGeometryChange computeElementCaptionEditGeometryChange(const Diagram& diagram,
                                                              const Diagram::ElementIdentifier& forElementIdentifiedBy,
                                                              const ElementCaption& caption, bool passingMovedElements,
                                                              ElementGeometryProbing& geometryProber) {
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  elementGeometries.emplace(forElementIdentifiedBy,
                            computeElementGeometryForCaptionEdit(diagram, forElementIdentifiedBy, caption, geometryProber));
  return completeElementGeometryChange(diagram, std::move(elementGeometries), passingMovedElements).geometryChange;
}

ElementCaptionEditInteractionBeginEffect beginElementCaptionEditInteraction(
    const Diagram& diagram, const Diagram::ElementIdentifier& elementIdentifier, const ElementCaption& initialCaption,
    ElementGeometryProbing& geometryProber) {
  ObjectsGeometryChange geometryChange =
      computeElementCaptionEditGeometryChange(diagram, elementIdentifier, initialCaption, true, geometryProber);
  return {std::move(geometryChange), makeBringToFrontOrderChange(diagram, {elementIdentifier}, {}, {})};
}

ElementCaptionEditInteractionUpdateEffect updateElementCaptionEditInteraction(
    const Diagram& diagram, const Diagram::ElementIdentifier& elementIdentifier, const ElementCaption& newCaption,
    ElementGeometryProbing& geometryProber) {
  return {computeElementCaptionEditGeometryChange(diagram, elementIdentifier, newCaption, true, geometryProber)};
}

ElementCaptionEditBackwardSpecification computeBackwardElementCaptionEditSpecification(
    const Diagram& diagram, const ElementCaptionEditForwardSpecification& specification) {
  const Diagram::ElementIdentifier& element = specification.elementIdentifier;
  ElementCaption caption = diagram.loadElement(element).caption;
  GeometryAndOrderSnapshot snapshot = makeGeometryAndOrderSnapshotWithAttachedObjects(diagram, {element});
  return {element, std::move(caption), std::move(snapshot.geometryChange), std::move(snapshot.orderChange)};
}

ElementCaptionEditEffect editElementCaption(Diagram& diagram, const ElementCaptionEditOperationSpecification& specification,
                                            ElementGeometryProbing& geometryProber) {
  if (specification.isBackward()) {
    const ElementCaptionEditBackwardSpecification& backward = specification.backwardValue();
    diagram.loadElement(backward.elementIdentifier);
    applyGeometryAndOrderChange(diagram, backward.geometryChange, backward.orderChange);
    setCaption(diagram, backward.caption, backward.elementIdentifier);
    return ElementCaptionEditEffect::fromGeometryChange(backward.geometryChange);
  }
  const ElementCaptionEditForwardSpecification& forward = specification.forwardValue();
  // Routed with the element in front, as the editor showed it: the order change puts it there.
  const ObjectsGeometryChange geometryChange = computeElementCaptionEditGeometryChange(
      diagram, forward.elementIdentifier, forward.newCaption, true, geometryProber);
  const ObjectsOrderChange orderChange = makeBringToFrontOrderChange(diagram, {forward.elementIdentifier}, {}, {});
  applyGeometryAndOrderChange(diagram, geometryChange, orderChange);
  setCaption(diagram, forward.newCaption, forward.elementIdentifier);
  return ElementCaptionEditEffect::fromGeometryChange(geometryChange);
}

void setCaption(Diagram& diagram, const ElementCaption& caption, const Diagram::ElementIdentifier& ofElementIdentifiedBy) {
  diagram.loadElement(ofElementIdentifiedBy);
  diagram.data.elementsKeepingTypes().find(ofElementIdentifiedBy).value().caption = caption;
}

}  // namespace plexa_model
