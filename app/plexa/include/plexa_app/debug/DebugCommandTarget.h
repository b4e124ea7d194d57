#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "plexa_app/routing/CommandRouter.h"
#include "plexa_app/version/ApplicationVersionInfo.h"
#include "plexa_model/format/DocumentSerializer.h"

namespace plexa_app {

class DocumentController;

// The Debug menu's commands that the application answers: printing the command chain and the
// focus loops of the active window to standard output (command output, not log lines), Crash,
// and the version items, validated by their tags.
class DebugCommandTarget final : public CommandTarget {
 public:
  // What the current document's presenter holds while it asks about an upgrade.
  using UpgradeInfoLookup = std::function<std::optional<plexa_model::DocumentUpgradeConfirmationInfo>()>;

  // `router` must outlive the target; `output` is standard output but for tests.
  DebugCommandTarget(const CommandRouter& router, UpgradeInfoLookup currentUpgradeInfo,
                     ApplicationVersionInfo versionInfo = ApplicationVersionInfo::current());
  DebugCommandTarget(const CommandRouter& router, UpgradeInfoLookup currentUpgradeInfo,
                     ApplicationVersionInfo versionInfo, std::ostream& output);

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  bool validateCommand(const Command& command, QAction& action) override;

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
  UpgradeInfoLookup currentUpgradeInfo_;
  ApplicationVersionInfo versionInfo_;
  std::ostream& output_;
};

// The upgrade information of the document whose window is active, if it is one of the
// application's documents and its presenter holds any.
std::optional<plexa_model::DocumentUpgradeConfirmationInfo> activeDocumentUpgradeConfirmationInfo(
    const DocumentController& documentController);

}  // namespace plexa_app
