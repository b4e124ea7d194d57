#include "plexa_model/diagram/Diagram.h"

#include <array>

#include "plexa_model/types/EditedPalette.h"

namespace plexa_model {

namespace {

template <class Map, class MakeMissingError>
const typename Map::mapped_type& loadFrom(const Map& map, const typename Map::key_type& identifier,
                                          MakeMissingError makeMissingError) {
  // A hash lookup alone: an ordered map's find would also walk to the key's position.
  const auto* found = map.findValue(identifier);
  if (found == nullptr) throw makeMissingError(identifier);
  return *found;
}

template <class Map, class MakeMissingError>
std::int64_t indexIn(const Map& map, const typename Map::key_type& identifier, MakeMissingError makeMissingError) {
  auto position = map.positionOf(identifier);
  if (!position) throw makeMissingError(identifier);
  return static_cast<std::int64_t>(*position);
}

template <class Map, class MakeMissingError>
const typename Map::key_type& keyAt(const Map& map, std::int64_t index, MakeMissingError makeMissingError) {
  if (index < 0 || index >= static_cast<std::int64_t>(map.size())) throw makeMissingError(index);
  return map.keyAt(static_cast<std::size_t>(index));
}

template <class Map>
Diagram::IndexRange indicesOf(const Map& map) {
  return Diagram::IndexRange(0, static_cast<std::int64_t>(map.size()));
}

template <class Map>
auto valuesOf(const Map& map) {
  std::vector<typename Map::mapped_type> values;
  values.reserve(map.size());
  for (const auto& [key, value] : map) values.push_back(value);
  return values;
}

// The types the objects use: the kept counts' keys, or a walk over the objects when the counts
// are stale (the storage was changed directly). The walk skips the sequence and its lookup per
// object, as order plays no part in a set.
template <class Set, class Counts, class Map>
Set usedTypes(const Counts& usage, const CopyOnWrite<Map>& objects) {
  Set used;
  if (usage.describes(objects)) {
    for (const auto& [type, count] : usage.counts()) used.insert(type);
  } else {
    for (const auto& [identifier, object] : objects->unorderedEntries()) used.insert(object.typeIdentifier);
  }
  return used;
}

template <class Map, class Types>
Map paletteTypesKeyedByIdentifier(const Types& types) {
  Map map;
  map.reserve(types.size());
  for (const auto& type : types) map.insert({type.identifier, type});
  return map;
}

}  // namespace

Diagram::Diagram(const Palette& palette) {
  data.elementTypes = CopyOnWrite(paletteTypesKeyedByIdentifier<DiagramMutableData::ElementTypeMap>(palette.elementTypes()));
  data.relationshipTypes =
      CopyOnWrite(paletteTypesKeyedByIdentifier<DiagramMutableData::RelationshipTypeMap>(palette.relationshipTypes()));
  updateObjectFrames(*data.elements | std::views::values, *data.relationships | std::views::values,
                     *data.relationshipLabels | std::views::values);
}

GridRect Diagram::boundingRect() const {
  return objectFramesUnionSet.unionRect().value_or(GridRect(GridPoint(0, 0), GridSize(0, 0)));
}

EditedPalette Diagram::paletteForEditing() const {
  const auto usedElementTypes = usedTypes<ElementTypeIdentifierSet>(data.elementTypeUsage, data.elements);
  const auto usedRelationshipTypes = usedTypes<RelationshipTypeIdentifierSet>(data.relationshipTypeUsage, data.relationships);
  return EditedPalette(Palette(valuesOf(*data.elementTypes), valuesOf(*data.relationshipTypes)), usedElementTypes,
                       usedRelationshipTypes);
}

// ---- Elements ----

const Element& Diagram::loadElement(const ElementIdentifier& identifier) const {
  return loadFrom(*data.elements, identifier, &DiagramError::elementMissing);
}
bool Diagram::containsElement(const ElementIdentifier& identifier) const { return data.elements->contains(identifier); }
Diagram::IndexRange Diagram::elementIndices() const { return indicesOf(*data.elements); }
const Diagram::ElementIdentifier& Diagram::identifierOfElementAtIndex(std::int64_t index) const {
  return keyAt(*data.elements, index, &DiagramError::elementMissingAtIndex);
}
std::int64_t Diagram::indexOfElement(const ElementIdentifier& identifier) const {
  return indexIn(*data.elements, identifier, &DiagramError::elementMissing);
}

// ---- Relationships ----

const Relationship& Diagram::loadRelationship(const RelationshipIdentifier& identifier) const {
  return loadFrom(*data.relationships, identifier, &DiagramError::relationshipMissing);
}
bool Diagram::containsRelationship(const RelationshipIdentifier& identifier) const {
  return data.relationships->contains(identifier);
}
Diagram::IndexRange Diagram::relationshipIndices() const { return indicesOf(*data.relationships); }
const Diagram::RelationshipIdentifier& Diagram::identifierOfRelationshipAtIndex(std::int64_t index) const {
  return keyAt(*data.relationships, index, &DiagramError::relationshipMissingAtIndex);
}
std::int64_t Diagram::indexOfRelationship(const RelationshipIdentifier& identifier) const {
  return indexIn(*data.relationships, identifier, &DiagramError::relationshipMissing);
}

// ---- Relationship labels ----

const RelationshipLabel& Diagram::loadRelationshipLabel(const RelationshipLabelIdentifier& identifier) const {
  return loadFrom(*data.relationshipLabels, identifier, &DiagramError::relationshipLabelMissing);
}
bool Diagram::containsRelationshipLabel(const RelationshipLabelIdentifier& identifier) const {
  return data.relationshipLabels->contains(identifier);
}
Diagram::IndexRange Diagram::relationshipLabelIndices() const { return indicesOf(*data.relationshipLabels); }
const Diagram::RelationshipLabelIdentifier& Diagram::identifierOfRelationshipLabelAtIndex(std::int64_t index) const {
  return keyAt(*data.relationshipLabels, index, &DiagramError::relationshipLabelMissingAtIndex);
}
std::int64_t Diagram::indexOfRelationshipLabel(const RelationshipLabelIdentifier& identifier) const {
  return indexIn(*data.relationshipLabels, identifier, &DiagramError::relationshipLabelMissing);
}

const Diagram::RelationshipIdentifier& Diagram::identifierOfRelationshipForRelationshipLabel(
    const RelationshipLabelIdentifier& identifier) const {
  return loadRelationshipLabel(identifier).relationshipIdentifier;
}

Diagram::RelationshipIdentifierSet Diagram::identifiersOfRelationshipsForRelationshipLabels(
    const RelationshipLabelIdentifierSet& identifiers) const {
  RelationshipIdentifierSet result;
  for (const RelationshipLabelIdentifier& identifier : identifiers)
    result.insert(identifierOfRelationshipForRelationshipLabel(identifier));
  return result;
}

// ---- Attachments ----

const Attachment& Diagram::loadAttachment(const AttachmentIdentifier& identifier) const {
  return loadFrom(*data.attachments, identifier, &DiagramError::attachmentMissing);
}
bool Diagram::containsAttachment(const AttachmentIdentifier& identifier) const {
  return data.attachments->contains(identifier);
}

}  // namespace plexa_model
