#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include "plexa_model/types/EditedPalette.h"
#include "types/EditedPaletteSupport.h"

namespace plexa_model {

using edited_palette::scopedOfKind;
using edited_palette::TypeOf;
using edited_palette::withCollection;
using edited_palette::withCollectionOfKind;

namespace {

template <class T>
bool isRevertible(const EditedPaletteTypeEntry<T>& entry) {
  return entry.isChanged && entry.origin.isExisting();
}

template <class T>
PaletteEditTypeTitleChangePair titleChangePair(const EditedPaletteTypesCollection<T>& collection,
                                               const toolwerk::IdentifierOf<T>& identifier, std::optional<std::string> newTitle) {
  const auto& entry = collection.existingEntry(identifier);
  return PaletteEditTypeTitleChangePair(
      scopedOfKind<T, PaletteEditTypeTitleChangeForwardSpecification>(
          PaletteEditTypeTitleChangeForwardSpecificationPayload<T>{identifier, std::move(newTitle)}),
      scopedOfKind<T, PaletteEditTypeTitleChangeBackwardSpecification>(
          PaletteEditTypeTitleChangeBackwardSpecificationPayload<T>{identifier, entry.currentValues.title, entry.isChanged}));
}

template <class T>
PaletteEditTypeAttributesChangePair attributesChangePair(const EditedPaletteTypesCollection<T>& collection,
                                                         const toolwerk::IdentifierOf<T>& identifier,
                                                         const typename T::Attributes& newAttributes) {
  const auto& entry = collection.existingEntry(identifier);
  return PaletteEditTypeAttributesChangePair(
      scopedOfKind<T, PaletteEditTypeAttributesChangeForwardSpecification>(
          PaletteEditTypeAttributesChangeForwardSpecificationPayload<T>{identifier, newAttributes}),
      scopedOfKind<T, PaletteEditTypeAttributesChangeBackwardSpecification>(
          PaletteEditTypeAttributesChangeBackwardSpecificationPayload<T>{identifier, entry.currentValues.attributes,
                                                                        entry.isChanged}));
}

template <class T>
PaletteEditTypesChangesRevertPair revertPair(const EditedPaletteTypesCollection<T>& collection,
                                             const std::unordered_set<toolwerk::IdentifierOf<T>>& identifiers) {
  PaletteEditTypesChangesRevertForwardSpecificationPayload<T> forward;
  PaletteEditTypesChangesRevertBackwardSpecificationPayload<T> backward;
  for (const auto& identifier : identifiers) {
    const auto& entry = collection.existingEntry(identifier);
    if (!isRevertible(entry)) continue;
    forward.identifiers.insert(identifier);
    backward.identifiersToValues.emplace(identifier, entry.currentValues);
  }
  return PaletteEditTypesChangesRevertPair(
      scopedOfKind<T, PaletteEditTypesChangesRevertForwardSpecification>(std::move(forward)),
      scopedOfKind<T, PaletteEditTypesChangesRevertBackwardSpecification>(std::move(backward)));
}

// Applies either side of a single-type change: the forward side marks the type changed, the
// backward side restores the flag it had.
template <class Effect, class Specification, class Assign>
Effect applySingleTypeChange(EditedPalette& palette, const Specification& specification,
                             const PaletteEditChangeToken& changeToken, Assign&& assign) {
  auto apply = [&](const auto& scoped, bool isForward) {
    return withCollection(palette, scoped, [&](auto& collection, const auto& payload) {
      bool isChanged = true;
      if constexpr (requires { payload.isChanged; })
        if (!isForward) isChanged = payload.isChanged;
      std::int64_t index = collection.rewriteEntry(
          payload.identifier,
          [&](auto& entry) {
            assign(entry.currentValues, payload);
            entry.isChanged = isChanged;
          },
          changeToken);
      return Effect{scoped.kind(), index};
    });
  };
  return specification.isForward() ? apply(specification.forwardValue(), true) : apply(specification.backwardValue(), false);
}

}  // namespace

PaletteEditTypeTitleChangePair EditedPalette::specificationPairForTitleChangeOfElementType(
    const ElementTypeIdentifier& identifier, std::optional<std::string> newTitle) const {
  return titleChangePair(elementTypesCollection, identifier, std::move(newTitle));
}

PaletteEditTypeTitleChangePair EditedPalette::specificationPairForTitleChangeOfRelationshipType(
    const RelationshipTypeIdentifier& identifier, std::optional<std::string> newTitle) const {
  return titleChangePair(relationshipTypesCollection, identifier, std::move(newTitle));
}

PaletteEditTypeAttributesChangePair EditedPalette::specificationPairForAttributesChangeOfElementType(
    const ElementTypeIdentifier& identifier, const ElementTypeAttributes& newAttributes) const {
  return attributesChangePair(elementTypesCollection, identifier, newAttributes);
}

PaletteEditTypeAttributesChangePair EditedPalette::specificationPairForAttributesChangeOfRelationshipType(
    const RelationshipTypeIdentifier& identifier, const RelationshipTypeAttributes& newAttributes) const {
  return attributesChangePair(relationshipTypesCollection, identifier, newAttributes);
}

PaletteEditTypeTitleChangeEffect EditedPalette::changeTypeTitle(const PaletteEditTypeTitleChangeSpecification& specification,
                                                                const PaletteEditChangeToken& changeToken) {
  return applySingleTypeChange<PaletteEditTypeTitleChangeEffect>(
      *this, specification, changeToken, [](auto& values, const auto& payload) { values.title = payload.title; });
}

PaletteEditTypeAttributesChangeEffect EditedPalette::changeTypeAttributes(
    const PaletteEditTypeAttributesChangeSpecification& specification, const PaletteEditChangeToken& changeToken) {
  return applySingleTypeChange<PaletteEditTypeAttributesChangeEffect>(
      *this, specification, changeToken, [](auto& values, const auto& payload) { values.attributes = payload.attributes; });
}

bool EditedPalette::canRevertChangesOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices) const {
  return withCollectionOfKind(*this, kind, [&](const auto& collection) {
    // Every position is checked for range, also those after the first match.
    bool revertible = false;
    for (std::int64_t index : indices) {
      const auto& entry = collection.entryAt(index);
      revertible = revertible || isRevertible(entry);
    }
    return revertible;
  });
}

