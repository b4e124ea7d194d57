#pragma once

// The menu items and buttons that open a web page hand its address to the desktop's opener. A
// desktop without one (no xdg-open), or whose opener fails (no browser set up), would otherwise
// drop the command in silence: the user is told instead, with the address to copy.

#include <functional>
#include <string>

#include <QUrl>

namespace plexa_app {

// Whether the opener showed what it was given; told once, on the main thread, possibly before the
// opener's call returns.
using OpeningFinished = std::function<void(bool opened)>;
// Hands an address to a program that shows it, without waiting for that program.
using DesktopOpener = std::function<void(const QUrl& address, OpeningFinished finished)>;

// The desktop's opener: `xdg-open ADDRESS` (found on the PATH), its output the application's. It
// opened only when it exited with status 0; one that is missing, fails or crashes did not.
void openWithDesktop(const QUrl& address, OpeningFinished finished);

// Opens the address with `open` (`openWithDesktop` when none is given); when that did not open
// it, shows the failure alert. Returns at once.
void openWebAddress(const QUrl& address, const DesktopOpener& open = {});

// An application-modal alert naming the address, its text selectable; returns at once.
void showWebAddressFailureAlert(const QUrl& address);

// The alert's texts; public for its tests.
std::string webAddressFailureMessage();
std::string webAddressFailureInformativeText(const QUrl& address);

}  // namespace plexa_app
