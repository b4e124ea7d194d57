#include "plexa_app/about/HelpCommandTarget.h"

#include <unordered_map>

#include "plexa_app/about/WebAddressOpening.h"
#include "plexa_app/mail/MailComposer.h"
#include "plexa_app/version/ApplicationConstants.h"
#include "plexa_qt_shared/resources/ResourceFolder.h"

namespace plexa_app {

namespace {

const std::unordered_map<std::string, const QUrl& (*)()>& helpCommandPages() {
  static const std::unordered_map<std::string, const QUrl& (*)()> pages{
      {"openSupportPage:", &ApplicationConstants::supportURL},
      {"openFAQPage:", &ApplicationConstants::faqURL},
      {"openExamplesLibraryPage:", &ApplicationConstants::examplesLibraryURL},
      {"openHomepage:", &ApplicationConstants::homepageURL},
      {"openTwitterProfile:", &ApplicationConstants::twitterProfileURL},
      {"leaveReview:", &ApplicationConstants::leaveReviewURL},
      {"openPrivacyPolicyPage:", &ApplicationConstants::privacyPolicyURL},
  };
  return pages;
}

}  // namespace

HelpCommandTarget::HelpCommandTarget(std::shared_ptr<const MailComposer> mailComposer, URLOpener openURL,
                                     std::optional<std::filesystem::path> resourceFolder)
    : mailComposer_(std::move(mailComposer)),
      openURL_(openURL ? std::move(openURL) : URLOpener([](const QUrl& url) { openWebAddress(url); })),
      resourceFolder_(resourceFolder ? std::move(resourceFolder) : plexa_qt_shared::resourceFolder()) {}

HelpCommandTarget::~HelpCommandTarget() = default;

const std::vector<std::string>& HelpCommandTarget::commandNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all{"showAboutPanel:", "showAcknowledgements:", "composeFeedbackMail:"};
    for (const auto& [name, page] : helpCommandPages()) all.push_back(name);
    return all;
  }();
  return names;
}

bool HelpCommandTarget::answersCommand(const std::string& name) const {
  return name == "showAboutPanel:" || name == "showAcknowledgements:" || name == "composeFeedbackMail:" ||
         helpCommandPages().contains(name);
}

void HelpCommandTarget::performCommand(const Command& command) {
  if (command.name == "showAboutPanel:") {
    aboutPanel_.show();
  } else if (command.name == "showAcknowledgements:") {
    if (std::optional<std::filesystem::path> file = acknowledgementsFile(resourceFolder_))
      openURL_(QUrl::fromLocalFile(QString::fromStdString(file->string())));
  } else if (command.name == "composeFeedbackMail:") {
    if (mailComposer_) mailComposer_->composeFeedbackMail();
  } else if (auto page = helpCommandPages().find(command.name); page != helpCommandPages().end()) {
    openURL_(page->second());
  }
}

}  // namespace plexa_app
