#include "plexa_qt_shared/export/FittingPNGExportWriter.h"

#include <algorithm>
#include <cmath>

#include <QTransform>

#include "BandedPNGEncoder.h"
#include "vellox_qt/rendering/QtRenderPlan.h"

#include "toolwerk/FatalError.h"

namespace plexa_qt_shared {

namespace {

// One side scaled into the box, in whole pixels: never below one pixel, never past the box.
std::int64_t fittedSide(double points, double factor, std::int64_t maximum) {
  const double pixels = std::round(points * factor);
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::min(pixels, static_cast<double>(maximum))), 1, maximum);
}

}  // namespace

FittingPNGExportWriter::FittingPNGExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer, PixelSize maximumSize)
    : renderer_(std::move(renderer)), maximumSize_(maximumSize) {
  toolwerk::precondition(maximumSize.width >= 1 && maximumSize.height >= 1 &&
                             maximumSize.width <= PNGExportWriter::maximumSide &&
                             maximumSize.height <= PNGExportWriter::maximumSide &&
                             maximumSize.width * maximumSize.height <= PNGExportWriter::maximumPixelCount,
                         "A fitting PNG writer needs a box of 1 to 32,767 pixels a side.");
}

std::optional<PixelSize> FittingPNGExportWriter::fittedSize(vellox::Size sceneSize, PixelSize maximumSize) {
  const double width = sceneSize.width;
  const double height = sceneSize.height;
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0) || !(height > 0)) return std::nullopt;
  const double factor = std::min(static_cast<double>(maximumSize.width) / width,
                                 static_cast<double>(maximumSize.height) / height);
  return PixelSize{fittedSide(width, factor, maximumSize.width), fittedSide(height, factor, maximumSize.height)};
}

std::expected<FittingPNGExportWriter::Output, PNGExportWritingError> FittingPNGExportWriter::writeScene(
    const plexa_core::ExportScene& scene) const {
  const std::optional<PixelSize> size = fittedSize(scene.size, maximumSize_);
  if (!size) return std::unexpected(PNGExportWritingError::cannotCreateData);

  // Drawn at the image's own size: each side is scaled on its own, so the picture fills the
  // rounded image exactly. A thumbnail has a few bands for each thread: the objects of a diagram
  // crowd into some of its rows, and a thread done with its band takes another.
  const vellox_qt::QtRenderPlan plan(scene.renderOperation);
  const QTransform fitting = QTransform::fromScale(static_cast<double>(size->width) / scene.size.width,
                                                   static_cast<double>(size->height) / scene.size.height);
  const banded_png::Picture picture{static_cast<int>(size->width), static_cast<int>(size->height), std::nullopt};
  std::optional<Output> png = banded_png::encode(picture, banded_png::planDrawers(renderer_, plan, fitting),
                                                 banded_png::workerCountFor(picture, plan.operationCount()),
                                                 bandsPerThread);
  if (!png) return std::unexpected(PNGExportWritingError::cannotCreateData);
  return std::move(*png);
}

}  // namespace plexa_qt_shared
