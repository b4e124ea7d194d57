#pragma once

#include <string>
#include <vector>

namespace plexa_cli {

// Before the Qt application of a command-line tool: keeps Qt's own notices (a missing runtime
// folder, say) off stderr, where each failure of the tool is one line. Qt's critical and fatal
// messages still print.
void prepareHeadlessTool();

// The arguments a command-line tool makes its QGuiApplication with: the program's name, so that
// none of the user's arguments is taken for a Qt option, then `-platform offscreen` unless the
// caller chose a platform in QT_QPA_PLATFORM, so no display is needed or touched. The choice is
// the application's argument, never the environment's: a program the tool starts (`plexa`, by
// `new`) inherits the user's environment as it was.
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