PaletteEditTypesChangesRevertPair EditedPalette::specificationPairForRevertingChangesOfElementTypes(
    const ElementTypeIdentifierSet& identifiers) const {
  return revertPair(elementTypesCollection, identifiers);
}

PaletteEditTypesChangesRevertPair EditedPalette::specificationPairForRevertingChangesOfRelationshipTypes(
    const RelationshipTypeIdentifierSet& identifiers) const {
  return revertPair(relationshipTypesCollection, identifiers);
}

PaletteEditTypesChangesRevertEffect EditedPalette::revertTypesChanges(
    const PaletteEditTypesChangesRevertSpecification& specification, const PaletteEditChangeToken& changeToken) {
  if (specification.isForward()) {
    const auto& scoped = specification.forwardValue();
    return withCollection(*this, scoped, [&](auto& collection, const auto& payload) {
      using Error = PaletteEditError<TypeOf<decltype(collection)>>;
      for (const auto& identifier : payload.identifiers)
        if (collection.existingEntry(identifier).origin.isNew()) throw Error::typeInvalidOrigin(identifier);
      for (const auto& identifier : payload.identifiers)
        collection.rewriteEntry(
            identifier,
            [](auto& entry) {
              entry.currentValues = entry.origin.asExisting().initialValues;
              entry.isChanged = false;
            },
            changeToken);
      return PaletteEditTypesChangesRevertEffect{scoped.kind(), collection.existingIndicesOf(payload.identifiers)};
    });
  }
  const auto& scoped = specification.backwardValue();
  return withCollection(*this, scoped, [&](auto& collection, const auto& payload) {
    using Identifier = toolwerk::IdentifierOf<TypeOf<decltype(collection)>>;
    std::unordered_set<Identifier> identifiers;
    identifiers.reserve(payload.identifiersToValues.size());
    for (const auto& [identifier, values] : payload.identifiersToValues) {
      collection.existingEntry(identifier);
      identifiers.insert(identifier);
    }
    for (const auto& [identifier, values] : payload.identifiersToValues)
      collection.rewriteEntry(
          identifier,
          [&values](auto& entry) {
            entry.currentValues = values;
            entry.isChanged = true;
          },
          changeToken);
    return PaletteEditTypesChangesRevertEffect{scoped.kind(), collection.existingIndicesOf(identifiers)};
  });
}

}  // namespace plexa_model
