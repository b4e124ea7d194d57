#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "panewerk/document/DocumentDialogs.h"
#include "panewerk/document/DocumentWithInitHooks.h"
#include "plexa_core/store/DocumentLoadError.h"

namespace plexa_app {

// Writes a user error to support: the mail of "Error Report" with the error's details.
using UserErrorMailReporter = std::function<void(const std::string& errorDetails)>;

// A document that could not be opened, as the user is told: the texts of its load error with the
// file name filled in, a stable domain and code, and for a failed upgrade the two ways on
// (writing to support, which also closes the document, or closing it).
class DocumentLoadUserError {
 public:
  DocumentLoadUserError(plexa_core::DocumentLoadError error, std::string documentFileName,
                        std::function<void()> closeDocumentHandler, UserErrorMailReporter mailReporter = {});

  const plexa_core::DocumentLoadError& error() const { return error_; }
  const std::string& documentFileName() const { return documentFileName_; }

  // "<identifier>.DocumentLoadUserError".
  static std::string errorDomain();
  // corruptedData 1, createdWithNewerAppVersion 2, upgradeNotPossible 3, upgradeCancelled 4,
  // upgradeFailed 5.
  std::int64_t errorCode() const;
  // Empty for a declined upgrade.
  std::string errorDescription() const;
  std::string recoverySuggestion() const;
  // "Contact Support", "Close Document" for a failed upgrade; else none.
  std::vector<std::string> recoveryOptions() const;
  // A failed upgrade: option 0 first reports the error to support on the next turn of the main
  // queue; either option closes the document; true. Any other case: false, nothing done.
  bool attemptRecovery(std::size_t optionIndex) const;

  // The document layer's form, its attempter calling `attemptRecovery`.
  panewerk::DocumentError documentError() const;

 private:
  plexa_core::DocumentLoadError error_;
  std::string documentFileName_;
  std::function<void()> closeDocumentHandler_;
  UserErrorMailReporter mailReporter_;
};

// The question before a document of an older format version is upgraded: "Upgrade" (the
// default) or "Cancel".
panewerk::DocumentAlert upgradeConfirmationAlert();

}  // namespace plexa_app
