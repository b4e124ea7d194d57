#include "plexa_qt_shared/export/PDFExportWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <QPainter>

#include "PDFPage.h"
#include "basewerk/Runs.h"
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

PDFExportWriter::PDFExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer, std::size_t parts)
    : renderer_(std::move(renderer)), parts_(parts) {}

std::expected<PDFExportWriter::Output, PDFExportWritingError> PDFExportWriter::writeScene(
    const plexa_core::ExportScene& scene) const {
  const qreal width = scene.size.width;
  const qreal height = scene.size.height;
  // A page without area is no page: refuse it instead of writing a blank document.
  if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
    return std::unexpected(PDFExportWritingError::cannotCreatePDFPage);

  const PageFit fit = pageFit(QSizeF(width, height));
  // Each object's transformation set once, not a save and restore around each translation.
  const vellox_qt::QtRenderPlan plan(scene.renderOperation);
  const std::size_t steps = plan.operationCount();
  const std::size_t parts = parts_ > 0 ? parts_ : basewerk::runCountFor(steps, operationsPerPart);
  pdf::PageInParts page(fit.pageSize, parts);
  enum class Outcome { noPainter, notEnded, drawn };
  std::vector<Outcome> outcomes(parts, Outcome::notEnded);
  basewerk::doRunsAtOnce(parts, [&](std::size_t part) {
    // The first part draws with the writer's renderer, the others with their own: a renderer
    // serves one thread at a time.
    const std::shared_ptr<vellox_qt::QtRenderer> renderer =
        part == 0 ? renderer_ : std::make_shared<vellox_qt::QtRenderer>(renderer_->imageProvider());
    QPainter painter;
    if (!painter.begin(&page.part(part))) {
      outcomes[part] = Outcome::noPainter;
      return;
    }
    if (fit.factor != 1) painter.scale(fit.factor, fit.factor);
    vellox_qt::QtRendererContext context(painter, offscreenPixelRatio);
    plan.render(*renderer, context, steps * part / parts, steps * (part + 1) / parts);
    outcomes[part] = painter.end() ? Outcome::drawn : Outcome::notEnded;
  });
  if (std::ranges::find(outcomes, Outcome::noPainter) != outcomes.end())
    return std::unexpected(PDFExportWritingError::cannotCreatePDFPage);
  Output bytes;
  if (std::ranges::find(outcomes, Outcome::notEnded) != outcomes.end() || !page.write(bytes) || bytes.empty())
    return std::unexpected(PDFExportWritingError::cannotCreateData);
  return bytes;
}

}  // namespace plexa_qt_shared
