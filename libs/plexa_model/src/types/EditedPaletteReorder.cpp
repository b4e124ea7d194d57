#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "plexa_model/types/EditedPalette.h"
#include "toolwerk/BoundedRange.h"
#include "toolwerk/SequenceHelpers.h"
#include "types/EditedPaletteSupport.h"

namespace plexa_model {

using edited_palette::scopedOfKind;
using edited_palette::withCollection;
using edited_palette::withCollectionOfKind;

namespace {

template <class T>
bool canReorder(const EditedPaletteTypesCollection<T>& collection, const PaletteEditIndexSet& from, std::int64_t to) {
  return !from.empty() && std::all_of(from.begin(), from.end(), [&](std::int64_t index) { return collection.isValidIndex(index); }) &&
         to >= 0 && to <= collection.count();
}

// The move of the types at `from` to the gap `to`, as the order of the smallest range that holds
// both where they were and where they go.
template <class T>
PaletteEditTypesReorderPair reorderPair(const EditedPaletteTypesCollection<T>& collection, const PaletteEditIndexSet& from,
                                        std::int64_t to) {
  using Error = PaletteEditError<T>;
  if (!std::all_of(from.begin(), from.end(), [&](std::int64_t index) { return collection.isValidIndex(index); }))
    throw Error::typeReorderInvalidSourceIndices(from);
  if (to < 0 || to > collection.count()) throw Error::typeReorderInvalidTargetIndex(to);
  if (from.empty()) throw Error::typeReorderInvalidSourceIndices(from);

  std::vector<toolwerk::IdentifierOf<T>> before = collection.orderedIdentifiers();
  std::vector<toolwerk::IdentifierOf<T>> after = before;
  toolwerk::HalfOpenRange<std::size_t> moved = toolwerk::move(after, from, static_cast<std::size_t>(to));

  auto [lowestSource, highestSource] = std::minmax_element(from.begin(), from.end());
  auto range = toolwerk::union_(
      toolwerk::HalfOpenRange<std::int64_t>(*lowestSource, *highestSource + 1),
      toolwerk::HalfOpenRange<std::int64_t>(static_cast<std::int64_t>(moved.lowerBound()),
                                            static_cast<std::int64_t>(moved.upperBound())));
  auto slice = [&](const std::vector<toolwerk::IdentifierOf<T>>& identifiers) {
    return std::vector<toolwerk::IdentifierOf<T>>(identifiers.begin() + range.lowerBound(),
                                                  identifiers.begin() + range.upperBound());
  };
  std::unordered_set<toolwerk::IdentifierOf<T>> movedIdentifiers;
  movedIdentifiers.reserve(from.size());
  for (std::int64_t index : from) movedIdentifiers.insert(before[static_cast<std::size_t>(index)]);

  PaletteEditTypesReorderRawSpecificationPayload<T> forward{range, slice(after), movedIdentifiers};
  PaletteEditTypesReorderRawSpecificationPayload<T> backward{range, slice(before), std::move(movedIdentifiers)};
  return PaletteEditTypesReorderPair(scopedOfKind<T, PaletteEditTypesReorderSpecificationPayload>(std::move(forward)),
                                     scopedOfKind<T, PaletteEditTypesReorderSpecificationPayload>(std::move(backward)));
}

}  // namespace

bool EditedPalette::canReorderTypes(ObjectTypeKind kind, const PaletteEditIndexSet& from, std::int64_t to) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) { return canReorder(collection, from, to); });
}

PaletteEditTypesReorderPair EditedPalette::specificationPairForReorderingElementTypes(const PaletteEditIndexSet& from,
                                                                                      std::int64_t to) const {
  return reorderPair(elementTypesCollection, from, to);
}

PaletteEditTypesReorderPair EditedPalette::specificationPairForReorderingRelationshipTypes(const PaletteEditIndexSet& from,
                                                                                           std::int64_t to) const {
  return reorderPair(relationshipTypesCollection, from, to);
}

PaletteEditTypesReorderEffect EditedPalette::reorderTypes(const PaletteEditTypesReorderSpecification& specification) {
  // Both sides are carried out alike.
  const PaletteEditTypesReorderSpecificationPayload& scoped =
      specification.isForward() ? specification.forwardValue() : specification.backwardValue();
  return withCollection(*this, scoped, [&](auto& collection, const auto& payload) {
    return PaletteEditTypesReorderEffect{scoped.kind(), collection.reorderTypes(payload)};
  });
}

}  // namespace plexa_model
