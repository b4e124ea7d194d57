#include "plexa_model/operations/ObjectsOrderChange.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {

template <class Indices>
std::vector<std::string> sortedEntryTexts(const Indices& indices) {
  std::map<typename Indices::key_type, std::int64_t> sorted(indices.begin(), indices.end());
  std::vector<std::string> texts;
  for (const auto& [key, index] : sorted) texts.push_back(key.rawIdentifier() + ": " + toolwerk::debugText(index));
  return texts;
}

template <class Map, class Indices>
Indices positionsIn(const Map& map, const std::unordered_set<typename Map::key_type>& identifiers,
                    DiagramError (*makeMissingError)(typename Map::key_type)) {
  Indices indices;
  for (const auto& identifier : identifiers) {
    auto position = map.positionOf(identifier);
    if (!position) throw makeMissingError(identifier);
    indices.emplace(identifier, static_cast<std::int64_t>(*position));
  }
  return indices;
}

// The kind's entries in ascending target order, after checking that every identifier is stored
// and that each target is a position the order can take once the entries before it are back.
template <class Map, class Indices>
std::vector<std::pair<typename Map::key_type, std::int64_t>> checkedMoves(const Map& map, const Indices& indices) {
  std::vector<std::pair<typename Map::key_type, std::int64_t>> moves(indices.begin(), indices.end());
  for (const auto& [identifier, target] : moves)
    if (!map.contains(identifier)) throw DiagramError::orderChangeFailure();
  std::ranges::sort(moves, {}, [](const auto& move) { return move.second; });
  const std::int64_t remaining = static_cast<std::int64_t>(map.size() - moves.size());
  for (std::size_t j = 0; j < moves.size(); ++j)
    if (moves[j].second < 0 || moves[j].second > remaining + static_cast<std::int64_t>(j))
      throw DiagramError::orderChangeFailure();
  return moves;
}

// Each object leaves its place and goes in again at its target: O(log n) per object, whatever the
// size of the diagram.
// `mutableMap` opens the map for the change: a move keeps every object's type.
template <class Map, class MutableMap>
void applyMoves(MutableMap mutableMap, std::vector<std::pair<typename Map::key_type, std::int64_t>> moves) {
  if (moves.empty()) return;
  Map& map = mutableMap();
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;
  std::vector<std::pair<std::int64_t, std::pair<Key, Value>>> taken;
  taken.reserve(moves.size());
  for (auto& [identifier, target] : moves) {
    taken.push_back({target, {identifier, std::move(map.at(identifier))}});
    map.erase(identifier);
  }
  for (auto& [target, entry] : taken) map.insertAt(static_cast<std::size_t>(target), {entry.first, std::move(entry.second)});
}

// Position n − 1 for the last kept identifier of the whole order, n − 2 for the one before, ...
// Labels that are not stored are passed over.
template <class Map, class Indices>
Indices frontPositions(const Map& map, const std::unordered_set<typename Map::key_type>& kept) {
  std::vector<std::pair<std::size_t, typename Map::key_type>> inOrder;
  inOrder.reserve(kept.size());
  for (const auto& identifier : kept)
    if (auto position = map.positionOf(identifier)) inOrder.emplace_back(*position, identifier);
  std::ranges::sort(inOrder, {}, [](const auto& entry) { return entry.first; });
  Indices indices;
  const std::int64_t first = static_cast<std::int64_t>(map.size() - inOrder.size());
  for (std::size_t i = 0; i < inOrder.size(); ++i)
    indices.emplace(inOrder[i].second, first + static_cast<std::int64_t>(i));
  return indices;
}

}  // namespace

std::string ObjectsOrderChange::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("elementIdentifiersToIndices", sortedEntryTexts(elementIdentifiersToIndices_))
      .addBodyComponent("relationshipIdentifiersToIndices", sortedEntryTexts(relationshipIdentifiersToIndices_))
      .addBodyComponent("relationshipLabelIdentifiersToIndices", sortedEntryTexts(relationshipLabelIdentifiersToIndices_))
      .build();
}

ObjectsOrderChange makeOrderChange(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                   const Diagram::RelationshipIdentifierSet& relationships,
                                   const Diagram::RelationshipLabelIdentifierSet& relationshipLabels) {
  auto elementIndices = positionsIn<DiagramMutableData::ElementMap, ObjectsOrderChange::ElementIndices>(
      *diagram.data.elements, elements, &DiagramError::elementMissing);
  auto relationshipIndices = positionsIn<DiagramMutableData::RelationshipMap, ObjectsOrderChange::RelationshipIndices>(
      *diagram.data.relationships, relationships, &DiagramError::relationshipMissing);
  auto labelIndices =
      positionsIn<DiagramMutableData::RelationshipLabelMap, ObjectsOrderChange::RelationshipLabelIndices>(
          *diagram.data.relationshipLabels, relationshipLabels, &DiagramError::relationshipLabelMissing);
  return ObjectsOrderChange(std::move(elementIndices), std::move(relationshipIndices), std::move(labelIndices));
}

void applyOrderChange(Diagram& diagram, const ObjectsOrderChange& change) {
  auto elementMoves = checkedMoves(*diagram.data.elements, change.elementIdentifiersToIndices());
  auto relationshipMoves = checkedMoves(*diagram.data.relationships, change.relationshipIdentifiersToIndices());
  auto labelMoves = checkedMoves(*diagram.data.relationshipLabels, change.relationshipLabelIdentifiersToIndices());
  DiagramMutableData& data = diagram.data;
  applyMoves<DiagramMutableData::ElementMap>([&]() -> auto& { return data.elementsKeepingTypes(); },
                                             std::move(elementMoves));
  applyMoves<DiagramMutableData::RelationshipMap>([&]() -> auto& { return data.relationshipsKeepingTypes(); },
                                                  std::move(relationshipMoves));
  applyMoves<DiagramMutableData::RelationshipLabelMap>([&]() -> auto& { return data.relationshipLabels.mutate(); },
                                                       std::move(labelMoves));
}

ObjectsOrderChange makeBringToFrontOrderChange(const Diagram& diagram, const Diagram::ElementIdentifierSet& elements,
                                               const Diagram::RelationshipIdentifierSet& relationships,
                                               const Diagram::RelationshipLabelIdentifierSet& relationshipLabels) {
  Diagram::RelationshipIdentifierSet allRelationships = relationships;
  allRelationships.merge(diagram.identifiersOfRelationshipsAttachedToElements(elements));
  Diagram::RelationshipLabelIdentifierSet allLabels = relationshipLabels;
  allLabels.merge(diagram.identifiersOfLabelsAttachedToRelationships(allRelationships));
  return ObjectsOrderChange(
      frontPositions<DiagramMutableData::ElementMap, ObjectsOrderChange::ElementIndices>(*diagram.data.elements, elements),
      frontPositions<DiagramMutableData::RelationshipMap, ObjectsOrderChange::RelationshipIndices>(
          *diagram.data.relationships, allRelationships),
      frontPositions<DiagramMutableData::RelationshipLabelMap, ObjectsOrderChange::RelationshipLabelIndices>(
          *diagram.data.relationshipLabels, allLabels));
}

}  // namespace plexa_model
