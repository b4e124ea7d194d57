#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertionSpecification.h"

namespace plexa_model {

// What a user selected for cutting, copying or duplicating. Labels are not selected on their own:
// they always follow their relationship.
struct SubDiagramSelection {
  static constexpr std::string_view debugTypeName = "SubDiagramSelection";

  Diagram::ElementIdentifierSet elementIdentifiers;
  Diagram::RelationshipIdentifierSet relationshipIdentifiers;

  bool operator==(const SubDiagramSelection&) const = default;
  std::string debugDescription() const;
};

// Which types a sub-diagram carries: every type of the diagram, or only those its objects use.
enum class SubDiagramTypesInclusionRule : std::uint8_t { all, usedOnly };

std::string_view toString(SubDiagramTypesInclusionRule rule);

// A new, self-contained diagram holding the selected elements, the selected relationships whose
// two ends both lie on selected elements, every label of those relationships and the types the
// rule asks for, each kind in the diagram's order. Every identifier (objects, attachments, types)
// is kept; callers substitute object identifiers before inserting the result elsewhere.
// Relationships that are only half inside the selection, and selected relationship identifiers
// that name nothing, are left out without error. The diagram is never changed.
//
// Throws elementMissing for a selected element that is not stored; the other errors
// (relationshipMissing, relationshipLabelMissing, attachmentMissing, a type an object names but
// the diagram lacks) come only from a diagram whose references are broken.
Diagram subDiagram(const Diagram& diagram, const SubDiagramSelection& selection,
                   SubDiagramTypesInclusionRule typesInclusionRule);

// The insertion that puts the diagram's objects into another diagram: of each kind every stored
// object, or, when a set is given, the stored objects it names (others are passed over), in the
// diagram's drawing order and each appended. Relationships carry their two attachments, labels the
// slot their relationship lists them under. Throws attachmentMissing, relationshipMissing or
// relationshipLabelMissing for a broken reference.
ObjectsInsertionSpecification makeObjectsInsertionSpecification(
    const Diagram& diagram, const std::optional<Diagram::ElementIdentifierSet>& elementIdentifiers = std::nullopt,
    const std::optional<Diagram::RelationshipIdentifierSet>& relationshipIdentifiers = std::nullopt,
    const std::optional<Diagram::RelationshipLabelIdentifierSet>& relationshipLabelIdentifiers = std::nullopt);

}  // namespace plexa_model
