#include "plexa_cli/intents/ExportDocumentIntentHandler.h"

#include <expected>
#include <filesystem>
#include <memory>
#include <utility>

#include "plexa_cli/command/HeadlessTool.h"
#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_qt_shared/export/FileContents.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/ResourceImageProvider.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"

namespace plexa_cli {

namespace {

using ExportedBytes = std::vector<std::uint8_t>;

std::string exportWriterFailureReason(plexa_qt_shared::PDFExportWritingError) {
  return "no PDF page could be made of the diagram";
}

std::string exportWriterFailureReason(plexa_qt_shared::PNGExportWritingError) {
  return "no PNG image could be made of the diagram (at most 32,767 pixels a side and 2^28 pixels in all)";
}

template <class Writer>
std::expected<ExportedBytes, std::string> exportWithWriter(const plexa_model::DocumentContent& content,
                                                           const plexa_core::ExportOptions& options) {
  // The scene is built here rather than inside an exporter: a tool keeps it until it ends.
  const plexa_core::ExportSceneBuilder builder(std::make_shared<vellox_qt::QtTextMeasurer>());
  auto scene = builder.buildScene(content.diagram, plexa_qt_shared::localizedObjectStrings(), content.theme().values(),
                                  options);
  if (!scene) return std::unexpected("the diagram cannot be drawn: " + scene.error().debugDescription());
  const Writer writer(
      std::make_shared<vellox_qt::QtRenderer>(plexa_qt_shared::ResourceImageProvider::forResourceFolder()));
  auto written = writer.writeScene(*scene);
  keepUntilExit(std::move(*scene));
  if (!written) return std::unexpected(exportWriterFailureReason(written.error()));
  return std::move(*written);
}

// The exported bytes, or why there are none.
std::expected<ExportedBytes, std::string> performExport(const plexa_model::DocumentContent& content,
                                                        plexa_core::ExportFormat format,
                                                        const plexa_core::ExportOptions& options) {
  switch (format) {
    case plexa_core::ExportFormat::png: return exportWithWriter<plexa_qt_shared::PNGExportWriter>(content, options);
    case plexa_core::ExportFormat::pdf: return exportWithWriter<plexa_qt_shared::PDFExportWriter>(content, options);
  }
  return exportWithWriter<plexa_qt_shared::PDFExportWriter>(content, options);
}

ExportDocumentIntentResponse failedExportResponse(ExportDocumentIntentResponseCode code, std::string reason) {
  return ExportDocumentIntentResponse{code, std::nullopt, std::move(reason)};
}

}  // namespace

plexa_core::ExportFormat exportFormat(IntentsExportFormat format) {
  return format == IntentsExportFormat::png ? plexa_core::ExportFormat::png : plexa_core::ExportFormat::pdf;
}

std::string exportedFileName(std::string_view inputFileName, plexa_core::ExportFormat format) {
  std::filesystem::path name{std::string(inputFileName)};
  name.replace_extension(format == plexa_core::ExportFormat::png ? ".png" : ".pdf");
  return name.string();
}

ExportDocumentIntentResponse ExportDocumentIntentHandler::handle(const ExportDocumentIntent& intent) const {
  return respond(intent, nullptr);
}

ExportDocumentIntentResponse ExportDocumentIntentHandler::handle(ExportDocumentIntent&& intent) const {
  return respond(intent, intent.inputFile ? &intent.inputFile->data : nullptr);
}

ExportDocumentIntentResponse ExportDocumentIntentHandler::respond(const ExportDocumentIntent& intent,
                                                                  std::vector<std::uint8_t>* releasedInput) {
  if (!intent.inputFile)
    return failedExportResponse(ExportDocumentIntentResponseCode::noInputFile, "no input document given");

  const plexa_model::DocumentSerializer serializer;
  auto content = serializer.deserialize(intent.inputFile->data, true);
  if (releasedInput != nullptr) std::vector<std::uint8_t>().swap(*releasedInput);
  if (!content)
    return failedExportResponse(ExportDocumentIntentResponseCode::inputNotADocument,
                                describeDocumentReadFailure(content.error()));

  const plexa_core::ExportFormat format = exportFormat(intent.format);
  const plexa_core::ExportOptions options =
      plexa_core::ExportOptions::forExport(intent.showGrid.value_or(false), intent.transparentBackground.value_or(false));
  auto bytes = performExport(*content, format, options);
  keepUntilExit(std::move(*content));
  if (!bytes) return failedExportResponse(ExportDocumentIntentResponseCode::exportFailed, std::move(bytes.error()));

  return ExportDocumentIntentResponse{
      ExportDocumentIntentResponseCode::success,
      IntentFile{std::move(*bytes), exportedFileName(intent.inputFile->fileName, format),
                 std::string(plexa_qt_shared::fileType(format))},
      {}};
}

}  // namespace plexa_cli
