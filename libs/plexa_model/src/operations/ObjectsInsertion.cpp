#include "plexa_model/operations/ObjectsInsertion.h"

#include <cstdint>
#include <ranges>
#include <unordered_map>
#include <vector>

#include "plexa_model/operations/OrderedInsertion.h"
#include "StoredObjects.h"

namespace plexa_model {

namespace {

// The position of the j-th entry of a list inserted into `count` objects, or the kind's
// invalid-index error.
std::int64_t checkedPosition(const InsertionMode& mode, std::size_t count, std::size_t j,
                             DiagramError (*makeInvalidIndexError)(std::int64_t)) {
  std::optional<std::int64_t> position = mode.position(static_cast<std::int64_t>(count + j));
  if (!position) throw makeInvalidIndexError(*mode.index());
  return *position;
}

// The identifiers of the list, each new to the diagram and to the list before it, with each
// specification's type checked right after its identifier.
template <class Identifier, class Specifications, class Contains>
std::unordered_set<Identifier> checkedNewIdentifiers(const Specifications& specifications, Contains stored,
                                                     DiagramError (*makeExistsError)(Identifier),
                                                     auto checkType) {
  std::unordered_set<Identifier> identifiers;
  for (const auto& specification : specifications) {
    if (stored(specification.identifier) || !identifiers.insert(specification.identifier).second)
      throw makeExistsError(specification.identifier);
    checkType(specification);
  }
  return identifiers;
}

struct CheckedPositions {
  std::vector<std::int64_t> elements;
  std::vector<std::int64_t> relationships;
  std::vector<std::int64_t> labels;
};

// All checks of the insertion, in the order their errors are reported; reads only.
CheckedPositions check(const Diagram& diagram, const ObjectsInsertionSpecification& specification) {
  const auto newElements = checkedNewIdentifiers<Diagram::ElementIdentifier>(
      specification.elementSpecifications, [&](const auto& identifier) { return diagram.containsElement(identifier); },
      &DiagramError::elementAlreadyExists, [&](const ElementInsertionSpecification& element) {
        if (!diagram.data.elementTypes->contains(element.typeIdentifier))
          throw DiagramError::elementTypeMissing(element.typeIdentifier);
      });
  const auto newRelationships = checkedNewIdentifiers<Diagram::RelationshipIdentifier>(
      specification.relationshipSpecifications,
      [&](const auto& identifier) { return diagram.containsRelationship(identifier); },
      &DiagramError::relationshipAlreadyExists, [&](const RelationshipInsertionSpecification& relationship) {
        if (!diagram.data.relationshipTypes->contains(relationship.typeIdentifier))
          throw DiagramError::relationshipTypeMissing(relationship.typeIdentifier);
      });
  checkedNewIdentifiers<Diagram::RelationshipLabelIdentifier>(
      specification.relationshipLabelSpecifications,
      [&](const auto& identifier) { return diagram.containsRelationshipLabel(identifier); },
      &DiagramError::relationshipLabelAlreadyExists, [](const auto&) {});

  CheckedPositions positions;
  for (const ElementInsertionSpecification& element : specification.elementSpecifications)
    positions.elements.push_back(checkedPosition(element.insertionMode, diagram.data.elements->size(),
                                                 positions.elements.size(), &DiagramError::elementInsertionAtInvalidIndex));

  Diagram::AttachmentIdentifierSet newAttachments;
  auto checkEnd = [&](const AttachmentSpecification& end) {
    if (diagram.containsAttachment(end.identifier) || !newAttachments.insert(end.identifier).second)
      throw DiagramError::attachmentAlreadyExists(end.identifier);
    if (!diagram.containsElement(end.elementIdentifier) && !newElements.contains(end.elementIdentifier))
      throw DiagramError::elementMissing(end.elementIdentifier);
  };
  for (const RelationshipInsertionSpecification& relationship : specification.relationshipSpecifications) {
    checkEnd(relationship.sourceAttachmentSpecification);
    checkEnd(relationship.targetAttachmentSpecification);
    positions.relationships.push_back(checkedPosition(relationship.insertionMode, diagram.data.relationships->size(),
                                                      positions.relationships.size(),
                                                      &DiagramError::relationshipInsertionAtInvalidIndex));
  }

  std::unordered_map<Diagram::RelationshipIdentifier, std::unordered_set<RelationshipLabelPosition>> takenSlots;
  for (const RelationshipLabelInsertionSpecification& label : specification.relationshipLabelSpecifications) {
    const bool stored = diagram.containsRelationship(label.relationshipIdentifier);
    if (!stored && !newRelationships.contains(label.relationshipIdentifier))
      throw DiagramError::relationshipMissing(label.relationshipIdentifier);
    const bool slotTaken =
        (stored && diagram.identifierOfLabelAttachedToRelationship(label.relationshipIdentifier, label.position)) ||
        !takenSlots[label.relationshipIdentifier].insert(label.position).second;
    if (slotTaken) throw DiagramError::relationshipLabelAlreadyPresentAtPosition(label.relationshipIdentifier, label.position);
    positions.labels.push_back(checkedPosition(label.insertionMode, diagram.data.relationshipLabels->size(),
                                               positions.labels.size(),
                                               &DiagramError::relationshipLabelInsertionAtInvalidIndex));
  }
  return positions;
}

template <class Map>
void insertEntries(CopyOnWrite<Map>& storage,
                   std::vector<PositionedEntry<typename Map::key_type, typename Map::mapped_type>> entries) {
  if (!entries.empty()) insertEntriesAtPositions(storage.mutate(), std::move(entries));
}

}  // namespace

ObjectsInsertionEffect insertObjects(Diagram& diagram, const ObjectsInsertionSpecification& specification) {
  const CheckedPositions positions = check(diagram, specification);
  ObjectsInsertionEffect effect;

  std::vector<PositionedEntry<Diagram::ElementIdentifier, Element>> elements;
  for (std::size_t j = 0; j < specification.elementSpecifications.size(); ++j) {
    const ElementInsertionSpecification& element = specification.elementSpecifications[j];
    effect.elementIdentifiers.insert(element.identifier);
    elements.push_back({positions.elements[j],
                        {element.identifier, Element(element.identifier, element.typeIdentifier, {}, element.geometry,
                                                     element.caption)}});
  }
  if (!elements.empty())
    diagram.data.changeElements([&](DiagramMutableData::ElementMap& storedElements, auto typeUsage) {
      for (const auto& positioned : elements) typeUsage.inserted(positioned.entry.second.typeIdentifier);
      insertEntriesAtPositions(storedElements, std::move(elements));
    });

  std::vector<PositionedEntry<Diagram::RelationshipIdentifier, Relationship>> relationships;
  if (!specification.relationshipSpecifications.empty()) {
    DiagramMutableData::AttachmentMap& attachments = diagram.data.attachments.mutate();
    DiagramMutableData::ElementMap& storedElements = diagram.data.elementsKeepingTypes();
    for (std::size_t j = 0; j < specification.relationshipSpecifications.size(); ++j) {
      const RelationshipInsertionSpecification& relationship = specification.relationshipSpecifications[j];
      for (const AttachmentSpecification* end :
           {&relationship.sourceAttachmentSpecification, &relationship.targetAttachmentSpecification}) {
        attachments.emplace(end->identifier,
                            Attachment(end->identifier, relationship.identifier, end->elementIdentifier, end->kind));
        storedElements.find(end->elementIdentifier).value().attachmentIdentifiers.insert(end->identifier);
      }
      effect.relationshipIdentifiers.insert(relationship.identifier);
      relationships.push_back(
          {positions.relationships[j],
           {relationship.identifier,
            Relationship(relationship.identifier, relationship.typeIdentifier,
                         relationship.sourceAttachmentSpecification.identifier,
                         relationship.targetAttachmentSpecification.identifier, relationship.geometry, {})}});
    }
  }
  if (!relationships.empty())
    diagram.data.changeRelationships([&](DiagramMutableData::RelationshipMap& storedRelationships, auto typeUsage) {
      for (const auto& positioned : relationships) typeUsage.inserted(positioned.entry.second.typeIdentifier);
      insertEntriesAtPositions(storedRelationships, std::move(relationships));
    });

  std::vector<PositionedEntry<Diagram::RelationshipLabelIdentifier, RelationshipLabel>> labels;
  if (!specification.relationshipLabelSpecifications.empty()) {
    DiagramMutableData::RelationshipMap& storedRelationships = diagram.data.relationshipsKeepingTypes();
    for (std::size_t j = 0; j < specification.relationshipLabelSpecifications.size(); ++j) {
      const RelationshipLabelInsertionSpecification& label = specification.relationshipLabelSpecifications[j];
      storedRelationships.find(label.relationshipIdentifier)
          .value()
          .labelPositionsToIdentifiers.emplace(label.position, label.identifier);
      effect.relationshipLabelIdentifiers.insert(label.identifier);
      labels.push_back({positions.labels[j],
                        {label.identifier, RelationshipLabel(label.identifier, label.relationshipIdentifier,
                                                             label.geometry, label.caption, label.adjustmentState)}});
    }
  }
  insertEntries(diagram.data.relationshipLabels, std::move(labels));

  // All identifiers are new, so the union only widens.
  diagram.updateObjectFrames(storedObjects(diagram, effect.elementIdentifiers, &Diagram::loadElement),
                             storedObjects(diagram, effect.relationshipIdentifiers, &Diagram::loadRelationship),
                             storedObjects(diagram, effect.relationshipLabelIdentifiers, &Diagram::loadRelationshipLabel));
  return effect;
}

ObjectsRemovalSpecification computeObjectsRemovalSpecification(const ObjectsInsertionSpecification& specification) {
  ObjectsRemovalSpecification removal;
  for (const auto& element : specification.elementSpecifications) removal.elementIdentifiers.insert(element.identifier);
  for (const auto& relationship : specification.relationshipSpecifications)
    removal.relationshipIdentifiers.insert(relationship.identifier);
  for (const auto& label : specification.relationshipLabelSpecifications)
    removal.relationshipLabelIdentifiers.insert(label.identifier);
  return removal;
}

// ---- One object at a time ----

ObjectsInsertionEffect Diagram::insertElement(const ElementInsertionSpecification& specification) {
  return insertObjects(*this, ObjectsInsertionSpecification{{specification}, {}, {}});
}

ObjectsInsertionEffect Diagram::insertRelationship(const RelationshipInsertionSpecification& specification) {
  return insertObjects(*this, ObjectsInsertionSpecification{{}, {specification}, {}});
}

ObjectsInsertionEffect Diagram::insertRelationshipLabel(const RelationshipLabelInsertionSpecification& specification) {
  return insertObjects(*this, ObjectsInsertionSpecification{{}, {}, {specification}});
}

}  // namespace plexa_model
