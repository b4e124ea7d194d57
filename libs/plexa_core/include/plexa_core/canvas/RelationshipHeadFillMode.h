#pragma once

#include <cstdint>
#include <string_view>

#include "plexa_model/types/RelationshipTypeAttributes.h"

namespace plexa_core {

// How a head is filled under its stroke: not at all, with the theme's head fill colour, or with
// the line colour.
enum class RelationshipHeadFillMode : std::uint8_t { none, closed, closedFilled };

std::string_view toString(RelationshipHeadFillMode fillMode);

// Derived from the kind on every drawing; nothing stores it.
RelationshipHeadFillMode relationshipHeadFillMode(plexa_model::RelationshipHeadKind headKind);

}  // namespace plexa_core
