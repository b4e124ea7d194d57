#include "plexa_model/diagram/RelationshipLabel.h"

#include "plexa_model/diagram/IdentifierRecordForm.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

static_assert(ObjectIdentifiersSubstitutable<RelationshipLabel>);

RelationshipLabel RelationshipLabel::substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const {
  Identifier newIdentifier = substitutor.substitute(identifier);
  toolwerk::IdentifierOf<Relationship> newRelationshipIdentifier = substitutor.substitute(relationshipIdentifier);
  return RelationshipLabel(std::move(newIdentifier), std::move(newRelationshipIdentifier), geometry, caption,
                           adjustmentState);
}

std::string RelationshipLabel::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("identifier", identifier)
      .addBodyComponent("relationshipIdentifier", relationshipIdentifier)
      .addBodyComponent("geometry", geometry)
      .addBodyComponent("caption", toolwerk::quotedDebugText(caption.string))
      .addBodyComponent("adjustmentState", adjustmentState)
      .build();
}

records::Record RelationshipLabel::makeRecord() const {
  return {{"id", identifier},
          {"relationshipId", relationshipIdentifier},
          {"geometry", geometry},
          {"caption", caption},
          {"adjustmentState", adjustmentState}};
}

RelationshipLabel RelationshipLabel::fromRecord(const records::Record& record) {
  Identifier identifier = record.decode<Identifier>("id");
  auto relationshipIdentifier = record.decode<toolwerk::IdentifierOf<Relationship>>("relationshipId");
  auto geometry = record.decode<RelationshipLabelGeometry>("geometry");
  auto caption = record.decode<RelationshipLabelCaption>("caption");
  auto adjustmentState = record.decode<RelationshipLabelAdjustmentState>("adjustmentState");
  return RelationshipLabel(std::move(identifier), std::move(relationshipIdentifier), geometry, std::move(caption),
                           adjustmentState);
}

}  // namespace plexa_model
