#pragma once

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/palette/PaletteChooserPresenter.h"

#include <cstddef>
#include <string>
#include <vector>

#include "plexa_app/documents/DocumentLoadUserError.h"

namespace plexa_app {

// A chooser error as the user is told: the alert's message, informative text and buttons, and
// for a failed upgrade the way to support.
class PaletteChooserUserError {
 public:
  PaletteChooserUserError(plexa_core::PaletteChooserError error, UserErrorMailReporter mailReporter = {});

  const plexa_core::PaletteChooserError& error() const { return error_; }

  // A read error's own description; else the table's message.
  std::string errorDescription() const;
  // Empty for a read error.
  std::string recoverySuggestion() const;
  // "Contact Support", "Cancel" for a failed or cancelled upgrade; else none (the alert's OK).
  std::vector<std::string> recoveryOptions() const;
  // A failed upgrade: option 0 writes to support on the next turn of the main queue, option 1
  // does nothing; both true. Every other cause: false.
  bool attemptRecovery(std::size_t optionIndex) const;
  // What a support mail carries about the error.
  std::string debugDescription() const;

 private:
  const records::RecordTreeDeserializationError* deserializationError() const;
  bool offersRecovery() const;

  plexa_core::PaletteChooserError error_;
  UserErrorMailReporter mailReporter_;
};

// The read error of a chosen file: the file name and the system's reason.
class PaletteFileReadError : public std::exception {
 public:
  explicit PaletteFileReadError(std::string description) : description_(std::move(description)) {}
  const char* what() const noexcept override { return description_.c_str(); }

 private:
  std::string description_;
};

}  // namespace plexa_app
