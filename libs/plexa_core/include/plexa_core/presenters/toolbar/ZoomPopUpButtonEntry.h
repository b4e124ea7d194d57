#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScale.h"

namespace plexa_core {

// One entry of the toolbar's zoom pop-up button: the level's index (the menu item's tag) and its
// label (the title).
struct ZoomPopUpButtonEntry {
  static constexpr std::string_view debugTypeName = "ZoomPopUpButtonEntry";

  std::int64_t index = 0;
  std::string label;

  // One entry per level, in the scale's level order.
  static std::vector<ZoomPopUpButtonEntry> createForZoomLevelScale(const CanvasZoomLevelScale& scale);

  bool operator==(const ZoomPopUpButtonEntry&) const = default;
};

}  // namespace plexa_core
