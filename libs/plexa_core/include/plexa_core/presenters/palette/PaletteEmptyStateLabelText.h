#pragma once

namespace plexa_core {

// The invitation to create the first type, shown while the palette has no types of the kind.
enum class PaletteEmptyStateLabelText { createElementType, createRelationshipType };

}  // namespace plexa_core
