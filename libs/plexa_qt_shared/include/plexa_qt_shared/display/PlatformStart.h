#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plexa_qt_shared {

// One message of Qt's, as the platform start holds it.
struct PlatformStartMessage {
  // Qt's message types: QtDebugMsg … QtFatalMsg.
  int type = 0;
  std::string category;
  std::string text;
};

// What a platform that did not start said, for the one line: Qt's fatal message, unless it is
// Qt's own "no Qt platform plugin could be initialized" (then the platform's warnings before it),
// e.g. "Qt platform eglfs cannot start: Could not find DRM device!". Without a fatal message the
// platform started without a screen. Messages are put on one line; Qt's plugin loader's own
// lines are left out.
std::string platformStartFailure(const std::string& platform, const std::vector<PlatformStartMessage>& said,
                                 const std::optional<std::string>& fatal);

// Watches Qt's start on one platform, from its making until `finish`, after the application
// object was made. Qt's messages meanwhile are held back and, once the platform has started, go
// to the message handler that was installed before, in their order. A platform that cannot start
// after all (a device this machine lacks, a display that stopped answering) makes Qt send a
// fatal message and abort the process, or, its connection to the display broken, warn so and
// end the process itself: the watch hands the line (the warning taken as the fatal message) to
// `failed` instead, which must end the process (when it returns, the process ends with status 1 and nothing else runs). A
// platform that started without a screen is a failure that `finish` returns. One watch at a time,
// main thread.
class PlatformStartWatch {
 public:
  PlatformStartWatch(std::string platform, std::function<void(const std::string& line)> failed);
  ~PlatformStartWatch();
  PlatformStartWatch(const PlatformStartWatch&) = delete;
  PlatformStartWatch& operator=(const PlatformStartWatch&) = delete;

  // None when the application has a screen, and the held messages go on; else the line, which
  // says what they did. Either way the handler before is back.
  std::optional<std::string> finish();

 private:
  bool finished_ = false;
};

}  // namespace plexa_qt_shared
