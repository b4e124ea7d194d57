#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>
#include <vector>

#include <QSizeF>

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
// margins: vector drawing, the fonts embedded. A scene whose longer side exceeds
// `maximumPageSide` is drawn scaled down, proportions kept, onto a page whose longer side is
// exactly that: many readers open no larger page. Keeps nothing between writes.
class PDFExportWriter {
 public:
  using Output = std::vector<std::uint8_t>;
  using Error = PDFExportWritingError;

  // Points: 200 inches, the largest page side most PDF readers accept.
  static constexpr qreal maximumPageSide = 14'400;
  // The page size of a scene of `sceneSize` (points) and the factor its drawing is scaled by.
  struct PageFit {
    QSizeF pageSize;
    qreal factor = 1;
  };
  static PageFit pageFit(QSizeF sceneSize);

  // Offscreen layers and shadows are raster images inside the PDF; drawn at this many pixels
  // per point they stay sharp in print.
  static constexpr qreal offscreenPixelRatio = 4;

  // A large scene's page is drawn in parts on several threads (as many as there are processors,
  // at most 8, each with at least this many of the scene's operations), joined in order.
  static constexpr std::size_t operationsPerThread = 128;
  // The parts of the page each thread draws, one after the other, on average.
  static constexpr std::size_t partsPerThread = 4;

  // `threads` fixes how many threads draw the page; 0 lets the scene's size choose.
  explicit PDFExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer, std::size_t threads = 0);

  const std::shared_ptr<vellox_qt::QtRenderer>& renderer() const { return renderer_; }

  std::expected<Output, Error> writeScene(const plexa_core::ExportScene& scene) const;

 private:
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::size_t threads_;
};

}  // namespace plexa_qt_shared
