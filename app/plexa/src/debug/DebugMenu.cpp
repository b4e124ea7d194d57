#include "plexa_app/debug/DebugMenu.h"

#include <cmath>

#include "plexa_core/store/DebugState.h"

namespace plexa_app {

namespace {

using DebugItem = MenuItemDescription;

QKeySequence debugShortcut(Qt::Key key) {
  return QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier, key));
}

DebugItem duplicationCursorItem(std::string title, plexa_core::DuplicationCursor cursor) {
  return DebugItem::commandItem(std::move(title), "setDuplicationCursor:")
      .withRepresentedValue(QVariant::fromValue(static_cast<qint64>(cursor)));
}

}  // namespace

std::string debugHoverMenuTimerIntervalTitle(double seconds) {
  // Rounded, not truncated: a product a hair below a whole number must not lose a millisecond.
  return std::to_string(std::lround(seconds * 1000)) + " ms";
}

MenuDescription debugMenuDescription() {
  std::vector<DebugItem> duplicationCursors{
      duplicationCursorItem("Custom A (Plus Sign)", plexa_core::DuplicationCursor::variantA),
      duplicationCursorItem("Custom B (Two Stacked Rectangles)", plexa_core::DuplicationCursor::variantB),
      duplicationCursorItem("System Default", plexa_core::DuplicationCursor::system)};
  std::vector<DebugItem> intervals;
  for (double interval : debugHoverMenuTimerIntervals)
    intervals.push_back(DebugItem::commandItem(debugHoverMenuTimerIntervalTitle(interval),
                                               "setElementHoverMenuTimerInterval:")
                            .withRepresentedValue(QVariant(interval)));

  std::vector<DebugItem> items{
      DebugItem::commandItem("Print Responder Chain", "printResponderChain:"),
      DebugItem::commandItem("Print Valid Key View Loop", "printValidKeyViewLoop:"),
      DebugItem::commandItem("Print Entire Key View Loop", "printEntireKeyViewLoop:"),
      DebugItem::separator(),
      DebugItem::commandItem("Show Geometry Overlay", "toggleShowGeometryOverlay:", debugShortcut(Qt::Key_QuoteLeft)),
      DebugItem::commandItem("Show Debug Text Appearance", "toggleShowDebugTextAppearance:",
                             debugShortcut(Qt::Key_T)),
      DebugItem::submenu("Duplication Cursor", std::move(duplicationCursors)),
      DebugItem::commandItem("Mark Canvas Dirty", "markCanvasDirty:"),
      DebugItem::separator(),
      DebugItem::commandItem("Add Sample Element", "insertSampleElement:", debugShortcut(Qt::Key_A)),
      DebugItem::commandItem("Show Element Body Geometry Overlay", "toggleShowElementBodyGeometryOverlay:",
                             debugShortcut(Qt::Key_G)),
      DebugItem::commandItem("Show Element Caption Geometry Overlay", "toggleShowElementCaptionGeometryOverlay:",
                             debugShortcut(Qt::Key_Y)),
      DebugItem::commandItem("Show Element Hover Menu Active Area", "toggleShowElementHoverMenuActiveArea:",
                             debugShortcut(Qt::Key_H)),
      DebugItem::submenu("Element Hover Menu Timer Interval", std::move(intervals)),
      DebugItem::commandItem("Show Fragment Map in Attachment Overlay",
                             "toggleShowElementAttachmentOverlayFragmentMap:", debugShortcut(Qt::Key_F)),
      DebugItem::separator(),
      DebugItem::commandItem("Show Relationships Active Areas", "toggleShowRelationshipsActiveAreas:",
                             debugShortcut(Qt::Key_R)),
      DebugItem::commandItem("Show Relationships Bounding Rectangles", "toggleShowRelationshipsBoundingRects:",
                             debugShortcut(Qt::Key_B)),
      DebugItem::commandItem("Disable Loops Removal for Relationship Route Adjustment",
                             "toggleDisableLoopsRemovalForRelationshipRouteAdjustment:", debugShortcut(Qt::Key_D)),
      DebugItem::separator(),
      DebugItem::commandItem("Show Debug Rectangles in Palette Previews", "toggleShowDebugRectsInPalettePreviews:",
                             debugShortcut(Qt::Key_K)),
      DebugItem::separator(),
      DebugItem::commandItem("Crash", "crash:"),
      DebugItem::separator(),
  };
  for (int tag = debugMenuAppVersionTag; tag <= debugMenuTargetDocumentFormatVersionTag; ++tag)
    items.push_back(DebugItem::commandItem("", "versionDebugMenuItemValidationHook:").withTag(tag));
  return MenuDescription{"Debug", std::move(items), false};
}

}  // namespace plexa_app
