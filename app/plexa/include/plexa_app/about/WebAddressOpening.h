#pragma once

// The menu items and buttons that open a web page hand its address to the desktop's opener. A
// desktop without one (no xdg-open, no browser set up), or whose opener fails, would otherwise
// drop the command in silence: the user is told instead, with the address to copy.

#include <functional>
#include <string>

#include <QUrl>

namespace plexa_app {

// How handing an address to the desktop ended.
enum class OpeningOutcome {
  // The opener showed it.
  opened,
  // No program is set up to show it: there is no opener, or the opener found nothing to show it with.
  noOpener,
  // The opener failed or crashed.
  openerFailed,
};

// How the opener ended; told once, on the main thread, possibly before the opener's call returns,
// and never once the application has begun to quit.
using OpeningFinished = std::function<void(OpeningOutcome outcome)>;
// Hands an address to a program that shows it, without waiting for that program.
using DesktopOpener = std::function<void(const QUrl& address, OpeningFinished finished)>;

// The desktop's opener: `xdg-open ADDRESS` (found on the PATH), its output the application's. It
// opened only when it exited with status 0; xdg-open's status 3 (no method available) counts as no
// program set up, like a missing xdg-open; any other status or a crash is its failure. The opener
// is not the application's to end: one still running when the application quits goes on (with a
// browser it started), and the application only stops listening for its end.
void openWithDesktop(const QUrl& address, OpeningFinished finished);

// Opens the address with `open` (`openWithDesktop` when none is given); when that did not open
// it, shows the failure alert. Returns at once.
void openWebAddress(const QUrl& address, const DesktopOpener& open = {});

// An application-modal alert naming what happened and the address, its text selectable; returns
// at once. `outcome` is `noOpener` or `openerFailed`.
void showWebAddressFailureAlert(const QUrl& address, OpeningOutcome outcome);

// The application-modal warning of an address or mail that could not be opened, its texts
// selectable so that the address can be copied; returns at once.
void showOpeningFailureAlert(const std::string& message, const std::string& informativeText);

// The alert's texts; public for its tests.
std::string webAddressFailureMessage();
std::string webAddressFailureInformativeText(const QUrl& address, OpeningOutcome outcome);

}  // namespace plexa_app
