#include "panewerk/views/WindowComposition.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <string>

#if defined(PANEWERK_HAS_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace panewerk {

namespace {

std::optional<bool>& composesOverride() {
  static std::optional<bool> value;
  return value;
}

#if defined(PANEWERK_HAS_XCB)
// Whether a compositing manager owns the selection of one of the X server's screens.
bool x11CompositingManagerRuns() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return false;
  const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
  for (int screen = 0; screen < screens; ++screen) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
    if (atom == nullptr) continue;
    const xcb_atom_t selection = atom->atom;
    std::free(atom);
    if (selection == XCB_ATOM_NONE) continue;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    if (owner == nullptr) continue;
    const bool owned = owner->owner != XCB_WINDOW_NONE;
    std::free(owner);
    if (owned) return true;
  }
  return false;
}
#endif

}  // namespace

bool desktopComposesWindows() {
  if (composesOverride()) return *composesOverride();
  const QString platform = QGuiApplication::platformName();
  if (platform == QStringLiteral("xcb")) {
#if defined(PANEWERK_HAS_XCB)
    return x11CompositingManagerRuns();
#else
    // Not known without asking the X server: drawing opaque is what is right in either case.
    return false;
#endif
  }
  return true;
}

bool windowShowsThrough(const QWidget& window) {
  if (!desktopComposesWindows() || !window.testAttribute(Qt::WA_TranslucentBackground)) return false;
  const QWindow* handle = window.windowHandle();
  return handle == nullptr || handle->format().hasAlpha();
}

void setDesktopComposesWindowsForTesting(std::optional<bool> composes) { composesOverride() = composes; }

}  // namespace panewerk
