#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plexa_core {

// Which cursor the duplication drag shows: two drawn variants, or the system's own.
enum class DuplicationCursor { variantA, variantB, system };

std::string_view toString(DuplicationCursor cursor);

// The cursor of a raw value as the debug menu stores it (variantA 0, variantB 1, system 2); none
// for any other number.
std::optional<DuplicationCursor> duplicationCursorFromRawValue(std::int64_t rawValue);

// The switches of the debug menu. A document starts with the system duplication cursor and
// every switch off; the debug action changes them and a new diagram keeps them.
struct DebugState {
  DuplicationCursor duplicationCursor = DuplicationCursor::system;
  // Texts drawn with their debug appearance.
  bool textDebugAppearanceEnabled = false;
  // The geometry of element bodies drawn over them.
  bool elementBodyGeometryOverlayShown = false;
  // The geometry of element captions drawn over them.
  bool elementCaptionGeometryOverlayShown = false;
  // The active area of the element hover menu drawn.
  bool elementHoverMenuActiveAreaShown = false;
  // The fragment map of the attachment overlay drawn.
  bool elementAttachmentOverlayFragmentMapShown = false;
  // The active (hit) areas of relationships drawn.
  bool relationshipsActiveAreasShown = false;
  // The bounding rectangles of relationships drawn.
  bool relationshipsBoundingRectsShown = false;
  // Loops are left in adjusted relationship routes.
  bool disableLoopsRemovalForRelationshipRouteAdjustment = false;

  bool operator==(const DebugState&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_core
