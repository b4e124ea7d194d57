#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "plexa_model/diagram/CaptionText.h"
#include "plexa_model/diagram/ObjectKind.h"
#include "plexa_model/diagram/RelationshipLabelAdjustmentState.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "records/values/Record.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

class Relationship;

// The text of a relationship label as the user typed it.
class RelationshipLabelCaption : public CaptionText<RelationshipLabelCaption> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabelCaption";
  using CaptionText::CaptionText;
};

// A text box that belongs to one relationship, which lists it in its label slot. No equality:
// labels are told apart by identifier.
class RelationshipLabel {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipLabel";
  using Identifier = toolwerk::IdentifierOf<RelationshipLabel>;

  Identifier identifier;
  toolwerk::IdentifierOf<Relationship> relationshipIdentifier;
  RelationshipLabelGeometry geometry;
  RelationshipLabelCaption caption;
  RelationshipLabelAdjustmentState adjustmentState;

  RelationshipLabel(Identifier identifier, toolwerk::IdentifierOf<Relationship> relationshipIdentifier,
                    RelationshipLabelGeometry geometry, RelationshipLabelCaption caption,
                    RelationshipLabelAdjustmentState adjustmentState)
      : identifier(std::move(identifier)),
        relationshipIdentifier(std::move(relationshipIdentifier)),
        geometry(geometry),
        caption(std::move(caption)),
        adjustmentState(adjustmentState) {}

  // The identifier, then the relationship identifier; everything else is kept.
  RelationshipLabel substitutingObjectIdentifiers(const ObjectIdentifierSubstitutor& substitutor) const;

  std::string debugDescription() const;

  // "id", "relationshipId", "geometry", "caption" and "adjustmentState", all written and all
  // required.
  records::Record makeRecord() const;
  static RelationshipLabel fromRecord(const records::Record& record);
};

}  // namespace plexa_model
