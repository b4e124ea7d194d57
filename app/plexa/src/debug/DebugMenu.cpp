#include "plexa_app/debug/DebugMenu.h"

#include <cmath>

#include "plexa_core/store/DebugState.h"

namespace plexa_app {

namespace {

using DebugItem = MenuItemDescription;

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
      DebugItem::commandItem("Show Geometry Overlay", "toggleShowGeometryOverlay:"),
      DebugItem::commandItem("Show Debug Text Appearance", "toggleShowDebugTextAppearance:"),
      DebugItem::submenu("Duplication Cursor", std::move(duplicationCursors)),
      DebugItem::commandItem("Mark Canvas Dirty", "markCanvasDirty:"),
      DebugItem::separator(),
      DebugItem::commandItem("Add Sample Element", "insertSampleElement:"),
      DebugItem::commandItem("Show Element Body Geometry Overlay", "toggleShowElementBodyGeometryOverlay:"),
      DebugItem::commandItem("Show Element Caption Geometry Overlay", "toggleShowElementCaptionGeometryOverlay:"),
      DebugItem::commandItem("Show Element Hover Menu Active Area", "toggleShowElementHoverMenuActiveArea:"),
      DebugItem::submenu("Element Hover Menu Timer Interval", std::move(intervals)),
      DebugItem::commandItem("Show Fragment Map in Attachment Overlay",
                             "toggleShowElementAttachmentOverlayFragmentMap:"),
      DebugItem::separator(),
      DebugItem::commandItem("Show Relationships Active Areas", "toggleShowRelationshipsActiveAreas:"),
      DebugItem::commandItem("Show Relationships Bounding Rectangles", "toggleShowRelationshipsBoundingRects:"),
      DebugItem::commandItem("Disable Loops Removal for Relationship Route Adjustment",
                             "toggleDisableLoopsRemovalForRelationshipRouteAdjustment:"),
      DebugItem::separator(),
      DebugItem::commandItem("Show Debug Rectangles in Palette Previews", "toggleShowDebugRectsInPalettePreviews:"),
      DebugItem::separator(),
      DebugItem::commandItem("Crash", "crash:"),
      DebugItem::separator(),
  };
  for (int tag = debugMenuAppVersionTag; tag <= debugMenuTargetDocumentFormatVersionTag; ++tag)
    items.push_back(
        DebugItem::commandItem("", "versionDebugMenuItemValidationHook:").withTag(tag).hiddenUntilValidated());
  return MenuDescription{"Debug", std::move(items), false};
}

}  // namespace plexa_app
