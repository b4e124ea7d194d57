#include "plexa_model/diagram/ElementAnchorPoints.h"

namespace plexa_model {

ElementInteractiveAnchorPointer pointerToInteractiveAnchor(const Diagram& diagram,
                                                           const Diagram::AttachmentIdentifier& attachment) {
  const Attachment& loaded = diagram.loadAttachment(attachment);
  return {loaded.elementIdentifier, ElementInteractiveAnchor::forAttachmentKind(loaded.kind)};
}

GridPoint pointForInteractiveAnchor(const Diagram& diagram, const ElementInteractiveAnchorPointer& pointer) {
  return diagram.loadElement(pointer.elementIdentifier).geometry.pointForInteractiveAnchor(pointer.interactiveAnchor);
}

GridPoint pointForAnchor(const Diagram& diagram, const ElementAnchorPointer& pointer) {
  return diagram.loadElement(pointer.elementIdentifier).geometry.pointForAnchor(pointer.anchor);
}

}  // namespace plexa_model
