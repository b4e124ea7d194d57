#include "plexa_model/operations/ObjectsRemoval.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "plexa_model/diagram/RelationshipLabelPlacement.h"

namespace plexa_model {

namespace {

// What a removal takes out besides the specification's elements: the specification's
// relationships with those attached to its elements, and the labels of all of them with the
// specification's own labels.
struct RemovalClosure {
  Diagram::RelationshipIdentifierSet relationships;
  Diagram::RelationshipLabelIdentifierSet labels;
};

RemovalClosure closure(const Diagram& diagram, const ObjectsRemovalSpecification& specification) {
  RemovalClosure result{specification.relationshipIdentifiers, specification.relationshipLabelIdentifiers};
  result.relationships.merge(diagram.identifiersOfRelationshipsAttachedToElements(specification.elementIdentifiers));
  // Loads every relationship, so one that is not stored is reported here.
  result.labels.merge(diagram.identifiersOfLabelsAttachedToRelationships(result.relationships));
  return result;
}

// The stored objects of the identifiers with their positions, ascending by position; the kind's
// missing error for an identifier with no object. Sorting pointers rather than copies keeps a
// large removal cheap.
template <class Map, class Set>
std::vector<std::pair<std::int64_t, const typename Map::mapped_type*>> indexedObjects(
    const Map& map, const Set& identifiers, DiagramError (*makeMissingError)(typename Map::key_type)) {
  std::vector<std::pair<std::int64_t, const typename Map::mapped_type*>> indexed;
  indexed.reserve(identifiers.size());
  for (const auto& identifier : identifiers) {
    auto position = map.positionOf(identifier);
    if (!position) throw makeMissingError(identifier);
    indexed.emplace_back(static_cast<std::int64_t>(*position), map.findValue(identifier));
  }
  std::ranges::sort(indexed, {}, [](const auto& pair) { return pair.first; });
  return indexed;
}

template <class Map, class Set>
void eraseKeys(CopyOnWrite<Map>& storage, const Set& keys) {
  if (!keys.empty()) eraseKeysKeepingOrder(storage.mutate(), keys);
}

// Erases objects whose types are counted, each reported to the counter first.
template <class Set>
auto erasingCountedObjects(const Set& keys) {
  return [&keys](auto& map, auto typeUsage) {
    for (const auto& key : keys)
      if (const auto* object = map.findValue(key)) typeUsage.removed(object->typeIdentifier);
    eraseKeysKeepingOrder(map, keys);
  };
}

}  // namespace

ObjectsRemovalEffect removeObjects(Diagram& diagram, const ObjectsRemovalSpecification& specification) {
  const Diagram::ElementIdentifierSet& elements = specification.elementIdentifiers;
  RemovalClosure removed = closure(diagram, specification);
  const Diagram::AttachmentIdentifierSet attachments = diagram.identifiersOfAttachmentsAtRelationships(removed.relationships);

  // Every check before the first change: labels to take out of surviving relationships, then
  // attachments to take out of surviving elements.
  std::vector<std::pair<Diagram::RelationshipIdentifier, RelationshipLabelPosition>> unregistrations;
  for (const Diagram::RelationshipLabelIdentifier& identifier : removed.labels) {
    const RelationshipLabel& label = diagram.loadRelationshipLabel(identifier);
    if (!removed.relationships.contains(label.relationshipIdentifier))
      unregistrations.emplace_back(label.relationshipIdentifier, positionOfRelationshipLabel(diagram, identifier));
  }
  std::vector<std::pair<Diagram::ElementIdentifier, Diagram::AttachmentIdentifier>> releases;
  for (const Diagram::AttachmentIdentifier& identifier : attachments) {
    const Attachment& attachment = diagram.loadAttachment(identifier);
    if (elements.contains(attachment.elementIdentifier)) continue;
    if (!diagram.containsElement(attachment.elementIdentifier))
      throw DiagramError::elementMissing(attachment.elementIdentifier);
    releases.emplace_back(attachment.elementIdentifier, identifier);
  }

  if (!unregistrations.empty()) {
    DiagramMutableData::RelationshipMap& relationships = diagram.data.relationshipsKeepingTypes();
    for (const auto& [relationship, position] : unregistrations)
      relationships.find(relationship).value().labelPositionsToIdentifiers.erase(position);
  }
  if (!releases.empty()) {
    DiagramMutableData::ElementMap& storedElements = diagram.data.elementsKeepingTypes();
    for (const auto& [element, attachment] : releases)
      storedElements.find(element).value().attachmentIdentifiers.erase(attachment);
  }
  if (!attachments.empty()) {
    DiagramMutableData::AttachmentMap& storedAttachments = diagram.data.attachments.mutate();
    for (const Diagram::AttachmentIdentifier& identifier : attachments) storedAttachments.erase(identifier);
  }
  eraseKeys(diagram.data.relationshipLabels, removed.labels);
  if (!removed.relationships.empty()) diagram.data.changeRelationships(erasingCountedObjects(removed.relationships));
  if (!elements.empty()) diagram.data.changeElements(erasingCountedObjects(elements));
  diagram.removeObjectFrames(elements, removed.relationships, removed.labels);

  return ObjectsRemovalEffect{elements, std::move(removed.relationships), std::move(removed.labels)};
}

ObjectsInsertionSpecification computeObjectsInsertionSpecification(const Diagram& diagram,
                                                                   const ObjectsRemovalSpecification& specification) {
  const RemovalClosure removed = closure(diagram, specification);
  // Each list ascending by position: inserted in turn, each object finds exactly the objects that
  // were in front of it back in front of it.
  const auto elements =
      indexedObjects(*diagram.data.elements, specification.elementIdentifiers, &DiagramError::elementMissing);
  const auto relationships =
      indexedObjects(*diagram.data.relationships, removed.relationships, &DiagramError::relationshipMissing);
  const auto labels =
      indexedObjects(*diagram.data.relationshipLabels, removed.labels, &DiagramError::relationshipLabelMissing);

  ObjectsInsertionSpecification insertion;
  insertion.elementSpecifications.reserve(elements.size());
  for (const auto& [index, element] : elements)
    insertion.elementSpecifications.emplace_back(*element, InsertionMode::insertAt(index));
  insertion.relationshipSpecifications.reserve(relationships.size());
  for (const auto& [index, relationship] : relationships) {
    const Attachment& source = diagram.loadAttachment(relationship->sourceAttachmentIdentifier);
    const Attachment& target = diagram.loadAttachment(relationship->targetAttachmentIdentifier);
    insertion.relationshipSpecifications.emplace_back(*relationship, source, target, InsertionMode::insertAt(index));
  }
  insertion.relationshipLabelSpecifications.reserve(labels.size());
  for (const auto& [index, label] : labels)
    insertion.relationshipLabelSpecifications.emplace_back(*label, positionOfRelationshipLabel(diagram, label->identifier),
                                                           InsertionMode::insertAt(index));
  return insertion;
}

// ---- One object at a time ----

ObjectsRemovalEffect Diagram::removeElement(const ElementIdentifier& identifier) {
  return removeObjects(*this, ObjectsRemovalSpecification{{identifier}, {}, {}});
}

ObjectsRemovalEffect Diagram::removeRelationship(const RelationshipIdentifier& identifier) {
  return removeObjects(*this, ObjectsRemovalSpecification{{}, {identifier}, {}});
}

ObjectsRemovalEffect Diagram::removeRelationshipLabel(const RelationshipLabelIdentifier& identifier) {
  return removeObjects(*this, ObjectsRemovalSpecification{{}, {}, {identifier}});
}

}  // namespace plexa_model
