#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "plexa_model/types/ObjectTypeKind.h"
#include "plexa_model/types/PaletteEditOperationSpecification.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// The type editor changes one type at a time, its title or its attributes. A backward payload
// keeps the changed flag as it was, so that undo restores it exactly; no payload keeps a token.

template <class T>
struct PaletteEditTypeTitleChangeForwardSpecificationPayload {
  toolwerk::IdentifierOf<T> identifier;
  std::optional<std::string> title;
  bool operator==(const PaletteEditTypeTitleChangeForwardSpecificationPayload&) const = default;
};

template <class T>
struct PaletteEditTypeTitleChangeBackwardSpecificationPayload {
  toolwerk::IdentifierOf<T> identifier;
  std::optional<std::string> title;
  bool isChanged = false;
  bool operator==(const PaletteEditTypeTitleChangeBackwardSpecificationPayload&) const = default;
};

template <class T>
struct PaletteEditTypeAttributesChangeForwardSpecificationPayload {
  toolwerk::IdentifierOf<T> identifier;
  typename T::Attributes attributes;
  bool operator==(const PaletteEditTypeAttributesChangeForwardSpecificationPayload&) const = default;
};

template <class T>
struct PaletteEditTypeAttributesChangeBackwardSpecificationPayload {
  toolwerk::IdentifierOf<T> identifier;
  typename T::Attributes attributes;
  bool isChanged = false;
  bool operator==(const PaletteEditTypeAttributesChangeBackwardSpecificationPayload&) const = default;
};

using PaletteEditTypeTitleChangeForwardSpecification = PaletteEditScoped<PaletteEditTypeTitleChangeForwardSpecificationPayload>;
using PaletteEditTypeTitleChangeBackwardSpecification = PaletteEditScoped<PaletteEditTypeTitleChangeBackwardSpecificationPayload>;
using PaletteEditTypeTitleChangeSpecification =
    OperationSpecification<PaletteEditTypeTitleChangeForwardSpecification, PaletteEditTypeTitleChangeBackwardSpecification>;
using PaletteEditTypeTitleChangePair =
    OperationSpecificationPair<PaletteEditTypeTitleChangeForwardSpecification, PaletteEditTypeTitleChangeBackwardSpecification>;

using PaletteEditTypeAttributesChangeForwardSpecification =
    PaletteEditScoped<PaletteEditTypeAttributesChangeForwardSpecificationPayload>;
using PaletteEditTypeAttributesChangeBackwardSpecification =
    PaletteEditScoped<PaletteEditTypeAttributesChangeBackwardSpecificationPayload>;
using PaletteEditTypeAttributesChangeSpecification =
    OperationSpecification<PaletteEditTypeAttributesChangeForwardSpecification, PaletteEditTypeAttributesChangeBackwardSpecification>;
using PaletteEditTypeAttributesChangePair =
    OperationSpecificationPair<PaletteEditTypeAttributesChangeForwardSpecification, PaletteEditTypeAttributesChangeBackwardSpecification>;

struct PaletteEditTypeTitleChangeEffect {
  ObjectTypeKind typeKind;
  std::int64_t index = 0;
  bool operator==(const PaletteEditTypeTitleChangeEffect&) const = default;
};

struct PaletteEditTypeAttributesChangeEffect {
  ObjectTypeKind typeKind;
  std::int64_t index = 0;
  bool operator==(const PaletteEditTypeAttributesChangeEffect&) const = default;
};

}  // namespace plexa_model
