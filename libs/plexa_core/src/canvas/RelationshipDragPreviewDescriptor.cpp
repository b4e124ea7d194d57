#include "plexa_core/canvas/RelationshipDragPreviewDescriptor.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string RelationshipDragPreviewDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("geometry", geometry)
      .addBodyComponent("sourceAttachmentDescriptor", sourceAttachmentDescriptor)
      .addBodyComponent("targetAttachmentDescriptor", targetAttachmentDescriptor)
      .build();
}

}  // namespace plexa_core
