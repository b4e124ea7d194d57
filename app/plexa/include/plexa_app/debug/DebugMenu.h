#pragma once

// The Debug menu, shown between Window and Help when "PlexaShowDebugMenu" is on at start. Its
// texts are English only. Its keys are in the menu bar's key table (Ctrl+Alt+Shift and a letter),
// given to its items as the bar is described.

#include <array>
#include <optional>
#include <string>

#include "plexa_app/menus/MainMenu.h"

namespace plexa_app {

// The version items, which the application object titles, shows or hides and keeps disabled.
inline constexpr int debugMenuAppVersionTag = 1000;
inline constexpr int debugMenuAppDistributionTag = 1001;
inline constexpr int debugMenuDocumentFormatVersionTag = 1002;
inline constexpr int debugMenuSourceDocumentFormatVersionTag = 1003;
inline constexpr int debugMenuTargetDocumentFormatVersionTag = 1004;

// The delays the element hover menu can be set to, in seconds: written out, so that a checked
// item equals the state's value exactly.
inline constexpr std::array<double, 10> debugHoverMenuTimerIntervals{0.05, 0.10, 0.15, 0.20, 0.25,
                                                                     0.30, 0.35, 0.40, 0.45, 0.50};
// "50 ms" for 0.05.
std::string debugHoverMenuTimerIntervalTitle(double seconds);

// The whole menu. Canvas items go to the canvas view, the palette-preview switch to the
// document, the printing commands and Crash to `DebugCommandTarget`, the version items to the
// application object. The duplication cursor items carry the cursor's raw value (variantA 0,
// variantB 1, system 2), the interval items their seconds as a double.
MenuDescription debugMenuDescription();

}  // namespace plexa_app
