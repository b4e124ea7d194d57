#include "plexa_model/operations/ObjectsGeometryChange.h"

#include <algorithm>
#include <map>
#include <ranges>
#include <vector>

#include "toolwerk/DebugDescription.h"
#include "MapKeySet.h"
#include "StoredObjects.h"

namespace plexa_model {

namespace {

// The entries sorted by identifier, so that a debug text does not depend on hashing.
template <class Map, class Text>
std::vector<std::string> sortedEntryTexts(const Map& map, Text text) {
  std::map<typename Map::key_type, std::string> sorted;
  for (const auto& [key, value] : map) sorted.emplace(key, key.rawIdentifier() + ": " + text(value));
  std::vector<std::string> texts;
  for (auto& [key, entryText] : sorted) texts.push_back(std::move(entryText));
  return texts;
}

template <class Map, class Load>
const typename Map::mapped_type& overlaid(const Map& map, const typename Map::key_type& identifier, Load load) {
  auto found = map.find(identifier);
  return found != map.end() ? found->second : load(identifier);
}

// Throws the kind's missing error for the first identifier with no stored object.
template <class Set, class Load>
void checkAllStored(const Set& identifiers, Load load) {
  for (const auto& identifier : identifiers) load(identifier);
}

}  // namespace

const ObjectsGeometryChange& ObjectsGeometryChange::empty() {
  static const ObjectsGeometryChange emptyChange({}, {}, {});
  return emptyChange;
}

Diagram::ElementIdentifierSet ObjectsGeometryChange::elementIdentifiers() const {
  return keySetOf(maps_->elements);
}
Diagram::RelationshipIdentifierSet ObjectsGeometryChange::relationshipIdentifiers() const {
  return keySetOf(maps_->relationships);
}
Diagram::RelationshipLabelIdentifierSet ObjectsGeometryChange::relationshipLabelIdentifiers() const {
  return keySetOf(maps_->relationshipLabels);
}

const ElementGeometry& ObjectsGeometryChange::elementGeometry(const Diagram& diagram,
                                                              const Diagram::ElementIdentifier& identifier) const {
  return overlaid(maps_->elements, identifier,
                  [&](const auto& missing) -> const ElementGeometry& { return diagram.loadElement(missing).geometry; });
}

const RelationshipGeometry& ObjectsGeometryChange::relationshipGeometry(
    const Diagram& diagram, const Diagram::RelationshipIdentifier& identifier) const {
  return overlaid(maps_->relationships, identifier, [&](const auto& missing) -> const RelationshipGeometry& {
    return diagram.loadRelationship(missing).geometry;
  });
}

const RelationshipLabelGeometry& ObjectsGeometryChange::relationshipLabelGeometry(
    const Diagram& diagram, const Diagram::RelationshipLabelIdentifier& identifier) const {
  return overlaid(maps_->relationshipLabels, identifier,
                  [&](const auto& missing) -> const RelationshipLabelGeometry& {
                    return diagram.loadRelationshipLabel(missing).geometry;
                  });
}

std::string ObjectsGeometryChange::debugDescription() const {
  auto describe = [](const auto& geometry) { return geometry.debugDescription(); };
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("elementIdentifiersToGeometries", sortedEntryTexts(maps_->elements, describe))
      .addBodyComponent("relationshipIdentifiersToGeometries",
                        sortedEntryTexts(maps_->relationships, describe))
      .addBodyComponent("relationshipLabelIdentifiersToGeometries",
                        sortedEntryTexts(maps_->relationshipLabels, describe))
      .build();
}

ObjectsGeometryChange makeGeometryChange(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                         const Diagram::RelationshipIdentifierSet& relationships,
                                         const Diagram::RelationshipLabelIdentifierSet& relationshipLabels) {
  ObjectsGeometryChange::ElementGeometries elementGeometries;
  for (const auto& identifier : elements) elementGeometries.emplace(identifier, diagram.loadElement(identifier).geometry);
  ObjectsGeometryChange::RelationshipGeometries relationshipGeometries;
  for (const auto& identifier : relationships)
    relationshipGeometries.emplace(identifier, diagram.loadRelationship(identifier).geometry);
  ObjectsGeometryChange::RelationshipLabelGeometries labelGeometries;
  for (const auto& identifier : relationshipLabels)
    labelGeometries.emplace(identifier, diagram.loadRelationshipLabel(identifier).geometry);
  return ObjectsGeometryChange(std::move(elementGeometries), std::move(relationshipGeometries),
                               std::move(labelGeometries));
}

void applyGeometryChange(Diagram& diagram, const ObjectsGeometryChange& change) {
  const auto& elementGeometries = change.elementIdentifiersToGeometries();
  const auto& relationshipGeometries = change.relationshipIdentifiersToGeometries();
  const auto& labelGeometries = change.relationshipLabelIdentifiersToGeometries();
  checkAllStored(elementGeometries | std::views::keys,
                 [&](const auto& identifier) { diagram.loadElement(identifier); });
  checkAllStored(relationshipGeometries | std::views::keys,
                 [&](const auto& identifier) { diagram.loadRelationship(identifier); });
  checkAllStored(labelGeometries | std::views::keys,
                 [&](const auto& identifier) { diagram.loadRelationshipLabel(identifier); });

  // Storage is made the diagram's own only for the kinds the change writes.
  if (!elementGeometries.empty()) {
    DiagramMutableData::ElementMap& stored = diagram.data.elementsKeepingTypes();
    // A hash lookup alone: the ordered map's find would also build the path to the key's position.
    for (const auto& [identifier, geometry] : elementGeometries) stored.findMutable(identifier)->geometry = geometry;
  }
  if (!relationshipGeometries.empty()) {
    DiagramMutableData::RelationshipMap& stored = diagram.data.relationshipsKeepingTypes();
    for (const auto& [identifier, geometry] : relationshipGeometries) stored.findMutable(identifier)->geometry = geometry;
  }
  if (!labelGeometries.empty()) {
    DiagramMutableData::RelationshipLabelMap& stored = diagram.data.relationshipLabels.mutate();
    for (const auto& [identifier, geometry] : labelGeometries) stored.findMutable(identifier)->geometry = geometry;
  }

  diagram.updateObjectFrames(storedObjects(diagram, elementGeometries | std::views::keys, &Diagram::loadElement),
                             storedObjects(diagram, relationshipGeometries | std::views::keys, &Diagram::loadRelationship),
                             storedObjects(diagram, labelGeometries | std::views::keys, &Diagram::loadRelationshipLabel));
}

}  // namespace plexa_model
