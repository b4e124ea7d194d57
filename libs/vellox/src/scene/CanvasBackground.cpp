#include "vellox/scene/CanvasBackground.h"

#include <cmath>
#include <cstdint>

#include "vellox/geometry/Ellipse.h"
#include "vellox/scene/FillStyle.h"

namespace vellox {

namespace {

// Dot indices must be finite and fit 64 bits; a float beyond ±2^62 is treated as out of range.
constexpr float indexLimit = 4.6116860184273879e18f;

std::optional<std::int64_t> tileIndex(float value) {
  if (!std::isfinite(value) || std::fabs(value) >= indexLimit) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// Far beyond what one redraw can use; keeps a runaway rectangle from exhausting memory.
constexpr std::int64_t maximumDotCount = std::int64_t{1} << 26;

}  // namespace

std::vector<RenderOperation> CanvasGrid::generateRenderOperations(const Rect& rect) const {
  std::vector<RenderOperation> operations;
  appendRenderOperations(rect, operations);
  return operations;
}

void CanvasGrid::appendRenderOperations(const Rect& rect, std::vector<RenderOperation>& operations) const {
  const float s = spacing;
  const float d = dotSize;
  const float a = d * 0.5f;
  if (!(s > 0) || !std::isfinite(s) || rect.isNull()) return;
  const Rect r = rect.standardized();
  const auto firstColumn = tileIndex(std::ceil(r.minX() / s - a));
  const auto lastColumn = tileIndex(std::floor((r.minX() + r.size.width) / s + a));
  const auto firstRow = tileIndex(std::ceil(r.minY() / s - a));
  const auto lastRow = tileIndex(std::floor((r.minY() + r.size.height) / s + a));
  if (!firstColumn || !lastColumn || !firstRow || !lastRow) return;
  if (*lastColumn < *firstColumn || *lastRow < *firstRow) return;

  std::int64_t columns = 0, rows = 0, count = 0;
  if (__builtin_sub_overflow(*lastColumn, *firstColumn, &columns) || __builtin_add_overflow(columns, 1, &columns) ||
      __builtin_sub_overflow(*lastRow, *firstRow, &rows) || __builtin_add_overflow(rows, 1, &rows) ||
      __builtin_mul_overflow(columns, rows, &count) || count > maximumDotCount)
    return;

  const FillStyle style(color, defaultFillRule);
  operations.reserve(operations.size() + static_cast<std::size_t>(count));
  for (std::int64_t i = *firstColumn; i <= *lastColumn; ++i) {
    for (std::int64_t j = *firstRow; j <= *lastRow; ++j) {
      const Rect dot(s * static_cast<float>(i) - a, s * static_cast<float>(j) - a, d, d);
      operations.push_back(RenderOperation::fillEllipse(Ellipse(dot), style));
    }
  }
}

std::vector<RenderOperation> CanvasBackground::generateRenderOperations(const std::vector<Rect>& rects) const {
  std::vector<RenderOperation> operations;
  operations.reserve(rects.size());
  for (const Rect& rect : rects) {
    std::vector<RenderOperation> inside;
    if (color) inside.push_back(RenderOperation::fillRect(rect, FillStyle(*color, defaultFillRule)));
    if (grid) grid->appendRenderOperations(rect, inside);
    operations.push_back(RenderOperation::clip(Mask::rect(rect), std::move(inside)));
  }
  return operations;
}

}  // namespace vellox
