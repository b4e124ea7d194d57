#include "plexa_core/canvas/ElementAttachmentOverlayTarget.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string ElementAttachmentOverlayTarget::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("elementIdentifier", elementIdentifier)
      .addBodyComponent("anchorsMap", anchorsMap)
      .build();
}

// The model's attachment has no equality of its own; two are the same attachment when every
// field agrees.
bool ElementAttachmentOverlayTrigger::Reattachment::operator==(const Reattachment& other) const {
  const plexa_model::Attachment& a = attachmentAtOppositeEnd;
  const plexa_model::Attachment& b = other.attachmentAtOppositeEnd;
  return a.identifier == b.identifier && a.relationshipIdentifier == b.relationshipIdentifier &&
         a.elementIdentifier == b.elementIdentifier && a.kind == b.kind;
}

std::string_view ElementAttachmentOverlayTrigger::caseName() const {
  if (is<InsertionViaKeyTarget>()) return "insertionViaKeyTarget";
  if (is<Reattachment>()) return "reattachment";
  if (is<InsertionViaButton>()) return "insertionViaButton";
  return "insertionViaKeySource";
}

std::string ElementAttachmentOverlayTrigger::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (const InsertionViaKeyTarget* keyTarget = getIf<InsertionViaKeyTarget>())
    builder.addBodyComponent("sourceAnchorPointer", keyTarget->sourceAnchorPointer);
  if (const Reattachment* reattachment = getIf<Reattachment>())
    builder.addBodyComponent("attachmentAtOppositeEnd", reattachment->attachmentAtOppositeEnd);
  return builder.build();
}

}  // namespace plexa_core
