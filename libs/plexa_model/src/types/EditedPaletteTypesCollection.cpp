#include "plexa_model/types/EditedPaletteTypesCollection.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>

#include "plexa_model/operations/OrderedInsertion.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

bool tokenDiffers(const std::optional<PaletteEditChangeToken>& previous, const PaletteEditChangeToken& token) {
  return previous != token;
}

}  // namespace

template <class T>
EditedPaletteTypesCollection<T>::EditedPaletteTypesCollection(const std::vector<T>& types,
                                                              const std::unordered_set<Identifier>& identifiersOfUsedTypes) {
  keyedTypeEntries_.reserve(types.size());
  changeData_.initialOrdering.reserve(types.size());
  for (const T& type : types) {
    Entry entry{EditedPaletteTypeOrigin<T>::existing(type.values, identifiersOfUsedTypes.contains(type.identifier)),
                type.values, false, std::nullopt};
    bool inserted = keyedTypeEntries_.insert({type.identifier, std::move(entry)}).second;
    toolwerk::precondition(inserted, "Palette lists a type twice");
    changeData_.initialOrdering.push_back(type.identifier);
  }
}

template <class T>
const typename EditedPaletteTypesCollection<T>::Identifier& EditedPaletteTypesCollection<T>::identifierAt(
    std::int64_t index) const {
  toolwerk::precondition(isValidIndex(index), "Type index out of range");
  return keyedTypeEntries_.nth(static_cast<std::size_t>(index))->first;
}

template <class T>
const typename EditedPaletteTypesCollection<T>::Entry& EditedPaletteTypesCollection<T>::entryAt(std::int64_t index) const {
  toolwerk::precondition(isValidIndex(index), "Type index out of range");
  return keyedTypeEntries_.nth(static_cast<std::size_t>(index))->second;
}

template <class T>
const typename EditedPaletteTypesCollection<T>::Entry* EditedPaletteTypesCollection<T>::entry(
    const Identifier& identifier) const {
  auto found = keyedTypeEntries_.find(identifier);
  return found == keyedTypeEntries_.end() ? nullptr : &found->second;
}

template <class T>
std::optional<std::int64_t> EditedPaletteTypesCollection<T>::indexOf(const Identifier& identifier) const {
  auto found = keyedTypeEntries_.find(identifier);
  if (found == keyedTypeEntries_.end()) return std::nullopt;
  return static_cast<std::int64_t>(found - keyedTypeEntries_.begin());
}

template <class T>
const typename EditedPaletteTypesCollection<T>::Entry& EditedPaletteTypesCollection<T>::existingEntry(
    const Identifier& identifier) const {
  const Entry* found = entry(identifier);
  if (found == nullptr) throw Error::typeMissing(identifier);
  return *found;
}

template <class T>
std::int64_t EditedPaletteTypesCollection<T>::existingIndexOf(const Identifier& identifier) const {
  std::optional<std::int64_t> index = indexOf(identifier);
  if (!index) throw Error::typeMissing(identifier);
  return *index;
}

template <class T>
std::unordered_set<std::int64_t> EditedPaletteTypesCollection<T>::existingIndicesOf(
    const std::unordered_set<Identifier>& identifiers) const {
  std::unordered_set<std::int64_t> indices;
  indices.reserve(identifiers.size());
  for (const Identifier& identifier : identifiers) indices.insert(existingIndexOf(identifier));
  return indices;
}

template <class T>
std::vector<typename EditedPaletteTypesCollection<T>::Identifier> EditedPaletteTypesCollection<T>::orderedIdentifiers()
    const {
  std::vector<Identifier> identifiers;
  identifiers.reserve(keyedTypeEntries_.size());
  for (const auto& [identifier, entry] : keyedTypeEntries_) identifiers.push_back(identifier);
  return identifiers;
}

template <class T>
std::vector<T> EditedPaletteTypesCollection<T>::types() const {
  std::vector<T> types;
  types.reserve(keyedTypeEntries_.size());
  for (const auto& [identifier, entry] : keyedTypeEntries_) types.emplace_back(identifier, entry.currentValues);
  return types;
}

