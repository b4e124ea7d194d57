#pragma once

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/presenters/ExportScene.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "vellox/geometry/Size.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace plexa_qt_shared {

// A whole number of pixels across and down.
struct PixelSize {
  std::int64_t width = 0;
  std::int64_t height = 0;

  bool operator==(const PixelSize&) const = default;
};

// Writes a scene as a PNG with an alpha channel fitted into a box: the largest size of the
// scene's proportions inside `maximumSize`, each side rounded to whole pixels (at least one),
// the scene scaled to fill it. Small scenes grow to the box as large ones shrink. The image
// takes memory for the box only, never for the size a scene declares, so a document claiming
// a huge extent still gives a small picture quickly. Keeps nothing between writes.
class FittingPNGExportWriter {
 public:
  using Output = std::vector<std::uint8_t>;
  using Error = PNGExportWritingError;

  // Stops the program unless both sides are at least 1 and the box is an image the PNG writer
  // could make (`PNGExportWriter::maximumSide`, `maximumPixelCount`).
  FittingPNGExportWriter(std::shared_ptr<vellox_qt::QtRenderer> renderer, PixelSize maximumSize);

  const std::shared_ptr<vellox_qt::QtRenderer>& renderer() const { return renderer_; }
  PixelSize maximumSize() const { return maximumSize_; }

  // The image size a scene of `sceneSize` gets in a box of `maximumSize`; absent for a scene
  // without area (or with a side that is not a finite number).
  static std::optional<PixelSize> fittedSize(vellox::Size sceneSize, PixelSize maximumSize);

  // `cannotCreateData` for a scene without area or when encoding fails.
  std::expected<Output, Error> writeScene(const plexa_core::ExportScene& scene) const;

 private:
  // The bands of the picture for each drawing thread.
  static constexpr unsigned bandsPerThread = 4;

  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  PixelSize maximumSize_;
};

}  // namespace plexa_qt_shared
