#include "plexa_app/documents/DocumentLoadUserError.h"

#include <utility>

#include "plexa_app/version/ApplicationIdentifier.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"

namespace plexa_app {

namespace {

std::string localizedLoadErrorText(const plexa_core::LocalizedTextKey& text) {
  return plexa_qt_shared::localizedString(text.key, text.englishText);
}

}  // namespace

DocumentLoadUserError::DocumentLoadUserError(plexa_core::DocumentLoadError error, std::string documentFileName,
                                             std::function<void()> closeDocumentHandler,
                                             UserErrorMailReporter mailReporter)
    : error_(std::move(error)),
      documentFileName_(std::move(documentFileName)),
      closeDocumentHandler_(std::move(closeDocumentHandler)),
      mailReporter_(std::move(mailReporter)) {}

std::string DocumentLoadUserError::errorDomain() {
  return std::string(applicationIdentifier()) + ".DocumentLoadUserError";
}

std::int64_t DocumentLoadUserError::errorCode() const {
  if (error_.is<plexa_core::DocumentLoadErrorCorruptedData>()) return 1;
  if (error_.is<plexa_core::DocumentLoadErrorCreatedWithNewerAppVersion>()) return 2;
  if (error_.is<plexa_core::DocumentLoadErrorUpgradeNotPossible>()) return 3;
  if (error_.is<plexa_core::DocumentLoadErrorUpgradeCancelled>()) return 4;
  return 5;
}

std::string DocumentLoadUserError::errorDescription() const {
  std::optional<plexa_core::DocumentLoadErrorTexts> texts = error_.texts();
  if (!texts) return {};
  return plexa_core::fillingFileNamePlaceholder(localizedLoadErrorText(texts->message), documentFileName_);
}

std::string DocumentLoadUserError::recoverySuggestion() const {
  std::optional<plexa_core::DocumentLoadErrorTexts> texts = error_.texts();
  if (!texts) return {};
  return plexa_core::fillingFileNamePlaceholder(localizedLoadErrorText(texts->informativeText), documentFileName_);
}

std::vector<std::string> DocumentLoadUserError::recoveryOptions() const {
  if (!error_.offersRecovery()) return {};
  return {localizedLoadErrorText(plexa_core::documentLoadErrorContactSupportButton),
          localizedLoadErrorText(plexa_core::documentLoadErrorCloseDocumentButton)};
}

bool DocumentLoadUserError::attemptRecovery(std::size_t optionIndex) const {
  if (!error_.offersRecovery()) return false;
  if (optionIndex == 0 && mailReporter_) {
    std::string details = errorDomain() + " " + std::to_string(errorCode()) + ": " + errorDescription() + " " +
                          recoverySuggestion() + " (" + error_.debugDescription() + ")";
    reactive::mainQueueScheduler()->schedule(
        [reporter = mailReporter_, details = std::move(details)] { reporter(details); });
  }
  if (closeDocumentHandler_) closeDocumentHandler_();
  return true;
}

panewerk::DocumentError DocumentLoadUserError::documentError() const {
  return panewerk::DocumentError{errorDomain(),
                                 errorCode(),
                                 errorDescription(),
                                 recoverySuggestion(),
                                 recoveryOptions(),
                                 [copy = *this](std::size_t optionIndex) { return copy.attemptRecovery(optionIndex); }};
}

panewerk::DocumentAlert upgradeConfirmationAlert() {
  using plexa_qt_shared::localizedString;
  return panewerk::DocumentAlert{
      localizedString("document.upgradeConfirmation.message", "Would you like to upgrade this document?"),
      localizedString("document.upgradeConfirmation.informativeText",
                      "This document was saved with an older version of Plexa and has to be upgraded to the new file "
                      "format. After performing the upgrade, the document won’t be readable in older versions of Plexa."),
      {localizedString("document.upgradeConfirmation.buttons.upgrade", "Upgrade"),
       localizedString("document.upgradeConfirmation.buttons.cancel", "Cancel")},
      panewerk::DocumentAlert::Style::informational,
      true};
}

}  // namespace plexa_app