template <class T>
PaletteEditTypesChangeInfo EditedPaletteTypesCollection<T>::changeInfo() const {
  return {static_cast<std::int64_t>(changeData_.identifiersOfInsertedNewTypes.size()),
          static_cast<std::int64_t>(changeData_.identifiersOfChangedExistingTypes.size()),
          static_cast<std::int64_t>(changeData_.identifiersOfRemovedExistingTypes.size()), changeData_.isReordered};
}

template <class T>
std::unordered_set<std::int64_t> EditedPaletteTypesCollection<T>::insertTypes(
    const PaletteEditTypesInsertionSpecificationPayload<T>& payload, const PaletteEditChangeToken& changeToken) {
  const auto& specifications = payload.insertionSpecifications;

  // Each specification sees the collection as the earlier ones leave it.
  std::int64_t countSoFar = count();
  std::unordered_set<Identifier> inserted;
  inserted.reserve(specifications.size());
  bool ascending = true;
  for (std::size_t i = 0; i < specifications.size(); ++i) {
    const auto& specification = specifications[i];
    if (keyedTypeEntries_.contains(specification.identifier) || inserted.contains(specification.identifier))
      throw Error::typeAlreadyExists(specification.identifier);
    if (specification.index < 0 || specification.index > countSoFar)
      throw Error::typeInsertionAtInvalidIndex(specification.index);
    if (i > 0 && specification.index <= specifications[i - 1].index) ascending = false;
    inserted.insert(specification.identifier);
    ++countSoFar;
  }

  auto makeEntry = [&](const PaletteEditTypeInsertionSpecification<T>& specification) {
    return Entry{specification.origin, specification.values, specification.isChanged, changeToken};
  };
  if (ascending) {
    // Strictly ascending indices are the final positions: one merge instead of shifting the
    // entries once per inserted type.
    std::vector<std::pair<Identifier, Entry>> merged;
    merged.reserve(static_cast<std::size_t>(countSoFar));
    auto existing = keyedTypeEntries_.begin();
    for (const auto& specification : specifications) {
      while (static_cast<std::int64_t>(merged.size()) < specification.index) {
        merged.emplace_back(existing->first, std::move(existing.value()));
        ++existing;
      }
      merged.emplace_back(specification.identifier, makeEntry(specification));
    }
    for (; existing != keyedTypeEntries_.end(); ++existing) merged.emplace_back(existing->first, std::move(existing.value()));
    rebuild(std::move(merged));
  } else {
    std::vector<PositionedEntry<Identifier, Entry>> positioned;
    positioned.reserve(specifications.size());
    for (const auto& specification : specifications)
      positioned.push_back({specification.index, {specification.identifier, makeEntry(specification)}});
    insertEntriesAtPositions(keyedTypeEntries_, std::move(positioned));
  }

  std::unordered_set<std::int64_t> indices;
  indices.reserve(specifications.size());
  for (const auto& specification : specifications) {
    if (specification.origin.isNew()) {
      changeData_.identifiersOfInsertedNewTypes.insert(specification.identifier);
    } else {
      changeData_.identifiersOfRemovedExistingTypes.erase(specification.identifier);
      if (specification.isChanged) changeData_.identifiersOfChangedExistingTypes.insert(specification.identifier);
    }
    indices.insert(specification.index);
  }
  return indices;
}

template <class T>
std::optional<std::int64_t> EditedPaletteTypesCollection<T>::removeTypes(
    const PaletteEditTypesRemovalSpecificationPayload<T>& payload) {
  std::int64_t lastRemovedIndex = -1;
  for (const Identifier& identifier : payload.identifiers) lastRemovedIndex = std::max(lastRemovedIndex, existingIndexOf(identifier));

  std::int64_t removedCount = static_cast<std::int64_t>(payload.identifiers.size());
  std::optional<std::int64_t> nextIndex;
  if (lastRemovedIndex >= 0 && removedCount != count())
    nextIndex = std::min(lastRemovedIndex + 1, count() - 1) - removedCount;

  for (const Identifier& identifier : payload.identifiers) {
    const Entry& removed = keyedTypeEntries_.find(identifier)->second;
    if (removed.origin.isNew()) {
      changeData_.identifiersOfInsertedNewTypes.erase(identifier);
    } else {
      changeData_.identifiersOfRemovedExistingTypes.insert(identifier);
      if (removed.isChanged) changeData_.identifiersOfChangedExistingTypes.erase(identifier);
    }
  }
  if (!payload.identifiers.empty()) {
    // One pass: erasing one by one would shift the later entries once per removed type.
    std::vector<std::pair<Identifier, Entry>> kept;
    kept.reserve(keyedTypeEntries_.size() - payload.identifiers.size());
    for (auto entry = keyedTypeEntries_.begin(); entry != keyedTypeEntries_.end(); ++entry)
      if (!payload.identifiers.contains(entry->first)) kept.emplace_back(entry->first, std::move(entry.value()));
    rebuild(std::move(kept));
  }
  return nextIndex;
}

