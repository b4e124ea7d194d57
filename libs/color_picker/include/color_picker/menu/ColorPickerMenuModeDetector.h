#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "logging/Logger.h"
#include "reactive/Disposable.h"

class QEvent;

namespace color_picker {

// How the user opened the swatch menu: a quick click leaves it open (sticky: the user picks with
// a second click or the keyboard); a press held down is non-sticky (releasing over a swatch
// picks it).
enum class ColorPickerMenuMode { nonSticky, sticky };

// Decides between the two modes each time the menu opens. After a left-button press it watches
// for the release that ends the press, for 250 ms on the main-queue scheduler: a release in that
// window reports sticky (and every further release in it reports sticky again); none reports
// non-sticky. While it watches, an application event filter swallows every mouse release, so the
// release that ends the opening click never reaches the menu. Any other way of opening (a key,
// another button, none known) reports sticky at once.
//
// Each detection owns its timer: aborting or starting again cancels it, so a late timer never
// cuts the next detection short. Destroying the detector stops watching as well. Main thread
// only; calls from another thread stop the program.
class ColorPickerMenuModeDetector {
 public:
  using Completion = std::function<void(ColorPickerMenuMode mode)>;

  static constexpr std::chrono::milliseconds mouseUpDetectionInterval{250};

  ColorPickerMenuModeDetector();
  ~ColorPickerMenuModeDetector();
  ColorPickerMenuModeDetector(const ColorPickerMenuModeDetector&) = delete;
  ColorPickerMenuModeDetector& operator=(const ColorPickerMenuModeDetector&) = delete;

  // The decision of the current or last detection; none while it is pending.
  std::optional<ColorPickerMenuMode> mode() const { return mode_; }
  // Whether releases are being watched (and swallowed) now.
  bool isWatching() const { return mouseUpFilter_ != nullptr; }

  // `triggerEvent` is the event that opened the menu, or none. The completion runs on the main
  // thread: at once without a left-button press, later (perhaps more than once) with one.
  void startDetection(const QEvent* triggerEvent, Completion completion);
  // Stops watching and cancels the pending timer; the detection reports nothing more.
  void abortDetection();

 private:
  class MouseUpFilter;

  void installMouseUpDetectionEventFilter(std::function<void()> onMouseUp);
  void removeMouseUpDetectionEventFilter();
  void finish(ColorPickerMenuMode mode, const Completion& completion);

  std::optional<ColorPickerMenuMode> mode_;
  std::unique_ptr<MouseUpFilter> mouseUpFilter_;
  reactive::Disposable detectionTimer_;
  logging::Logger logger_;
};

}  // namespace color_picker
