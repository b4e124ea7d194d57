#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QUrl>

#include "plexa_app/about/AboutPanel.h"
#include "plexa_app/routing/CommandRouter.h"

namespace plexa_app {

class MailComposer;

// Answers the information commands of the application and Help menus, always available: the
// About dialog, the acknowledgements document, the product's web pages and the feedback mail.
// Pages and the document open with the desktop's opener; where it could not open one, the user
// is told (a missing acknowledgements document only drops the command).
class HelpCommandTarget final : public CommandTarget {
 public:
  // Opens a page or a document, telling the user when that failed.
  using URLOpener = std::function<void(const QUrl&)>;

  // `openURL` by default `openWebAddress`; `resourceFolder` holds "Acknowledgements.pdf".
  explicit HelpCommandTarget(std::shared_ptr<const MailComposer> mailComposer, URLOpener openURL = {},
                             std::optional<std::filesystem::path> resourceFolder = std::nullopt);
  ~HelpCommandTarget() override;

  // The commands answered.
  static const std::vector<std::string>& commandNames();

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;

  AboutPanel& aboutPanel() { return aboutPanel_; }

 private:
  std::shared_ptr<const MailComposer> mailComposer_;
  URLOpener openURL_;
  std::optional<std::filesystem::path> resourceFolder_;
  AboutPanel aboutPanel_;
};

}  // namespace plexa_app
