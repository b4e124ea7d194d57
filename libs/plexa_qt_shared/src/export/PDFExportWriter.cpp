#include "plexa_qt_shared/export/PDFExportWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <QPainter>

#include "PDFPage.h"
#include "vellox_qt/rendering/QtRenderPlan.h"

namespace plexa_qt_shared {

std::string_view toString(PDFExportWritingError error) {
  switch (error) {
    case PDFExportWritingError::cannotCreatePDFPage: return "cannotCreatePDFPage";
    case PDFExportWritingError::cannotCreateData: return "cannotCreateData";
  }
  return "cannotCreateData";
}

PDFExportWriter::PageFit PDFExportWriter::pageFit(QSizeF sceneSize) {
  const qreal longer = std::max(sceneSize.width(), sceneSize.height());
  if (!(longer > maximumPageSide)) return {sceneSize, 1};
  const qreal factor = maximumPageSide / longer;
  // The longer side exactly at the limit, not a rounding error past it.
  return {sceneSize.width() >= sceneSize.height() ? QSizeF(maximumPageSide, sceneSize.height() * factor)
                                                  : QSizeF(sceneSize.width() * factor, maximumPageSide),
          factor};
}

PDFExportWriter::PDFExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer) : renderer_(std::move(renderer)) {}

std::expected<PDFExportWriter::Output, PDFExportWritingError> PDFExportWriter::writeScene(
    const plexa_core::ExportScene& scene) const {
  const qreal width = scene.size.width;
  const qreal height = scene.size.height;
  // A page without area is no page: refuse it instead of writing a blank document.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return std::unexpected(PDFExportWritingError::cannotCreatePDFPage);

  Output bytes;
  {
    const PageFit fit = pageFit(QSizeF(width, height));
    pdf::PageDevice page(fit.pageSize, bytes);
    QPainter painter;
    if (!painter.begin(&page)) return std::unexpected(PDFExportWritingError::cannotCreatePDFPage);
    if (fit.factor != 1) painter.scale(fit.factor, fit.factor);
    vellox_qt::QtRendererContext context(painter, offscreenPixelRatio);
    // Each object's transformation set once, not a save and restore around each translation.
    vellox_qt::QtRenderPlan(scene.renderOperation).render(*renderer_, context);
    if (!painter.end()) return std::unexpected(PDFExportWritingError::cannotCreateData);
  }
  if (bytes.empty()) return std::unexpected(PDFExportWritingError::cannotCreateData);
  return bytes;
}

}  // namespace plexa_qt_shared
