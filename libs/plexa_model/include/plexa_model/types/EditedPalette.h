#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_model/types/EditedPaletteTypesCollection.h"
#include "plexa_model/types/ElementType.h"
#include "plexa_model/types/ObjectType.h"
#include "plexa_model/types/Palette.h"
#include "plexa_model/types/PaletteEditChangeInfo.h"
#include "plexa_model/types/PaletteEditOperationSpecification.h"
#include "plexa_model/types/PaletteEditTypeChange.h"
#include "plexa_model/types/PaletteEditTypeData.h"
#include "plexa_model/types/PaletteEditTypesChangesRevert.h"
#include "plexa_model/types/PaletteEditTypesInsertion.h"
#include "plexa_model/types/PaletteEditTypesReorder.h"
#include "plexa_model/types/RelationshipType.h"
#include "toolwerk/IdentifierGenerator.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

using ElementTypeIdentifierSet = std::unordered_set<toolwerk::IdentifierOf<ElementType>>;
using RelationshipTypeIdentifierSet = std::unordered_set<toolwerk::IdentifierOf<RelationshipType>>;
using ObjectTypeIdentifierSets = ObjectTypeScoped<ElementTypeIdentifierSet, RelationshipTypeIdentifierSet>;
using ObjectTypeIdentifierLists = ObjectTypeScoped<std::vector<toolwerk::IdentifierOf<ElementType>>,
                                                   std::vector<toolwerk::IdentifierOf<RelationshipType>>>;
using PaletteEditObjectTypeData = ObjectTypeScoped<PaletteEditTypeData<ElementType>, PaletteEditTypeData<RelationshipType>>;
using PaletteEditObjectTypeValuesContext =
    ObjectTypeScoped<PaletteEditTypeValuesContext<ElementType>, PaletteEditTypeValuesContext<RelationshipType>>;
using PaletteEditIndexSet = std::unordered_set<std::int64_t>;

// The palette editor's working copy of one diagram's palette: the current types of both kinds,
// where each came from, whether it counts as changed and which application wrote it last. It is
// a value; the diagram stays untouched until the editor's result is applied as a palette.
//
// Every edit is a pair operation (specificationPairFor..., read-only) that returns the forward
// side and the backward side restoring the present state, and an apply operation that carries out
// either side and returns what the editor selects afterwards. Errors are thrown as the
// PaletteEditError of the kind concerned. A refused application changes nothing.
//
// Indices are positions in a kind's order (0 to count - 1). The queries that take indices
// require valid ones and stop the program on any other.
class EditedPalette {
 public:
  using ElementTypeIdentifier = toolwerk::IdentifierOf<ElementType>;
  using RelationshipTypeIdentifier = toolwerk::IdentifierOf<RelationshipType>;

  EditedPaletteTypesCollection<ElementType> elementTypesCollection;
  EditedPaletteTypesCollection<RelationshipType> relationshipTypesCollection;

  // The palette as editing begins: every type existing and unchanged; the used sets name the
  // types that objects of the diagram have.
  EditedPalette(const Palette& palette, const ElementTypeIdentifierSet& identifiersOfUsedElementTypes,
                const RelationshipTypeIdentifierSet& identifiersOfUsedRelationshipTypes);

  // The current types in their current order; removed types are absent, new ones included.
  Palette makePalette() const;
  PaletteEditChangeInfo changeInfo() const;

