#include "plexa_qt_shared/export/PNGExportWriter.h"

#include <cmath>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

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

  QImage image(static_cast<int>(*width), static_cast<int>(*height), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return std::unexpected(PNGExportWritingError::cannotCreateData);
  image.setDotsPerMeterX(pngDotsPerMeter);
  image.setDotsPerMeterY(pngDotsPerMeter);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    vellox_qt::QtRendererContext context(painter, 1.0);
    renderer_->render(scene.renderOperation, context);
  }

  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly)) return std::unexpected(PNGExportWritingError::cannotCreateData);
  QImageWriter writer(&buffer, "png");
  if (!writer.write(image) || bytes.isEmpty()) return std::unexpected(PNGExportWritingError::cannotCreateData);
  return Output(bytes.begin(), bytes.end());
}

}  // namespace plexa_qt_shared
