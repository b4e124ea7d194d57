#include "plexa_app/export/DocumentExport.h"

#include <string_view>
#include <system_error>
#include <utility>

#include "panewerk/document/Document.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace plexa_app {

namespace {

using plexa_qt_shared::localizedString;

std::string describeExportWriterError(const plexa_qt_shared::FileContentsWritingError& error) {
  if (const auto* pdf = error.underlyingErrorAs<plexa_qt_shared::PDFExportWritingError>())
    return "PDFExportWritingError." + std::string(plexa_qt_shared::toString(*pdf));
  if (const auto* png = error.underlyingErrorAs<plexa_qt_shared::PNGExportWritingError>())
    return "PNGExportWritingError." + std::string(plexa_qt_shared::toString(*png));
  return "FileContentsWritingError";
}

// The file system's reason alone: the library's text without its own prefix, generic code and path.
std::string fileErrorReason(const std::filesystem::filesystem_error& error) {
  std::string text = error.what();
  constexpr std::string_view prefix = "filesystem error: ";
  if (text.starts_with(prefix)) text.erase(0, prefix.size());
  const std::string tail = ": " + error.code().message();
  if (std::size_t at = text.find(tail); at != std::string::npos) text.erase(at);
  return text;
}

template <class Writer>
std::expected<plexa_qt_shared::FileContents, std::string> exportFileContents(
    Writer writer, const plexa_core::ExportSaveRequest& request,
    std::shared_ptr<const vellox::TextMeasurer> textMeasurer, const plexa_core::ObjectStrings& objectStrings) {
  const plexa_core::Exporter<plexa_qt_shared::FileContentsExportWriter> exporter(
      plexa_qt_shared::FileContentsExportWriter(std::move(writer)), std::move(textMeasurer));
  auto contents = exporter.export_(request.diagram, objectStrings, request.theme.values(), request.options);
  if (contents) return std::move(*contents);
  if (contents.error().isWriterError())
    return std::unexpected(describeExportWriterError(contents.error().writerError()));
  return std::unexpected("DiagramError: " + contents.error().contentError().debugDescription());
}

}  // namespace

// --- ExportUserError

ExportUserError::ExportUserError(std::string underlyingErrorDescription, UserErrorMailReporter mailReporter)
    : underlyingErrorDescription_(std::move(underlyingErrorDescription)), mailReporter_(std::move(mailReporter)) {}

std::string ExportUserError::errorDescription() {
  return localizedString("exportPanel.error.message", "An unexpected error occurred while preparing the export data.");
}

std::string ExportUserError::recoverySuggestion() {
  return localizedString("exportPanel.error.informativeText",
                         "The document couldn’t be exported. Please contact support for help.");
}

std::vector<std::string> ExportUserError::recoveryOptions() {
  return {localizedString("exportPanel.error.buttons.contactSupport", "Contact Support"),
          localizedString("exportPanel.error.buttons.cancel", "Cancel")};
}

bool ExportUserError::attemptRecovery(std::size_t optionIndex) const {
  if (optionIndex == 0 && mailReporter_) {
    reactive::mainQueueScheduler()->schedule(
        [reporter = mailReporter_, details = "ExportUserError: " + underlyingErrorDescription_] { reporter(details); });
  }
  return true;
}

panewerk::DocumentAlert ExportUserError::alert() const {
  return panewerk::DocumentAlert{errorDescription(), recoverySuggestion(), recoveryOptions(),
                                 panewerk::DocumentAlert::Style::warning, true};
}

// --- The file

std::string exportFileExtension(plexa_core::ExportFormat format) {
  return format == plexa_core::ExportFormat::png ? "png" : "pdf";
}

std::string exportNameFilter(plexa_core::ExportFormat format) {
  return format == plexa_core::ExportFormat::png ? "PNG (*.png)" : "PDF (*.pdf)";
}

ExportTarget exportTarget(const std::filesystem::path& chosen, plexa_core::ExportFormat format) {
  const std::string extension = "." + exportFileExtension(format);
  if (chosen.extension() == extension) return {chosen, false};
  std::filesystem::path path = chosen;
  path += extension;
  return {path, true};
}

std::expected<void, ExportFailure> writeExportFile(const plexa_core::ExportSaveRequest& request,
                                                   const std::filesystem::path& path,
                                                   std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                                   std::shared_ptr<const vellox::TextMeasurer> textMeasurer,
                                                   const plexa_core::ObjectStrings& objectStrings) {
  std::expected<plexa_qt_shared::FileContents, std::string> contents =
      request.format == plexa_core::ExportFormat::png
          ? exportFileContents(plexa_qt_shared::PNGExportWriter(std::move(renderer)), request, std::move(textMeasurer),
                               objectStrings)
          : exportFileContents(plexa_qt_shared::PDFExportWriter(std::move(renderer)), request, std::move(textMeasurer),
                               objectStrings);
  if (!contents) return std::unexpected(ExportFailure{ExportFailure::Kind::exporter, std::move(contents.error())});
  try {
    contents->write(path);
  } catch (const std::filesystem::filesystem_error& error) {
    return std::unexpected(ExportFailure{ExportFailure::Kind::write, fileErrorReason(error)});
  }
  return {};
}

panewerk::DocumentAlert exportWriteFailureAlert(const std::filesystem::path& path, const std::string& reason) {
  return panewerk::DocumentAlert{
      panewerk::fillingDocumentNamePlaceholder(
          localizedString("exportPanel.writeError.message", "The file “%@” couldn’t be saved."),
          path.filename().string()),
      reason,
      {localizedString("exportPanel.writeError.buttons.ok", "OK")},
      panewerk::DocumentAlert::Style::warning,
      true};
}

}  // namespace plexa_app
