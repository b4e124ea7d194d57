#include "plexa_model/diagram/Element.h"

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "plexa_model/types/ElementType.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

static_assert(ObjectLeafProtocol<Element>);

Element Element::substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const {
  Identifier newIdentifier = substitutor.substitute(identifier);
  AttachmentIdentifierSet newAttachmentIdentifiers;
  newAttachmentIdentifiers.reserve(attachmentIdentifiers.size());
  for (const auto& attachmentIdentifier : attachmentIdentifiers)
    newAttachmentIdentifiers.insert(substitutor.substitute(attachmentIdentifier));
  return Element(std::move(newIdentifier), typeIdentifier, std::move(newAttachmentIdentifiers), geometry, caption);
}

std::string Element::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifier", identifier)
      .addBodyComponent("typeIdentifier", typeIdentifier)
      .addBodyComponent("attachmentIdentifiers", attachmentIdentifiers)
      .addBodyComponent("geometry", geometry)
      .addBodyComponent("caption", toolwerk::quotedDebugText(caption.string))
      .build();
}

records::Record Element::makeRecord() const {
  return {{"id", identifier},
          {"typeId", typeIdentifier},
          {"attachmentIds", attachmentIdentifiers},
          {"geometry", geometry},
          {"caption", caption}};
}

Element Element::fromRecord(const records::Record& record) {
  Identifier identifier = record.decode<Identifier>("id");
  auto typeIdentifier = record.decode<toolwerk::IdentifierOf<ElementType>>("typeId");
  auto attachmentIdentifiers = record.decode<AttachmentIdentifierSet>("attachmentIds");
  auto geometry = record.decode<ElementGeometry>("geometry");
  auto caption = record.decode<ElementCaption>("caption");
  return Element(std::move(identifier), std::move(typeIdentifier), std::move(attachmentIdentifiers), geometry,
                 std::move(caption));
}

}  // namespace plexa_model