  // ---- Queries ----
  std::int64_t numberOfTypes(ObjectTypeKind kind) const;
  std::int64_t numberOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices, PaletteEditTypeUseFlag matching) const;
  ObjectTypeIdentifierLists orderedIdentifiersOfTypes(ObjectTypeKind kind) const;
  bool containsType(const ObjectTypeIdentifier& identifier) const;
  ObjectTypeIdentifier identifierOfType(ObjectTypeKind kind, std::int64_t index) const;
  ObjectTypeIdentifierSets identifiersOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices) const;
  ObjectTypeIdentifierSets identifiersOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices,
                                              PaletteEditTypeUseFlag matching) const;
  // Throw typeMissing.
  std::int64_t indexOfType(const ObjectTypeIdentifier& identifier) const;
  PaletteEditIndexSet indicesOfTypes(const ObjectTypeIdentifierSets& identifiers) const;
  PaletteEditObjectTypeData dataForType(ObjectTypeKind kind, std::int64_t index) const;
  // Throws typeMissing.
  PaletteEditTypeData<ObjectType> dataForType(const ObjectTypeIdentifier& identifier) const;
  PaletteEditObjectTypeValuesContext valuesContextForType(ObjectTypeKind kind, std::int64_t index) const;
  // The types of both palettes whose entries an application wrote between the two states
  // (their change tokens differ). Types present in only one of them are left out.
  std::unordered_set<ObjectTypeIdentifier> identifiersOfTypesChangedIn(const EditedPalette& other) const;

  // ---- Inserting and removing ----
  PaletteEditTypesInsertionEffect insertTypes(const PaletteEditTypesInsertionSpecification& specification,
                                              const PaletteEditChangeToken& changeToken);
  PaletteEditTypesRemovalEffect removeTypes(const PaletteEditTypesRemovalSpecification& specification);

  // ---- Creating, duplicating and deleting ----
  // A new untitled type with the kind's default attributes, after the last one. Never fails; an
  // identifier already taken makes the forward application fail.
  PaletteEditTypesInsertionPair specificationPairForCreatingNewType(const ObjectTypeIdentifier& identifier) const;
  // Copies go right behind the last selected type, numbered after their originals' titles.
  PaletteEditTypesInsertionPair specificationPairForDuplicatingTypes(
      const ObjectTypeIdentifierSets& identifiers, const toolwerk::IdentifierGenerator<std::string>& identifierGenerator) const;
  PaletteEditTypesRemovalPair specificationPairForDeletingTypes(const ObjectTypeIdentifierSets& identifiers) const;

  // ---- Reordering ----
  // Whether the types at `from` may be moved to the gap `to` (0 before the first, count after
  // the last).
  bool canReorderTypes(ObjectTypeKind kind, const PaletteEditIndexSet& from, std::int64_t to) const;
  PaletteEditTypesReorderPair specificationPairForReorderingElementTypes(const PaletteEditIndexSet& from, std::int64_t to) const;
  PaletteEditTypesReorderPair specificationPairForReorderingRelationshipTypes(const PaletteEditIndexSet& from,
                                                                             std::int64_t to) const;
  // Writes no token.
  PaletteEditTypesReorderEffect reorderTypes(const PaletteEditTypesReorderSpecification& specification);

  // ---- Changing titles and attributes ----
  PaletteEditTypeTitleChangePair specificationPairForTitleChangeOfElementType(const ElementTypeIdentifier& identifier,
                                                                             std::optional<std::string> newTitle) const;
  PaletteEditTypeTitleChangePair specificationPairForTitleChangeOfRelationshipType(
      const RelationshipTypeIdentifier& identifier, std::optional<std::string> newTitle) const;
  PaletteEditTypeAttributesChangePair specificationPairForAttributesChangeOfElementType(
      const ElementTypeIdentifier& identifier, const ElementTypeAttributes& newAttributes) const;
  PaletteEditTypeAttributesChangePair specificationPairForAttributesChangeOfRelationshipType(
      const RelationshipTypeIdentifier& identifier, const RelationshipTypeAttributes& newAttributes) const;
  PaletteEditTypeTitleChangeEffect changeTypeTitle(const PaletteEditTypeTitleChangeSpecification& specification,
                                                   const PaletteEditChangeToken& changeToken);
  PaletteEditTypeAttributesChangeEffect changeTypeAttributes(const PaletteEditTypeAttributesChangeSpecification& specification,
                                                             const PaletteEditChangeToken& changeToken);

  // ---- Reverting ----
  // Whether one of the positions holds a changed existing type.
  bool canRevertChangesOfTypes(ObjectTypeKind kind, const PaletteEditIndexSet& indices) const;
  // Only the changed existing types of the selection go into the pair; the others are skipped.
  PaletteEditTypesChangesRevertPair specificationPairForRevertingChangesOfElementTypes(
      const ElementTypeIdentifierSet& identifiers) const;
  PaletteEditTypesChangesRevertPair specificationPairForRevertingChangesOfRelationshipTypes(
      const RelationshipTypeIdentifierSet& identifiers) const;
  PaletteEditTypesChangesRevertEffect revertTypesChanges(const PaletteEditTypesChangesRevertSpecification& specification,
                                                         const PaletteEditChangeToken& changeToken);

  template <class T>
  const EditedPaletteTypesCollection<T>& collection() const {
    if constexpr (std::same_as<T, ElementType>)
      return elementTypesCollection;
    else
      return relationshipTypesCollection;
  }
  template <class T>
  EditedPaletteTypesCollection<T>& collection() {
    if constexpr (std::same_as<T, ElementType>)
      return elementTypesCollection;
    else
      return relationshipTypesCollection;
  }

  bool operator==(const EditedPalette&) const = default;
};

}  // namespace plexa_model
