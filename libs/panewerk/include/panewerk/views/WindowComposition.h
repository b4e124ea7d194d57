#pragma once

#include <optional>

class QWidget;

namespace panewerk {

// Whether the desktop composes windows, so that a window can let what is behind it show where it
// paints nothing (rounded corners, a popover's arrow band): always under Wayland; on X11 only
// while a compositing manager runs (one owns a screen's "_NET_WM_CM_S<n>" selection). Without
// one, the unpainted parts of a translucent window show black. Asked anew at every call.
bool desktopComposesWindows();

// Whether `window` shows what is behind it where it paints nothing: the desktop composes windows
// and its platform window, once made, has an alpha channel. A window that does not must paint
// every pixel.
bool windowShowsThrough(const QWidget& window);

// Tests set the answer of `desktopComposesWindows`; nothing goes back to asking the desktop.
void setDesktopComposesWindowsForTesting(std::optional<bool> composes);

}  // namespace panewerk
