#include "plexa_model/diagram/Attachment.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {
// Functions rather than globals, so that constants built during start-up can use them.
records::RecordEnumCaseLabel fixedLabel() { return "f"; }
records::RecordEnumCaseLabel dynamicLabel() { return "d"; }
}  // namespace

std::string ElementAnchor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("edge", edge).build();
}

records::Record ElementAnchor::makeRecord() const { return {{"edge", edge}}; }

ElementAnchor ElementAnchor::fromRecord(const records::Record& record) {
  return ElementAnchor(record.decode<GridRectEdge>("edge"));
}

std::string AttachmentKind::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (std::optional<ElementAnchor> fixedAnchor = anchor()) builder.addBodyComponent(fixedAnchor->edge);
  return builder.build();
}

records::RecordEnumCase AttachmentKind::makeEnumCase() const {
  if (std::optional<ElementAnchor> fixedAnchor = anchor()) return records::RecordEnumCase(fixedLabel(), *fixedAnchor);
  return records::RecordEnumCase(dynamicLabel());
}

std::optional<AttachmentKind> AttachmentKind::fromEnumCase(const records::RecordEnumCase& enumCase) {
  if (enumCase.label() == dynamicLabel()) return dynamic();
  if (enumCase.label() == fixedLabel()) return fixed(enumCase.payload<ElementAnchor>());
  return std::nullopt;
}

std::string Attachment::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifier", identifier)
      .addBodyComponent("relationshipIdentifier", relationshipIdentifier)
      .addBodyComponent("elementIdentifier", elementIdentifier)
      .addBodyComponent("kind", kind)
      .build();
}

records::Record Attachment::makeRecord() const {
  return {{"id", identifier}, {"relationshipId", relationshipIdentifier}, {"elementId", elementIdentifier}, {"kind", kind}};
}

Attachment Attachment::fromRecord(const records::Record& record) {
  Identifier identifier = record.decode<Identifier>("id");
  auto relationshipIdentifier = record.decode<toolwerk::IdentifierOf<Relationship>>("relationshipId");
  auto elementIdentifier = record.decode<toolwerk::IdentifierOf<Element>>("elementId");
  AttachmentKind kind = record.decode<AttachmentKind>("kind");
  return Attachment(std::move(identifier), std::move(relationshipIdentifier), std::move(elementIdentifier), kind);
}

}  // namespace plexa_model
