#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <vector>

#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_qt_shared/export/FittingPNGExportWriter.h"
#include "plexa_thumbnailer/quicklook/QuickLookError.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/Color.h"

namespace plexa_thumbnailer {

// No grid, a clear background, margin 5, factor 1.0: the preview shows the picture on the
// theme's canvas colour itself.
plexa_core::ExportOptions quickLookPreviewExportOptions();
// No grid, the theme's canvas colour as background, margin 5, factor 1.0.
plexa_core::ExportOptions quickLookThumbnailExportOptions();

// A document's preview: the whole diagram as a one-page PDF of `size` points (its extent and
// the margin) over a clear background, and the colour to show behind it.
struct QuickLookPreview {
  vellox::Size size;
  std::vector<std::uint8_t> pdfData;
  vellox::Color backgroundColor;
};

// Reads the file, reads the document (an older format version upgraded in memory, the file
// left as it is) and pictures it with the preview options. Error codes: 1 unreadable file, 2 no
// readable document, 3 no PDF written.
std::expected<QuickLookPreview, QuickLookPreviewError> loadPreviewForFile(const std::filesystem::path& file);

// The same with the thumbnail options, pictured at once as a PNG fitted into `maximumSize`
// (proportions kept): its memory follows the box, never the extent the file declares. Error
// codes: 1 unreadable file, 2 no readable document, 3 no PNG written.
std::expected<std::vector<std::uint8_t>, QuickLookThumbnailError> loadThumbnailImageForFile(
    const std::filesystem::path& file, plexa_qt_shared::PixelSize maximumSize);

// Loads the thumbnail and stores it at `output` whole, or leaves `output` alone and reports
// code 4 when it cannot be stored there; an `output` that is the input file itself (by path,
// link, or device and inode) is refused with code 4 before anything is read or written.
std::expected<void, QuickLookThumbnailError> writeThumbnailForFile(const std::filesystem::path& file,
                                                                   plexa_qt_shared::PixelSize maximumSize,
                                                                   const std::filesystem::path& output);

}  // namespace plexa_thumbnailer
