#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/PaletteEditOperationSpecification.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// The types to give back their values from when editing began.
template <class T>
struct PaletteEditTypesChangesRevertForwardSpecificationPayload {
  std::unordered_set<toolwerk::IdentifierOf<T>> identifiers;
  bool operator==(const PaletteEditTypesChangesRevertForwardSpecificationPayload&) const = default;
};

// Each reverted type's values just before the revert.
template <class T>
struct PaletteEditTypesChangesRevertBackwardSpecificationPayload {
  std::unordered_map<toolwerk::IdentifierOf<T>, typename T::Values> identifiersToValues;
  bool operator==(const PaletteEditTypesChangesRevertBackwardSpecificationPayload&) const = default;
};

using PaletteEditTypesChangesRevertForwardSpecification =
    PaletteEditScoped<PaletteEditTypesChangesRevertForwardSpecificationPayload>;
using PaletteEditTypesChangesRevertBackwardSpecification =
    PaletteEditScoped<PaletteEditTypesChangesRevertBackwardSpecificationPayload>;
using PaletteEditTypesChangesRevertSpecification =
    OperationSpecification<PaletteEditTypesChangesRevertForwardSpecification, PaletteEditTypesChangesRevertBackwardSpecification>;
using PaletteEditTypesChangesRevertPair =
    OperationSpecificationPair<PaletteEditTypesChangesRevertForwardSpecification, PaletteEditTypesChangesRevertBackwardSpecification>;

struct PaletteEditTypesChangesRevertEffect {
  ObjectTypeKind typeKind;
  // The positions of the types touched.
  std::unordered_set<std::int64_t> indices;
  bool operator==(const PaletteEditTypesChangesRevertEffect&) const = default;
};

}  // namespace plexa_model
