#pragma once

namespace plexa_core {

// Where a canvas command was triggered; it decides where the palette opens.
enum class CanvasCommandSource { toolbar, toolbarOverflowMenu, mainMenu, contextMenu, touchBar };

}  // namespace plexa_core
