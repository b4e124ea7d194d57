#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "plexa_model/diagram/InsertionOrderedMap.h"
#include "plexa_model/types/EditedPaletteTypeEntry.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/PaletteEditChangeInfo.h"
#include "plexa_model/types/PaletteEditError.h"
#include "plexa_model/types/PaletteEditTypesInsertion.h"
#include "plexa_model/types/PaletteEditTypesReorder.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// The diagram's types of one kind as the palette editor holds them, in palette order, with where
// each came from and what the editor did to it. T is ElementType or RelationshipType.
//
// Every mutation keeps the change data exact: the inserted new types, the changed existing types
// and the removed existing types are each a set, so the editor's counts are their sizes. Every
// mutation checks its whole input before its first change: a refused edit leaves the collection
// as it was.
template <class T>
class EditedPaletteTypesCollection {
 public:
  using Type = T;
  using Identifier = toolwerk::IdentifierOf<T>;
  using Values = typename T::Values;
  using Entry = EditedPaletteTypeEntry<T>;
  using KeyedTypeEntries = InsertionOrderedMap<Identifier, Entry>;
  using Error = PaletteEditError<T>;

  // Every type as an unchanged existing entry; used types are those that objects have.
  EditedPaletteTypesCollection(const std::vector<T>& types, const std::unordered_set<Identifier>& identifiersOfUsedTypes);

  const KeyedTypeEntries& keyedTypeEntries() const { return keyedTypeEntries_; }
  const EditedPaletteTypesChangeData<T>& changeData() const { return changeData_; }

  std::int64_t count() const { return static_cast<std::int64_t>(keyedTypeEntries_.size()); }
  bool isValidIndex(std::int64_t index) const { return index >= 0 && index < count(); }
  // Indices must be valid (0 to count - 1); a bad one stops the program.
  const Identifier& identifierAt(std::int64_t index) const;
  const Entry& entryAt(std::int64_t index) const;
  // Absent when the collection has no such type.
  const Entry* entry(const Identifier& identifier) const;
  std::optional<std::int64_t> indexOf(const Identifier& identifier) const;
  // Throws typeMissing for the first identifier (in iteration order) without an entry.
  const Entry& existingEntry(const Identifier& identifier) const;
  std::int64_t existingIndexOf(const Identifier& identifier) const;
  std::unordered_set<std::int64_t> existingIndicesOf(const std::unordered_set<Identifier>& identifiers) const;

  std::vector<Identifier> orderedIdentifiers() const;
  std::vector<T> types() const;
  PaletteEditTypesChangeInfo changeInfo() const;

  // Inserts every specification in list order, each at its index as the collection then stands.
  // Throws typeAlreadyExists or typeInsertionAtInvalidIndex.
  std::unordered_set<std::int64_t> insertTypes(const PaletteEditTypesInsertionSpecificationPayload<T>& payload,
                                               const PaletteEditChangeToken& changeToken);
  // Returns the position, after the removal, of the type that followed the removed ones.
  // Throws typeMissing.
  std::optional<std::int64_t> removeTypes(const PaletteEditTypesRemovalSpecificationPayload<T>& payload);
  // Re-sorts the payload's range; returns the moved types' new indices. Throws typeMissing, or
  // typeReorderInvalidSourceIndices for a range outside the collection.
  std::unordered_set<std::int64_t> reorderTypes(const PaletteEditTypesReorderRawSpecificationPayload<T>& payload);
  // Changes the entry of an identifier that must exist and stamps the token on it; returns its
  // index. When the token is new to the entry, an existing type's membership of the changed set
  // follows its changed flag.
  std::int64_t rewriteEntry(const Identifier& identifier, const std::function<void(Entry&)>& change,
                            const PaletteEditChangeToken& changeToken);

  bool operator==(const EditedPaletteTypesCollection&) const = default;

 private:
  void rebuild(std::vector<std::pair<Identifier, Entry>> orderedEntries);

  KeyedTypeEntries keyedTypeEntries_;
  EditedPaletteTypesChangeData<T> changeData_;
};

extern template class EditedPaletteTypesCollection<ElementType>;
extern template class EditedPaletteTypesCollection<RelationshipType>;

}  // namespace plexa_model
