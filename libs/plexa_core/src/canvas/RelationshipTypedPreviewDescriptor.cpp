#include "plexa_core/canvas/RelationshipTypedPreviewDescriptor.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string_view toString(RelationshipTypedPreviewKind kind) {
  switch (kind) {
    case RelationshipTypedPreviewKind::canvasDragDuplication: return "canvasDragDuplication";
    case RelationshipTypedPreviewKind::canvasSelectedType: return "canvasSelectedType";
    case RelationshipTypedPreviewKind::canvasEditedType: return "canvasEditedType";
    case RelationshipTypedPreviewKind::typeEditor: return "typeEditor";
  }
  return "";
}

std::string RelationshipTypedPreviewDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("kind", kind)
      .addBodyComponent("geometry", geometry)
      .addBodyComponent("sourceAttachmentDescriptor", sourceAttachmentDescriptor)
      .addBodyComponent("targetAttachmentDescriptor", targetAttachmentDescriptor)
      .addBodyComponent("typeAttributes", typeAttributes)
      .addBodyComponent("labelPreviewDescriptor", labelPreviewDescriptor)
      .build();
}

}  // namespace plexa_core
