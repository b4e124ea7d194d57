#include "plexa_model/operations/ObjectsOrderChange.h"

#include <algorithm>
#include <map>
#include <vector>

#include "plexa_model/operations/OrderedInsertion.h"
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
    auto found = map.find(identifier);
    if (found == map.end()) throw makeMissingError(identifier);
    indices.emplace(identifier, static_cast<std::int64_t>(found - map.begin()));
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

template <class Map>
void applyMoves(CopyOnWrite<Map>& storage, std::vector<std::pair<typename Map::key_type, std::int64_t>> moves) {
  if (moves.empty()) return;
  Map& map = storage.mutate();
  using Key = typename Map::key_type;
  using Value = typename Map::mapped_type;
  std::vector<PositionedEntry<Key, Value>> entries;
  entries.reserve(moves.size());
  for (auto& [identifier, target] : moves) {
    auto found = map.find(identifier);
    entries.push_back({target, {identifier, std::move(found.value())}});
  }
  std::unordered_set<Key> moved;
  for (const auto& entry : entries) moved.insert(entry.entry.first);
  eraseKeysKeepingOrder(map, moved);
  insertEntriesAtPositions(map, std::move(entries));
}

// Position n − 1 for the last kept identifier of the whole order, n − 2 for the one before, ...
template <class Map, class Indices>
Indices frontPositions(const Map& map, const std::unordered_set<typename Map::key_type>& kept) {
  std::vector<typename Map::key_type> inOrder;
  for (const auto& [identifier, value] : map)
    if (kept.contains(identifier)) inOrder.push_back(identifier);
  Indices indices;
  const std::int64_t first = static_cast<std::int64_t>(map.size() - inOrder.size());
  for (std::size_t i = 0; i < inOrder.size(); ++i) indices.emplace(inOrder[i], first + static_cast<std::int64_t>(i));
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
  applyMoves(diagram.data.elements, std::move(elementMoves));
  applyMoves(diagram.data.relationships, std::move(relationshipMoves));
  applyMoves(diagram.data.relationshipLabels, std::move(labelMoves));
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
