#include "plexa_model/operations/SubDiagramExtraction.h"

#include <ranges>
#include <utility>
#include <vector>

#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/diagram/DiagramTypesInsertion.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "toolwerk/DebugDescription.h"
#include "SubDiagramTypes.h"

namespace plexa_model {

namespace {

// The stored objects of one kind in drawing order: all of them, or those the set names. A named
// subset is looked up and sorted by position rather than found by walking the whole kind, so
// copying a few objects out of a large diagram stays cheap.
template <class Set, class All, class Contains, class LoadIndexed>
auto storedInDrawingOrder(const std::optional<Set>& identifiers, All all, Contains contains, LoadIndexed loadIndexed) {
  using Object = std::ranges::range_value_t<decltype(all())>;
  std::vector<Object> objects;
  if (!identifiers) {
    for (const Object& object : all()) objects.push_back(object);
    return objects;
  }
  std::vector<typename Set::value_type> stored;
  stored.reserve(identifiers->size());
  for (const auto& identifier : *identifiers)
    if (contains(identifier)) stored.push_back(identifier);
  objects.reserve(stored.size());
  for (auto& [index, object] : loadIndexed(stored)) objects.push_back(std::move(object));
  return objects;
}

}  // namespace

std::string SubDiagramSelection::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("elementIdentifiers", elementIdentifiers)
      .addBodyComponent("relationshipIdentifiers", relationshipIdentifiers)
      .build();
}

std::string_view toString(SubDiagramTypesInclusionRule rule) {
  switch (rule) {
    case SubDiagramTypesInclusionRule::all: return "all";
    case SubDiagramTypesInclusionRule::usedOnly: return "usedOnly";
  }
  return {};
}

ObjectsInsertionSpecification makeObjectsInsertionSpecification(
    const Diagram& diagram, const std::optional<Diagram::ElementIdentifierSet>& elementIdentifiers,
    const std::optional<Diagram::RelationshipIdentifierSet>& relationshipIdentifiers,
    const std::optional<Diagram::RelationshipLabelIdentifierSet>& relationshipLabelIdentifiers) {
  const auto elements = storedInDrawingOrder(
      elementIdentifiers, [&] { return diagram.allElements(); },
      [&](const auto& identifier) { return diagram.containsElement(identifier); },
      [&](const auto& identifiers) { return diagram.loadIndexedElements(identifiers); });
  const auto relationships = storedInDrawingOrder(
      relationshipIdentifiers, [&] { return diagram.allRelationships(); },
      [&](const auto& identifier) { return diagram.containsRelationship(identifier); },
      [&](const auto& identifiers) { return diagram.loadIndexedRelationships(identifiers); });
  const auto labels = storedInDrawingOrder(
      relationshipLabelIdentifiers, [&] { return diagram.allRelationshipLabels(); },
      [&](const auto& identifier) { return diagram.containsRelationshipLabel(identifier); },
      [&](const auto& identifiers) { return diagram.loadIndexedRelationshipLabels(identifiers); });

  ObjectsInsertionSpecification specification;
  specification.elementSpecifications.reserve(elements.size());
  for (const Element& element : elements)
    specification.elementSpecifications.emplace_back(element, InsertionMode::append());
  specification.relationshipSpecifications.reserve(relationships.size());
  for (const Relationship& relationship : relationships) {
    const Attachment& source = diagram.loadAttachment(relationship.sourceAttachmentIdentifier);
    const Attachment& target = diagram.loadAttachment(relationship.targetAttachmentIdentifier);
    specification.relationshipSpecifications.emplace_back(relationship, source, target, InsertionMode::append());
  }
  specification.relationshipLabelSpecifications.reserve(labels.size());
  for (const RelationshipLabel& label : labels)
    specification.relationshipLabelSpecifications.emplace_back(
        label, positionOfRelationshipLabel(diagram, label.identifier), InsertionMode::append());
  return specification;
}

Diagram subDiagram(const Diagram& diagram, const SubDiagramSelection& selection,
                   SubDiagramTypesInclusionRule typesInclusionRule) {
  const Diagram::ElementIdentifierSet& elements = selection.elementIdentifiers;
  // Loads every selected element first, so one that is not stored is refused here.
  const Diagram::RelationshipEnclosures enclosures =
      diagram.identifiersAndEnclosuresOfRelationshipsAttachedToElements(elements);
  Diagram::RelationshipIdentifierSet relationships;
  for (const Diagram::RelationshipIdentifier& identifier : selection.relationshipIdentifiers) {
    auto enclosure = enclosures.find(identifier);
    if (enclosure != enclosures.end() && enclosure->second.isBothEnds() && diagram.containsRelationship(identifier))
      relationships.insert(identifier);
  }
  const Diagram::RelationshipLabelIdentifierSet labels = diagram.identifiersOfLabelsAttachedToRelationships(relationships);

  TypesInsertionSpecification types = [&] {
    if (typesInclusionRule == SubDiagramTypesInclusionRule::all)
      return appendedTypes(diagram, [](const auto&) { return true; }, [](const auto&) { return true; });
    const ElementTypeIdentifierSet usedElementTypes = identifiersOfElementTypes(diagram, elements);
    const RelationshipTypeIdentifierSet usedRelationshipTypes = identifiersOfRelationshipTypes(diagram, relationships);
    return appendedTypes(
        diagram, [&](const auto& identifier) { return usedElementTypes.contains(identifier); },
        [&](const auto& identifier) { return usedRelationshipTypes.contains(identifier); });
  }();
  const ObjectsInsertionSpecification objects = makeObjectsInsertionSpecification(diagram, elements, relationships, labels);

  Diagram result(Palette::empty());
  insertTypes(result, types);
  insertObjects(result, objects);
  return result;
}

}  // namespace plexa_model
