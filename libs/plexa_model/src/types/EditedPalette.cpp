#include "plexa_model/types/EditedPalette.h"

#include <string>

#include "plexa_model/types/PaletteEditChangeInfo.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"
#include "types/EditedPaletteSupport.h"

namespace plexa_model {

using edited_palette::scopedOfKind;
using edited_palette::TypeOf;
using edited_palette::withCollection;
using edited_palette::withCollectionOfKind;

namespace {

template <class T>
PaletteEditTypeUseFlag useFlag(const EditedPaletteTypeEntry<T>& entry) {
  return entry.origin.isExisting() && entry.origin.asExisting().inUse ? PaletteEditTypeUseFlag::used
                                                                      : PaletteEditTypeUseFlag::unused;
}

template <class T>
PaletteEditTypeChangeIndication changeIndication(const EditedPaletteTypeEntry<T>& entry) {
  if (entry.origin.isNew()) return PaletteEditTypeChangeIndication::forNew;
  return entry.isChanged ? PaletteEditTypeChangeIndication::forChange : PaletteEditTypeChangeIndication::none;
}

// The indices of the set whose entry has the flag, in the set's order.
template <class T>
std::vector<std::int64_t> indicesMatching(const EditedPaletteTypesCollection<T>& collection, const PaletteEditIndexSet& indices,
                                          PaletteEditTypeUseFlag matching) {
  std::vector<std::int64_t> kept;
  for (std::int64_t index : indices)
    if (useFlag(collection.entryAt(index)) == matching) kept.push_back(index);
  return kept;
}

template <class T, class Indices>
std::unordered_set<toolwerk::IdentifierOf<T>> identifiersAt(const EditedPaletteTypesCollection<T>& collection,
                                                            const Indices& indices) {
  std::unordered_set<toolwerk::IdentifierOf<T>> identifiers;
  identifiers.reserve(indices.size());
  for (std::int64_t index : indices) identifiers.insert(collection.identifierAt(index));
  return identifiers;
}

template <class T>
void collectChangedIn(const EditedPaletteTypesCollection<T>& mine, const EditedPaletteTypesCollection<T>& other,
                      std::unordered_set<ObjectTypeIdentifier>& changed) {
  for (const auto& [identifier, otherEntry] : other.keyedTypeEntries()) {
    const EditedPaletteTypeEntry<T>* entry = mine.entry(identifier);
    if (entry != nullptr && entry->changeToken != otherEntry.changeToken)
      changed.insert(scopedOfKind<T, ObjectTypeIdentifier>(identifier));
  }
}

}  // namespace

std::string PaletteEditTypesChangeInfo::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("PaletteEditTypesChangeInfo")
      .addBodyComponent("insertionCount", insertionCount)
      .addBodyComponent("changeCount", changeCount)
      .addBodyComponent("removalCount", removalCount)
      .addBodyComponent("isReordered", isReordered)
      .build();
}

std::string PaletteEditChangeInfo::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("PaletteEditChangeInfo")
      .addBodyComponent("elementTypesChangeInfo", elementTypesChangeInfo)
      .addBodyComponent("relationshipTypesChangeInfo", relationshipTypesChangeInfo)
      .build();
}

EditedPalette::EditedPalette(const Palette& palette, const ElementTypeIdentifierSet& identifiersOfUsedElementTypes,
                             const RelationshipTypeIdentifierSet& identifiersOfUsedRelationshipTypes)
    : elementTypesCollection(palette.elementTypes(), identifiersOfUsedElementTypes),
      relationshipTypesCollection(palette.relationshipTypes(), identifiersOfUsedRelationshipTypes) {}

Palette EditedPalette::makePalette() const {
  return Palette(elementTypesCollection.types(), relationshipTypesCollection.types());
}

PaletteEditChangeInfo EditedPalette::changeInfo() const {
  return {elementTypesCollection.changeInfo(), relationshipTypesCollection.changeInfo()};
}

std::int64_t EditedPalette::numberOfTypes(ObjectTypeKind kind) const {
  return withCollectionOfKind(*this, kind, [](const auto& collection) { return collection.count(); });
}

