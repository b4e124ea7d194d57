#pragma once

#include <string_view>
#include <unordered_set>

#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipLabel.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// Objects to remove. The sets need not name what cannot live without them: the removal adds the
// relationships attached to removed elements and the labels of removed relationships.
struct ObjectsRemovalSpecification {
  static constexpr std::string_view debugTypeName = "ObjectsRemovalSpecification";

  std::unordered_set<toolwerk::IdentifierOf<Element>> elementIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<Relationship>> relationshipIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipLabel>> relationshipLabelIdentifiers;

  bool operator==(const ObjectsRemovalSpecification&) const = default;
};

// Everything a removal took out: the specification's elements, its relationships with those
// attached to removed elements, its labels with those of removed relationships. Attachments are
// implied by the relationships.
struct ObjectsRemovalEffect {
  static constexpr std::string_view debugTypeName = "ObjectsRemovalEffect";

  std::unordered_set<toolwerk::IdentifierOf<Element>> elementIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<Relationship>> relationshipIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<RelationshipLabel>> relationshipLabelIdentifiers;

  bool operator==(const ObjectsRemovalEffect&) const = default;
};

}  // namespace plexa_model
