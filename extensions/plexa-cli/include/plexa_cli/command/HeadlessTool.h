#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "basewerk/ProcessHeap.h"

namespace plexa_cli {

// Before the Qt application of a command-line tool: keeps Qt's own notices (a missing runtime
// folder, say) off stderr, where each failure of the tool is one line. Qt's critical and fatal
// messages still print. Grows the heap by headlessToolHeapReservation of address space backed
// by huge pages where the system allows it: an export touches its memory once, and a large one
// spent a quarter of its time faulting it in 4 KiB at a time; small blocks are freed without
// the C library's fast bins. From then on the process keeps until it ends what `kept` names:
// its results (what keepUntilExit is given), or those and the libraries' working structures.
void prepareHeadlessTool(basewerk::KeptUntilExit kept = basewerk::KeptUntilExit::results);

// In a tool, what keepUntilExit is given is kept until the process ends (see basewerk).
using basewerk::keepUntilExit;

// Address space only, taken as it is touched: the 5,000-element export peaks at about 160 MB.
inline constexpr std::size_t headlessToolHeapReservation = std::size_t{512} << 20;

// The arguments a command-line tool makes its QGuiApplication with: the program's name, so that
// none of the user's arguments is taken for a Qt option, then `-platform offscreen`, which goes
// before QT_QPA_PLATFORM and the session's platform: the tools have no window, so they draw the
// same everywhere and need no display, even where the environment names one that cannot start
// (xcb over ssh, a Wayland platform not installed). The choice is the application's argument,
// never the environment's: a program the tool starts (`plexa`, by `new`) inherits the user's
// environment as it was.
class HeadlessToolArguments {
 public:
  explicit HeadlessToolArguments(const char* programName);
  HeadlessToolArguments(const HeadlessToolArguments&) = delete;
  HeadlessToolArguments& operator=(const HeadlessToolArguments&) = delete;

  // For QGuiApplication(int&, char**): both live as long as this object.
  int& argc() { return argc_; }
  char** argv() { return pointers_.data(); }

  const std::vector<std::string>& arguments() const { return arguments_; }

 private:
  std::vector<std::string> arguments_;
  std::vector<char*> pointers_;
  int argc_ = 0;
};

}  // namespace plexa_cli
