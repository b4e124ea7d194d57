#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "plexa_app/routing/CommandRouter.h"

namespace plexa_app {

// The Debug menu's commands that the application answers: printing the command chain and the
// focus loops of the active window to standard output (command output, not log lines), and
// Crash. The version items are the application object's.
class DebugCommandTarget final : public CommandTarget {
 public:
  // `router` must outlive the target; `output` is standard output but for tests.
  explicit DebugCommandTarget(const CommandRouter& router);
  DebugCommandTarget(const CommandRouter& router, std::ostream& output);

  // The commands answered.
  static const std::vector<std::string>& commandNames();

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;

  // The router's chain from the focused widget: the widget and its ancestors up to the window,
  // then the window's document and the application's answerers.
  void printResponderChain() const;
  // The focus chain from the focused widget, keeping only visible, enabled widgets that take
  // focus by Tab.
  void printValidKeyViewLoop() const;
  // The whole focus chain from the focused widget.
  void printEntireKeyViewLoop() const;
  // Stops the process with "A crash for debugging purposes".
  [[noreturn]] static void crash();

 private:
  const CommandRouter& router_;
  std::ostream& output_;
};

}  // namespace plexa_app
