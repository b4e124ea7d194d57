#pragma once

#include <exception>
#include <memory>
#include <string>

#include "logging/CustomLogHandler.h"
#include "plexa_core/services/ErrorContext.h"

namespace plexa_app {

// Writes each captured error as one line to the application's log sink (standard error and the
// log file); the user is not told and nothing is kept. Never throws.
class PrintErrorCapturer final : public plexa_core::ErrorCapturer {
 public:
  // Writes to the application's sink over the default log file.
  PrintErrorCapturer();
  explicit PrintErrorCapturer(std::shared_ptr<logging::LogSink> sink);

  void captureError(std::exception_ptr error) override;

  // The text of an error: the system's error types give their debug description, other
  // exceptions their type and message, anything else the type thrown.
  static std::string describe(const std::exception_ptr& error);

 private:
  std::shared_ptr<logging::LogSink> sink_;
};

}  // namespace plexa_app
