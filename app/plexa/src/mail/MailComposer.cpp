#include "plexa_app/mail/MailComposer.h"

#include <utility>

#include "plexa_core/services/FormattedString.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"

namespace plexa_app {

namespace {

void showMailFailureAlert(const std::string& recipient, OpeningOutcome outcome) {
  showOpeningFailureAlert(MailComposer::failureMessage(), MailComposer::failureInformativeText(recipient, outcome));
}

}  // namespace

MailComposer::MailComposer(URLOpener openURL, FailureAlert failureAlert)
    : openURL_(openURL ? std::move(openURL) : URLOpener(openWithDesktop)),
      failureAlert_(failureAlert ? std::move(failureAlert) : FailureAlert(showMailFailureAlert)) {}

bool MailComposer::compose(const MailComponents& components) const {
  const QUrl url(QString::fromStdString(components.urlText()), QUrl::StrictMode);
  // Nothing to open and nothing to tell: every value was encoded, so this cannot happen to
  // the application's own mails.
  if (!url.isValid()) return false;
  openURL_(url, [failureAlert = failureAlert_, recipient = components.recipient](OpeningOutcome outcome) {
    if (outcome != OpeningOutcome::opened) failureAlert(recipient, outcome);
  });
  return true;
}

bool MailComposer::composeFeedbackMail() const {
  return compose(MailComponents::feedback(ApplicationVersionInfo::current()));
}

std::string MailComposer::failureMessage() {
  return plexa_qt_shared::localizedString("mail.error.noMailProgram.message", "Couldn\u2019t open a new mail.");
}

std::string MailComposer::failureInformativeText(const std::string& recipient, OpeningOutcome outcome) {
  const std::string format =
      outcome == OpeningOutcome::openerFailed
          ? plexa_qt_shared::localizedString(
                "mail.error.mailProgramFailed.informativeText",
                "The program that should open a new mail failed. You can write to %@ with any mail program.")
          : plexa_qt_shared::localizedString(
                "mail.error.noMailProgram.informativeText",
                "No mail program is set up to write mails. You can write to %@ with any mail program.");
  return plexa_core::formattedString(format, {recipient});
}

void reportErrorViaMail(std::weak_ptr<const MailComposer> composer, std::string errorDump,
                        const ApplicationVersionInfo& versionInfo, std::shared_ptr<reactive::Scheduler> mainQueue) {
  if (!mainQueue) mainQueue = reactive::mainQueueScheduler();
  mainQueue->schedule(
      [composer = std::move(composer), errorDump = std::move(errorDump), versionInfo] {
        if (auto alive = composer.lock()) alive->compose(MailComponents::errorReport(errorDump, versionInfo));
      });
}

UserErrorMailReporter documentsMailReporter(std::weak_ptr<const MailComposer> composer,
                                            const ApplicationVersionInfo& versionInfo) {
  return [composer = std::move(composer), versionInfo](const std::string& errorDetails) {
    if (auto alive = composer.lock()) alive->compose(MailComponents::errorReport(errorDetails, versionInfo));
  };
}

}  // namespace plexa_app
