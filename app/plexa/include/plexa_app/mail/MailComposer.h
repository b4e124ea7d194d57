#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QUrl>

#include "basewerk/UserError.h"
#include "plexa_app/about/WebAddressOpening.h"
#include "plexa_app/documents/DocumentLoadUserError.h"
#include "plexa_app/mail/MailComponents.h"
#include "plexa_app/version/ApplicationVersionInfo.h"
#include "reactive/Scheduler.h"

namespace plexa_app {

// Hands prepared mails to the user's mail program as "mailto:" URLs; the application sends
// nothing itself. When no program took the URL, an alert names the address, so that the user
// can still write by other means, and says whether no mail program is set up or the one set up
// failed. Main thread only.
class MailComposer {
 public:
  // Opens a URL with the desktop's opener, telling later whether it did.
  using URLOpener = DesktopOpener;
  // Tells the user that no mail could be prepared for `recipient`, and why (`noOpener` or
  // `openerFailed`).
  using FailureAlert = std::function<void(const std::string& recipient, OpeningOutcome outcome)>;

  // By default `openWithDesktop` and an application-modal alert.
  explicit MailComposer(URLOpener openURL = {}, FailureAlert failureAlert = {});

  // Hands the mail to the opener; false when its URL did not parse. When the opener then tells
  // that it did not open it, the alert shows (the composer may be gone by then).
  bool compose(const MailComponents& components) const;

  // The Help menu's feedback mail, with `ApplicationVersionInfo::current()`.
  bool composeFeedbackMail() const;

  // The alert's texts, the informative one naming the address; public for the alert's tests.
  static std::string failureMessage();
  static std::string failureInformativeText(const std::string& recipient, OpeningOutcome outcome);

 private:
  URLOpener openURL_;
  FailureAlert failureAlert_;
};

// Writes to support about an error: an "Error Report" with `errorDump`, composed on the next
// turn of the main queue (a recovery option may still be closing its alert), if the composer
// still exists then. `mainQueue`: the process's main-queue scheduler when none is given.
void reportErrorViaMail(std::weak_ptr<const MailComposer> composer, std::string errorDump,
                        const ApplicationVersionInfo& versionInfo = ApplicationVersionInfo::current(),
                        std::shared_ptr<reactive::Scheduler> mainQueue = nullptr);

// The same for a user error: the dump of the error underneath it.
template <class UnderlyingError>
void reportUserErrorViaMail(std::weak_ptr<const MailComposer> composer,
                            const basewerk::UserError<UnderlyingError>& userError,
                            const ApplicationVersionInfo& versionInfo = ApplicationVersionInfo::current()) {
  reportErrorViaMail(std::move(composer), mailErrorDump(userError.error), versionInfo);
}

// The documents' "Contact Support" hook: the document's error already waits for the next turn,
// so the report is composed at once with the details it hands over.
UserErrorMailReporter documentsMailReporter(std::weak_ptr<const MailComposer> composer,
                                            const ApplicationVersionInfo& versionInfo =
                                                ApplicationVersionInfo::current());

}  // namespace plexa_app
