#include "plexa_qt_shared/export/PNGExportWriter.h"

#include <cmath>

#include "BandedPNGEncoder.h"
#include "vellox_qt/rendering/QtRenderPlan.h"

namespace plexa_qt_shared {

namespace {

// 72 pixels per inch: one pixel per point.
constexpr int pngDotsPerMeter = 2835;

// The pixel count of one side, or absent when it is not a positive size an image can have.
std::optional<std::int64_t> pngSidePixels(float points) {
  if (!std::isfinite(points) || !(points > 0)) return std::nullopt;
  double pixels = std::ceil(static_cast<double>(points));
  if (pixels > static_cast<double>(PNGExportWriter::maximumSide)) return std::nullopt;
  return static_cast<std::int64_t>(pixels);
}

}  // namespace

std::string_view toString(PNGExportWritingError) { return "cannotCreateData"; }

PNGExportWriter::PNGExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer) : renderer_(std::move(renderer)) {}

std::expected<PNGExportWriter::Output, PNGExportWritingError> PNGExportWriter::writeScene(
    const plexa_core::ExportScene& scene) const {
  // No image for a scene without area or too large for one: an error, never a blank success.
  std::optional<std::int64_t> width = pngSidePixels(scene.size.width);
  std::optional<std::int64_t> height = pngSidePixels(scene.size.height);
  if (!width || !height || *width * *height > maximumPixelCount)
    return std::unexpected(PNGExportWritingError::cannotCreateData);

  // Drawn and encoded band by band: never a whole-picture image, nor a converted copy of one. A
  // small picture has a band for each thread, and so as few seams as its threads allow.
  const vellox_qt::QtRenderPlan plan(scene.renderOperation);
  const banded_png::Picture picture{static_cast<int>(*width), static_cast<int>(*height), pngDotsPerMeter};
  std::optional<Output> png =
      banded_png::encode(picture, banded_png::planDrawers(renderer_, plan, QTransform()),
                         banded_png::workerCountFor(picture, plan.operationCount()), 1);
  if (!png) return std::unexpected(PNGExportWritingError::cannotCreateData);
  return std::move(*png);
}

}  // namespace plexa_qt_shared
