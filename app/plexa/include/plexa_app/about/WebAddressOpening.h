#pragma once

// The menu items and buttons that open a web page hand its address to the desktop's handler. A
// desktop without one (no xdg-open, no browser found) would otherwise drop the command in silence:
// the user is told instead, with the address to copy.

#include <functional>
#include <string>

#include <QUrl>

namespace plexa_app {

// Opens the address with `open` (the desktop's handler when none is given); when it could not,
// shows the failure alert and answers false.
bool openWebAddress(const QUrl& address, const std::function<bool(const QUrl&)>& open = {});

// An application-modal alert naming the address, its text selectable; returns at once.
void showWebAddressFailureAlert(const QUrl& address);

// The alert's texts; public for its tests.
std::string webAddressFailureMessage();
std::string webAddressFailureInformativeText(const QUrl& address);

}  // namespace plexa_app
