#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>
#include <vector>

#include "plexa_core/presenters/ExportScene.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace plexa_qt_shared {

enum class PDFExportWritingError {
  // No page could be made for the scene (it has no area, or the PDF device refused it).
  cannotCreatePDFPage,
  // The PDF document produced no data.
  cannotCreateData,
};

std::string_view toString(PDFExportWritingError error);

// Writes a scene as a one-page PDF document whose page is the scene's size in points, without
// margins: vector drawing, the fonts embedded. Keeps nothing between writes.
class PDFExportWriter {
 public:
  using Output = std::vector<std::uint8_t>;
  using Error = PDFExportWritingError;

  // Offscreen layers and shadows are raster images inside the PDF; drawn at this many pixels
  // per point they stay sharp in print.
  static constexpr qreal offscreenPixelRatio = 4;

  explicit PDFExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer);

  const std::shared_ptr<vellox_qt::QtRenderer>& renderer() const { return renderer_; }

  std::expected<Output, Error> writeScene(const plexa_core::ExportScene& scene) const;

 private:
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
};

}  // namespace plexa_qt_shared
