#include "plexa_app/mail/MailComposer.h"

#include <utility>

#include <QApplication>
#include <QMessageBox>

#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"

namespace plexa_app {

namespace {

void showMailFailureAlert(const std::string& recipient) {
  auto* alert = new QMessageBox(QMessageBox::Warning, QString(), QString::fromStdString(MailComposer::failureMessage()),
                                QMessageBox::Ok, QApplication::activeWindow());
  alert->setInformativeText(QString::fromStdString(MailComposer::failureInformativeText(recipient)));
  alert->setWindowModality(Qt::ApplicationModal);
  alert->setAttribute(Qt::WA_DeleteOnClose);
  // Shown without waiting for the answer (open() would make it modal to one window only).
  alert->show();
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
  openURL_(url, [failureAlert = failureAlert_, recipient = components.recipient](bool opened) {
    if (!opened) failureAlert(recipient);
  });
  return true;
}

bool MailComposer::composeFeedbackMail() const {
  return compose(MailComponents::feedback(ApplicationVersionInfo::current()));
}

std::string MailComposer::failureMessage() {
  return plexa_qt_shared::localizedString("mail.error.noMailProgram.message", "Couldn\u2019t open a new mail.");
}

std::string MailComposer::failureInformativeText(const std::string& recipient) {
  std::string format = plexa_qt_shared::localizedString(
      "mail.error.noMailProgram.informativeText",
      "No mail program is set up to write mails. You can write to %@ with any mail program.");
  const std::string placeholder = "%@";
  if (auto position = format.find(placeholder); position != std::string::npos)
    format.replace(position, placeholder.size(), recipient);
  return format;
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
