#include "plexa_thumbnailer/quicklook/QuickLookLoading.h"

#include <memory>
#include <string>
#include <utility>

#include "plexa_cli/command/HeadlessTool.h"
#include "plexa_cli/documents/DocumentFile.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "plexa_qt_shared/resources/ResourceImageProvider.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"

namespace plexa_thumbnailer {

namespace {

// Steps 1 and 2 of both: the file's bytes, then its content, upgraded when older.
template <class Error>
std::expected<plexa_model::DocumentContent, Error> readQuickLookContent(const std::filesystem::path& file) {
  auto bytes = plexa_cli::readDocumentFile(file);
  if (!bytes) return std::unexpected(Error::dataLoadingFailure(std::move(bytes.error())));
  const plexa_model::DocumentSerializer serializer;
  auto content = serializer.deserialize(*bytes, true);
  if (!content) return std::unexpected(Error::deserializationFailure(std::move(content.error())));
  return std::move(*content);
}

std::shared_ptr<vellox_qt::QtRenderer> makeQuickLookRenderer() {
  return std::make_shared<vellox_qt::QtRenderer>(plexa_qt_shared::ResourceImageProvider::forResourceFolder());
}

}  // namespace

plexa_core::ExportOptions quickLookPreviewExportOptions() {
  return plexa_core::ExportOptions(false, true, plexa_core::ExportOptions::marginForExport,
                                   plexa_core::ExportOptions::defaultScaleFactor);
}

plexa_core::ExportOptions quickLookThumbnailExportOptions() {
  return plexa_core::ExportOptions(false, false, plexa_core::ExportOptions::marginForExport,
                                   plexa_core::ExportOptions::defaultScaleFactor);
}

std::expected<QuickLookPreview, QuickLookPreviewError> loadPreviewForFile(const std::filesystem::path& file) {
  auto content = readQuickLookContent<QuickLookPreviewError>(file);
  if (!content) return std::unexpected(std::move(content.error()));
  const plexa_model::ThemeValues& themeValues = content->theme().values();

  // The scene is built here rather than inside an exporter: the preview needs its size too.
  const plexa_core::ExportSceneBuilder builder(std::make_shared<vellox_qt::QtTextMeasurer>());
  auto scene = builder.buildScene(content->diagram, plexa_qt_shared::localizedObjectStrings(), themeValues,
                                  quickLookPreviewExportOptions());
  if (!scene)
    return std::unexpected(QuickLookPreviewError::writingFailure("the diagram cannot be drawn: " +
                                                                 scene.error().debugDescription()));
  const plexa_qt_shared::PDFExportWriter writer(makeQuickLookRenderer());
  auto pdf = writer.writeScene(*scene);
  if (!pdf)
    return std::unexpected(QuickLookPreviewError::writingFailure(
        "no PDF could be made of the diagram (" + std::string(plexa_qt_shared::toString(pdf.error())) + ")"));
  return QuickLookPreview{scene->size, std::move(*pdf),
                          plexa_core::theme_color::velloxColor(themeValues.canvasBackgroundColor)};
}

std::expected<std::vector<std::uint8_t>, QuickLookThumbnailError> loadThumbnailImageForFile(
    const std::filesystem::path& file, plexa_qt_shared::PixelSize maximumSize) {
  auto content = readQuickLookContent<QuickLookThumbnailError>(file);
  if (!content) return std::unexpected(std::move(content.error()));

  // The scene is built here rather than inside an exporter: the tool keeps it until it ends.
  const plexa_core::ExportSceneBuilder builder(std::make_shared<vellox_qt::QtTextMeasurer>());
  auto scene = builder.buildScene(content->diagram, plexa_qt_shared::localizedObjectStrings(),
                                  content->theme().values(), quickLookThumbnailExportOptions());
  if (!scene)
    return std::unexpected(QuickLookThumbnailError::writingFailure("the diagram cannot be drawn: " +
                                                                   scene.error().debugDescription()));
  const plexa_qt_shared::FittingPNGExportWriter writer(makeQuickLookRenderer(), maximumSize);
  auto image = writer.writeScene(*scene);
  plexa_cli::keepUntilExit(std::move(*scene));
  plexa_cli::keepUntilExit(std::move(*content));
  if (image) return std::move(*image);
  return std::unexpected(QuickLookThumbnailError::writingFailure("no PNG could be made of the diagram"));
}

std::expected<void, QuickLookThumbnailError> writeThumbnailForFile(const std::filesystem::path& file,
                                                                   plexa_qt_shared::PixelSize maximumSize,
                                                                   const std::filesystem::path& output) {
  if (plexa_cli::wouldReplaceInput(file, output))
    return std::unexpected(QuickLookThumbnailError::imageInitFailure("the thumbnail would replace its input document"));
  auto image = loadThumbnailImageForFile(file, maximumSize);
  if (!image) return std::unexpected(std::move(image.error()));
  // A thumbnail is read at once by the file manager, which caches it, and made again when lost:
  // it is written whole without waiting for the disk.
  if (std::optional<std::string> reason = plexa_cli::writeExportedFile(output, *image, false))
    return std::unexpected(QuickLookThumbnailError::imageInitFailure("cannot write: " + *reason));
  return {};
}

}  // namespace plexa_thumbnailer
