#pragma once

#include <optional>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/CanvasSelection.h"
#include "plexa_core/store/Cursor.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/PasteLocationState.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

// Everything the canvas shows beyond the diagram.
struct CanvasState {
  CanvasConstants constants;
  CanvasScale scale;
  DynamicColorSet dynamicColorSet;
  CanvasSelection selection;
  CanvasHover hover = CanvasHover::none();
  CanvasHoverMenuDisplayState hoverMenuDisplayState = CanvasHoverMenuDisplayState::initial();
  ElementAttachmentDisplayState elementAttachmentDisplayState = ElementAttachmentDisplayState::initial();
  PasteLocationState pasteLocationState = PasteLocationState::initial();
  // Where the canvas context menu was last opened.
  std::optional<vellox::Point> recentContextMenuPosition;
  CursorState cursorState = CursorState::initial();

  // At the scale's base level without focus point, one grid unit 18 points; nothing selected or
  // hovered, no menu or overlay, paste into the visible rectangle, the arrow cursor.
  CanvasState(const CanvasZoomLevelScale& zoomLevelScale, const DynamicColorSet& dynamicColorSet);

  bool operator==(const CanvasState&) const = default;
};

}  // namespace plexa_core
