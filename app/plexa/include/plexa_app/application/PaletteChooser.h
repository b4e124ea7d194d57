#pragma once

class QWidget;

namespace plexa_app {

// The palette chooser as the application controller uses it: one chooser for the process, made
// at its first use and kept; the palette chooser window implements it.
class PaletteChooser {
 public:
  virtual ~PaletteChooser() = default;
  // Shows the chooser, or brings it to the front when it shows already.
  virtual void show() = 0;
  // Ends every sheet on the chooser, the last one opened first, then takes the chooser off the
  // screen; it stays for the next showing.
  virtual void endSheetsAndHide() = 0;
};

// `endSheetsAndHide` for a window: its visible window-modal dialogs (its sheets) are rejected,
// the last opened first, then the window is hidden.
void endSheetsAndHideWindow(QWidget& window);

}  // namespace plexa_app
