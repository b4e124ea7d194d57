#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/PaletteEditOperationSpecification.h"
#include "toolwerk/BoundedRange.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// A reorder carries the resulting order of the affected range rather than the move, so that
// undo and redo only re-sort that range. Both sides have this shape and differ only in the order.
template <class T>
struct PaletteEditTypesReorderRawSpecificationPayload {
  toolwerk::HalfOpenRange<std::int64_t> range;
  // Each identifier at most once.
  std::vector<toolwerk::IdentifierOf<T>> orderedIdentifiers;
  std::unordered_set<toolwerk::IdentifierOf<T>> identifiersOfMovedTypes;

  bool operator==(const PaletteEditTypesReorderRawSpecificationPayload&) const = default;
};

using PaletteEditTypesReorderSpecificationPayload = PaletteEditScoped<PaletteEditTypesReorderRawSpecificationPayload>;
using PaletteEditTypesReorderSpecification =
    OperationSpecification<PaletteEditTypesReorderSpecificationPayload, PaletteEditTypesReorderSpecificationPayload>;
using PaletteEditTypesReorderPair =
    OperationSpecificationPair<PaletteEditTypesReorderSpecificationPayload, PaletteEditTypesReorderSpecificationPayload>;

struct PaletteEditTypesReorderEffect {
  ObjectTypeKind typeKind;
  std::unordered_set<std::int64_t> indicesOfMovedTypes;
  bool operator==(const PaletteEditTypesReorderEffect&) const = default;
};

}  // namespace plexa_model
