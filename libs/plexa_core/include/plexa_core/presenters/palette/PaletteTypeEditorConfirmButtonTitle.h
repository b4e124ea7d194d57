#pragma once

namespace plexa_core {

// The palette type editor's confirm button: "use" when the type creates an object, "set" when it
// sets the type of selected objects.
enum class PaletteTypeEditorConfirmButtonTitle { use, set };

}  // namespace plexa_core
