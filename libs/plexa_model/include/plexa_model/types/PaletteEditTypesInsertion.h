#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "plexa_model/types/EditedPaletteTypeEntry.h"
#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/PaletteEditOperationSpecification.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// One type to put into the edited palette: everything its entry holds except the change token,
// which the application supplies.
template <class T>
struct PaletteEditTypeInsertionSpecification {
  std::int64_t index = 0;
  toolwerk::IdentifierOf<T> identifier;
  typename T::Values values;
  EditedPaletteTypeOrigin<T> origin;
  bool isChanged = false;

  bool operator==(const PaletteEditTypeInsertionSpecification&) const = default;
};

// Inserted one after another in list order; the builders list them by ascending index, so each
// type ends at its given index.
template <class T>
struct PaletteEditTypesInsertionSpecificationPayload {
  std::vector<PaletteEditTypeInsertionSpecification<T>> insertionSpecifications;
  bool operator==(const PaletteEditTypesInsertionSpecificationPayload&) const = default;
};

template <class T>
struct PaletteEditTypesRemovalSpecificationPayload {
  std::unordered_set<toolwerk::IdentifierOf<T>> identifiers;
  bool operator==(const PaletteEditTypesRemovalSpecificationPayload&) const = default;
};

using PaletteEditTypesInsertionSpecification = PaletteEditScoped<PaletteEditTypesInsertionSpecificationPayload>;
using PaletteEditTypesRemovalSpecification = PaletteEditScoped<PaletteEditTypesRemovalSpecificationPayload>;

// Insertion is the forward side of creating and duplicating, removal the forward side of deleting.
using PaletteEditTypesInsertionPair =
    OperationSpecificationPair<PaletteEditTypesInsertionSpecification, PaletteEditTypesRemovalSpecification>;
using PaletteEditTypesRemovalPair =
    OperationSpecificationPair<PaletteEditTypesRemovalSpecification, PaletteEditTypesInsertionSpecification>;

struct PaletteEditTypesInsertionEffect {
  ObjectTypeKind typeKind;
  // The index of every inserted type.
  std::unordered_set<std::int64_t> indices;
  bool operator==(const PaletteEditTypesInsertionEffect&) const = default;
};

struct PaletteEditTypesRemovalEffect {
  ObjectTypeKind typeKind;
  // Where the type that followed the removed ones now stands (the new last type when the
  // removed ones ended the list); absent when nothing or everything was removed.
  std::optional<std::int64_t> nextIndex;
  bool operator==(const PaletteEditTypesRemovalEffect&) const = default;
};

}  // namespace plexa_model