std::int64_t EditedPalette::numberOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices,
                                          PaletteEditTypeUseFlag matching) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    return static_cast<std::int64_t>(indicesMatching(collection, indices, matching).size());
  });
}

ObjectTypeIdentifierLists EditedPalette::orderedIdentifiersOfTypes(ObjectTypeKind kind) const {
  return withCollectionOfKind(*this, kind, [](const auto& collection) {
    return scopedOfKind<TypeOf<decltype(collection)>, ObjectTypeIdentifierLists>(collection.orderedIdentifiers());
  });
}

bool EditedPalette::containsType(const ObjectTypeIdentifier& identifier) const {
  return withCollection(*this, identifier,
                        [](const auto& collection, const auto& identifier) { return collection.entry(identifier) != nullptr; });
}

ObjectTypeIdentifier EditedPalette::identifierOfType(ObjectTypeKind kind, std::int64_t index) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    return scopedOfKind<TypeOf<decltype(collection)>, ObjectTypeIdentifier>(collection.identifierAt(index));
  });
}

ObjectTypeIdentifierSets EditedPalette::identifiersOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    return scopedOfKind<TypeOf<decltype(collection)>, ObjectTypeIdentifierSets>(identifiersAt(collection, indices));
  });
}

ObjectTypeIdentifierSets EditedPalette::identifiersOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices,
                                                           PaletteEditTypeUseFlag matching) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    return scopedOfKind<TypeOf<decltype(collection)>, ObjectTypeIdentifierSets>(
        identifiersAt(collection, indicesMatching(collection, indices, matching)));
  });
}

std::int64_t EditedPalette::indexOfType(const ObjectTypeIdentifier& identifier) const {
  return withCollection(*this, identifier,
                        [](const auto& collection, const auto& identifier) { return collection.existingIndexOf(identifier); });
}

PaletteEditIndexSet EditedPalette::indicesOfTypes(const ObjectTypeIdentifierSets& identifiers) const {
  return withCollection(*this, identifiers, [](const auto& collection, const auto& identifiers) {
    return collection.existingIndicesOf(identifiers);
  });
}

PaletteEditObjectTypeData EditedPalette::dataForType(ObjectTypeKind kind, std::int64_t index) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    using T = TypeOf<decltype(collection)>;
    const auto& entry = collection.entryAt(index);
    return scopedOfKind<T, PaletteEditObjectTypeData>(PaletteEditTypeData<T>{entry.currentValues, changeIndication(entry)});
  });
}

PaletteEditTypeData<ObjectType> EditedPalette::dataForType(const ObjectTypeIdentifier& identifier) const {
  return withCollection(*this, identifier, [](const auto& collection, const auto& identifier) {
    using T = TypeOf<decltype(collection)>;
    const auto& entry = collection.existingEntry(identifier);
    return PaletteEditTypeData<ObjectType>{scopedOfKind<T, ObjectTypeScoped<ElementTypeValues, RelationshipTypeValues>>(entry.currentValues),
                                           changeIndication(entry)};
  });
}

PaletteEditObjectTypeValuesContext EditedPalette::valuesContextForType(ObjectTypeKind kind, std::int64_t index) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    using T = TypeOf<decltype(collection)>;
    const toolwerk::IdentifierOf<T>& identifier = collection.identifierAt(index);
    auto getValues = [identifier](const EditedPalette& palette) {
      return palette.collection<T>().existingEntry(identifier).currentValues;
    };
    return scopedOfKind<T, PaletteEditObjectTypeValuesContext>(
        PaletteEditTypeValuesContext<T>{identifier, collection.entryAt(index).currentValues, std::move(getValues)});
  });
}

std::unordered_set<ObjectTypeIdentifier> EditedPalette::identifiersOfTypesChangedIn(const EditedPalette& other) const {
  std::unordered_set<ObjectTypeIdentifier> changed;
  collectChangedIn(elementTypesCollection, other.elementTypesCollection, changed);
  collectChangedIn(relationshipTypesCollection, other.relationshipTypesCollection, changed);
  return changed;
}

}  // namespace plexa_model
