#include "plexa_model/diagram/Relationship.h"

#include "plexa_model/diagram/Attachment.h"
#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

static_assert(ObjectLeafProtocol<Relationship>);
static_assert(ObjectProtocol<Object>);

std::optional<RelationshipEnd> Relationship::relationshipEnd(const AttachmentIdentifier& forAttachmentIdentifier) const {
  if (forAttachmentIdentifier == sourceAttachmentIdentifier) return RelationshipEnd::source;
  if (forAttachmentIdentifier == targetAttachmentIdentifier) return RelationshipEnd::target;
  return std::nullopt;
}

std::optional<Relationship::LabelIdentifier> Relationship::identifierOfLabel(RelationshipLabelPosition atPosition) const {
  auto found = labelPositionsToIdentifiers.find(atPosition);
  if (found == labelPositionsToIdentifiers.end()) return std::nullopt;
  return found->second;
}

std::unordered_set<Relationship::LabelIdentifier> Relationship::labelIdentifiers() const {
  std::unordered_set<LabelIdentifier> result;
  for (const auto& [position, labelIdentifier] : labelPositionsToIdentifiers) result.insert(labelIdentifier);
  return result;
}

Relationship Relationship::substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const {
  // Separate statements: the order of the calls is part of the contract.
  Identifier newIdentifier = substitutor.substitute(identifier);
  AttachmentIdentifier newSource = substitutor.substitute(sourceAttachmentIdentifier);
  AttachmentIdentifier newTarget = substitutor.substitute(targetAttachmentIdentifier);
  RelationshipLabelIdentifiersByPosition newLabels;
  for (const auto& [position, labelIdentifier] : labelPositionsToIdentifiers)
    newLabels.emplace(position, substitutor.substitute(labelIdentifier));
  return Relationship(std::move(newIdentifier), typeIdentifier, std::move(newSource), std::move(newTarget), geometry,
                      std::move(newLabels));
}

std::string Relationship::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifier", identifier)
      .addBodyComponent("typeIdentifier", typeIdentifier)
      .addBodyComponent("sourceAttachmentIdentifier", sourceAttachmentIdentifier)
      .addBodyComponent("targetAttachmentIdentifier", targetAttachmentIdentifier)
      .addBodyComponent("bodyLabelIdentifier", identifierOfLabel(RelationshipLabelPosition::body))
      .build();
}

records::Record Relationship::makeRecord() const {
  return {{"id", identifier},
          {"typeId", typeIdentifier},
          {"sourceAttachmentId", sourceAttachmentIdentifier},
          {"targetAttachmentId", targetAttachmentIdentifier},
          {"geometry", geometry},
          {"bodyLabelId", identifierOfLabel(RelationshipLabelPosition::body)}};
}

Relationship Relationship::fromRecord(const records::Record& record) {
  RelationshipLabelIdentifiersByPosition labels;
  if (auto bodyLabelIdentifier = record.decodeIfPresent<LabelIdentifier>("bodyLabelId"))
    labels.emplace(RelationshipLabelPosition::body, std::move(*bodyLabelIdentifier));
  Identifier identifier = record.decode<Identifier>("id");
  auto typeIdentifier = record.decode<toolwerk::IdentifierOf<RelationshipType>>("typeId");
  auto sourceAttachmentIdentifier = record.decode<AttachmentIdentifier>("sourceAttachmentId");
  auto targetAttachmentIdentifier = record.decode<AttachmentIdentifier>("targetAttachmentId");
  auto geometry = record.decode<RelationshipGeometry>("geometry");
  return Relationship(std::move(identifier), std::move(typeIdentifier), std::move(sourceAttachmentIdentifier),
                      std::move(targetAttachmentIdentifier), std::move(geometry), std::move(labels));
}

}  // namespace plexa_model