template <class T>
std::unordered_set<std::int64_t> EditedPaletteTypesCollection<T>::reorderTypes(
    const PaletteEditTypesReorderRawSpecificationPayload<T>& payload) {
  std::int64_t lower = payload.range.lowerBound();
  std::int64_t upper = payload.range.upperBound();
  // Only a payload made for another state can reach past the ends; its offending bounds are
  // reported.
  if (lower < 0 || upper > count()) {
    std::unordered_set<std::int64_t> invalidBounds;
    if (lower < 0) invalidBounds.insert(lower);
    if (upper > count()) invalidBounds.insert(upper - 1);
    throw Error::typeReorderInvalidSourceIndices(std::move(invalidBounds));
  }
  for (const Identifier& identifier : payload.identifiersOfMovedTypes) existingIndexOf(identifier);

  std::unordered_map<Identifier, std::size_t> positions;
  positions.reserve(payload.orderedIdentifiers.size());
  for (std::size_t position = 0; position < payload.orderedIdentifiers.size(); ++position)
    positions.try_emplace(payload.orderedIdentifiers[position], position);
  auto positionOf = [&](const Identifier& identifier) {
    auto found = positions.find(identifier);
    return found == positions.end() ? std::numeric_limits<std::size_t>::max() : found->second;
  };

  std::vector<std::pair<Identifier, Entry>> reordered;
  reordered.reserve(keyedTypeEntries_.size());
  for (auto entry = keyedTypeEntries_.begin(); entry != keyedTypeEntries_.end(); ++entry)
    reordered.emplace_back(entry->first, std::move(entry.value()));
  // Listed types first in list order, unlisted ones after them in their present order.
  std::stable_sort(reordered.begin() + lower, reordered.begin() + upper,
                   [&](const auto& a, const auto& b) { return positionOf(a.first) < positionOf(b.first); });
  rebuild(std::move(reordered));

  changeData_.isReordered = orderedIdentifiers() != changeData_.initialOrdering;
  return existingIndicesOf(payload.identifiersOfMovedTypes);
}

template <class T>
std::int64_t EditedPaletteTypesCollection<T>::rewriteEntry(const Identifier& identifier,
                                                           const std::function<void(Entry&)>& change,
                                                           const PaletteEditChangeToken& changeToken) {
  auto found = keyedTypeEntries_.find(identifier);
  if (found == keyedTypeEntries_.end()) throw Error::typeMissing(identifier);
  Entry& entry = found.value();
  std::optional<PaletteEditChangeToken> previousToken = entry.changeToken;
  change(entry);
  entry.changeToken = changeToken;
  if (tokenDiffers(previousToken, changeToken) && entry.origin.isExisting()) {
    if (entry.isChanged)
      changeData_.identifiersOfChangedExistingTypes.insert(identifier);
    else
      changeData_.identifiersOfChangedExistingTypes.erase(identifier);
  }
  return static_cast<std::int64_t>(found - keyedTypeEntries_.begin());
}

template <class T>
void EditedPaletteTypesCollection<T>::rebuild(std::vector<std::pair<Identifier, Entry>> orderedEntries) {
  KeyedTypeEntries rebuilt;
  rebuilt.reserve(orderedEntries.size());
  for (auto& [identifier, entry] : orderedEntries) rebuilt.insert({std::move(identifier), std::move(entry)});
  keyedTypeEntries_ = std::move(rebuilt);
}

template class EditedPaletteTypesCollection<ElementType>;
template class EditedPaletteTypesCollection<RelationshipType>;

}  // namespace plexa_model
