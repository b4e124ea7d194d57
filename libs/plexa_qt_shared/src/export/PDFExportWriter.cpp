#include "plexa_qt_shared/export/PDFExportWriter.h"

#include <algorithm>
#include <atomic>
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

PDFExportWriter::PDFExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer, std::size_t threads)
    : renderer_(std::move(renderer)), threads_(threads) {}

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
  const std::size_t threads = threads_ > 0 ? threads_ : basewerk::runCountFor(steps, operationsPerThread);
  // Operations cost unlike amounts (a shadow far more than a line): threads that take the next
  // part as they finish one, of several parts each, end together.
  const std::size_t parts = threads == 1 ? 1 : threads * partsPerThread;
  pdf::PageInParts page(fit.pageSize, parts);
  enum class Outcome { noPainter, notEnded, drawn };
  std::vector<Outcome> outcomes(parts, Outcome::notEnded);
  std::atomic<std::size_t> nextPart{0};
  basewerk::doRunsAtOnce(threads, [&](std::size_t thread) {
    // The calling thread draws with the writer's renderer, each other with its own: a renderer
    // serves one thread at a time.
    const std::shared_ptr<vellox_qt::QtRenderer> renderer =
        thread == 0 ? renderer_ : std::make_shared<vellox_qt::QtRenderer>(renderer_->imageProvider());
    for (std::size_t part = nextPart++; part < parts; part = nextPart++) {
      QPainter painter;
      if (!painter.begin(&page.part(part))) {
        outcomes[part] = Outcome::noPainter;
        continue;
      }
      if (fit.factor != 1) painter.scale(fit.factor, fit.factor);
      vellox_qt::QtRendererContext context(painter, offscreenPixelRatio);
      const basewerk::RunItems items = basewerk::itemsOfRun(steps, part, parts);
      plan.render(*renderer, context, items.begin, items.end);
      outcomes[part] = painter.end() ? Outcome::drawn : Outcome::notEnded;
    }
  });
  if (std::ranges::find(outcomes, Outcome::noPainter) != outcomes.end())
    return std::unexpected(PDFExportWritingError::cannotCreatePDFPage);
  Output bytes;
  if (std::ranges::find(outcomes, Outcome::notEnded) != outcomes.end() || !page.write(bytes) || bytes.empty())
    return std::unexpected(PDFExportWritingError::cannotCreateData);
  return bytes;
}

}  // namespace plexa_qt_shared
