#pragma once

// The document's side of an export: what goes wrong as the user is told, the file name the
// save dialog ends with, and the writing of the file from a committed sheet's request.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_core/presenters/ExportFlowPresenter.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_app/documents/DocumentLoadUserError.h"
#include "plexa_qt_shared/export/FileContents.h"

#include <cstddef>
#include <expected>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vellox {
class TextMeasurer;
}

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

// The exporter gave no file contents (the diagram could not be drawn, or the writer failed to
// make the PDF page, the PDF data or the PNG data). "Contact Support" writes to support about
// the underlying error on the next turn of the main queue; both options end the alert.
class ExportUserError {
 public:
  ExportUserError(std::string underlyingErrorDescription, UserErrorMailReporter mailReporter);

  const std::string& underlyingErrorDescription() const { return underlyingErrorDescription_; }
  static std::string errorDescription();
  static std::string recoverySuggestion();
  // "Contact Support", "Cancel".
  static std::vector<std::string> recoveryOptions();
  // Always true.
  bool attemptRecovery(std::size_t optionIndex) const;
  // The alert: the message, the suggestion and the two options, Escape answering "Cancel".
  panewerk::DocumentAlert alert() const;

 private:
  std::string underlyingErrorDescription_;
  UserErrorMailReporter mailReporter_;
};

// What the save dialog's answer becomes: the format's extension is added when the name lacks
// it; `extensionAdded` tells that the name now differs from the one the dialog confirmed.
struct ExportTarget {
  std::filesystem::path path;
  bool extensionAdded = false;
};
ExportTarget exportTarget(const std::filesystem::path& chosen, plexa_core::ExportFormat format);
// "pdf" or "png".
std::string exportFileExtension(plexa_core::ExportFormat format);
// The save dialog's one filter: "PDF (*.pdf)" or "PNG (*.png)".
std::string exportNameFilter(plexa_core::ExportFormat format);

// Why an export wrote no file.
struct ExportFailure {
  enum class Kind {
    // The exporter made no contents: nothing was written.
    exporter,
    // The contents could not be written; a file that was there is as it was.
    write,
  };
  Kind kind;
  // The exporter's or the file system's error, as text.
  std::string description;
};

// Exports the request's diagram with its options and theme through the format's writer and
// writes the file atomically.
std::expected<void, ExportFailure> writeExportFile(const plexa_core::ExportSaveRequest& request,
                                                   const std::filesystem::path& path,
                                                   std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                                   std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
                                                   const plexa_core::ObjectStrings& objectStrings);

// The alert of a file that could not be written: its name and the file system's reason.
panewerk::DocumentAlert exportWriteFailureAlert(const std::filesystem::path& path, const std::string& reason);

}  // namespace plexa_app
