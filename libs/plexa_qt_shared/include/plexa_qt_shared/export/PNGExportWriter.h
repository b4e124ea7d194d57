#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <string_view>
#include <vector>

#include "plexa_core/presenters/ExportScene.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace plexa_qt_shared {

enum class PNGExportWritingError {
  // No PNG could be made: the scene has no area, is too large for one image, or encoding failed.
  cannotCreateData,
};

std::string_view toString(PNGExportWritingError error);

// Writes a scene as a PNG with an alpha channel, one pixel per point (a fractional size is
// rounded up); what the scene leaves uncovered stays transparent. Keeps nothing between writes.
class PNGExportWriter {
 public:
  using Output = std::vector<std::uint8_t>;
  using Error = PNGExportWritingError;

  // Beyond these an image cannot be made or encoded reliably: Qt's raster side limit, and a
  // pixel count (1 GiB of premultiplied ARGB) past which the allocation itself is the failure.
  static constexpr std::int64_t maximumSide = 32'767;
  static constexpr std::int64_t maximumPixelCount = std::int64_t{1} << 28;

  explicit PNGExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer);

  const std::shared_ptr<vellox_qt::QtRenderer>& renderer() const { return renderer_; }

  std::expected<Output, Error> writeScene(const plexa_core::ExportScene& scene) const;

 private:
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
};

}  // namespace plexa_qt_shared
