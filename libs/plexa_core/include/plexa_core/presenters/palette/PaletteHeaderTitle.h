#pragma once

namespace plexa_core {

// What the palette popover's header says; follows from the popover's configuration.
enum class PaletteHeaderTitle { addNewElement, addNewRelationship, setElementType, setRelationshipType };

}  // namespace plexa_core
