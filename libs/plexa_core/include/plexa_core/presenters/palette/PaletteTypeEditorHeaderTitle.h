#pragma once

namespace plexa_core {

// The palette type editor's header: a new type or an edited one, of either kind.
enum class PaletteTypeEditorHeaderTitle { newElementType, newRelationshipType, editElementType, editRelationshipType };

}  // namespace plexa_core
