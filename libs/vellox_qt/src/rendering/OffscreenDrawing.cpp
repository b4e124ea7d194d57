#include "OffscreenDrawing.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <type_traits>

#include "vellox_qt/conversions/QtConversions.h"

namespace vellox_qt::offscreen {

namespace {

// Antialiasing reaches half a pixel past a shape; a point is plenty at any ratio.
constexpr qreal offscreenAntialiasingMargin = 1;
// Glyphs may overhang their container (italics, accents); captions are small.
constexpr qreal offscreenTextOverhangMargin = 16;

// How far operations are taken to reach: with the antialiasing margin for offscreen images, or
// the shapes alone (paths by their points, not the Qt path's control points).
enum class BoundsReach { offscreen, ink };

QRectF offscreenShapeBounds(const QRectF& localBounds, const QTransform& transform, qreal margin,
                            BoundsReach reach = BoundsReach::offscreen) {
  const QRectF mapped = transform.mapRect(localBounds.normalized().adjusted(-margin, -margin, margin, margin));
  if (reach == BoundsReach::ink) return mapped;
  return mapped.adjusted(-offscreenAntialiasingMargin, -offscreenAntialiasingMargin, offscreenAntialiasingMargin,
                         offscreenAntialiasingMargin);
}

QRectF pathReachBounds(const vellox::Path& path, BoundsReach reach) {
  if (reach == BoundsReach::ink) {
    const vellox::Rect rect = path.boundingRect();
    return rect.isNull() ? QRectF() : toQt(rect);
  }
  return toQPainterPath(path).controlPointRect();
}

QRectF boundsOf(std::span<const vellox::RenderOperation> operations, const QTransform& transform, BoundsReach reach,
                const TextInkMeasure* measureText);

qreal offscreenStrokeReach(const vellox::StrokeStyle& style) {
  qreal halfWidth = std::max<qreal>(style.lineWidth(), 1) / 2;
  qreal miter = 1.5;  // covers square caps and bevels
  if (const auto* join = style.lineJoin().getIf<vellox::LineJoin::Miter>())
    miter = std::clamp<qreal>(join->limit, miter, 100);
  return halfWidth * miter;
}

// How far the stroke of a closed rectangle, rounded rectangle or ellipse reaches past it: its
// corners are right angles at most (a rounded one's segments meet without a corner), so a miter
// reaches √2 half widths whatever its limit.
qreal closedShapeStrokeReach(const vellox::StrokeStyle& style, BoundsReach reach) {
  if (reach != BoundsReach::ink) return offscreenStrokeReach(style);
  return std::max<qreal>(style.lineWidth(), 1) / 2 * std::numbers::sqrt2;
}

// Inversions cancel in pairs: an even count clips to the innermost shape, an odd one reaches
// everywhere outside it.
QRectF offscreenMaskBounds(const vellox::Mask& mask, const QTransform& transform) {
  const vellox::Mask* inner = &mask;
  int inversions = 0;
  while (inner->isInverted()) {
    ++inversions;
    inner = &inner->innerMask();
  }
  if (inversions % 2 == 1) return unboundedRect();
  return offscreenShapeBounds(toQt(inner->shapeValue().boundingRect()), transform, 0);
}

QRectF offscreenOperationBounds(const vellox::RenderOperation& operation, const QTransform& transform, BoundsReach reach,
                                const TextInkMeasure* measureText) {
  return operation.visit([&](const auto& value) -> QRectF {
    using Case = std::decay_t<decltype(value)>;
    using Operation = vellox::RenderOperation;
    if constexpr (std::is_same_v<Case, Operation::FillRect>) {
      return offscreenShapeBounds(toQt(value.rect), transform, 0, reach);
    } else if constexpr (std::is_same_v<Case, Operation::StrokeRect>) {
      return offscreenShapeBounds(toQt(value.rect), transform, closedShapeStrokeReach(value.style, reach), reach);
    } else if constexpr (std::is_same_v<Case, Operation::FillEllipse>) {
      return offscreenShapeBounds(toQt(value.ellipse.rect()), transform, 0, reach);
    } else if constexpr (std::is_same_v<Case, Operation::StrokeEllipse>) {
      return offscreenShapeBounds(toQt(value.ellipse.rect()), transform, closedShapeStrokeReach(value.style, reach), reach);
    } else if constexpr (std::is_same_v<Case, Operation::FillRoundedRect>) {
      return offscreenShapeBounds(toQt(value.roundedRect.rect()), transform, 0, reach);
    } else if constexpr (std::is_same_v<Case, Operation::StrokeRoundedRect>) {
      return offscreenShapeBounds(toQt(value.roundedRect.rect()), transform, closedShapeStrokeReach(value.style, reach), reach);
    } else if constexpr (std::is_same_v<Case, Operation::FillPath>) {
      return offscreenShapeBounds(pathReachBounds(value.path, reach), transform, 0, reach);
    } else if constexpr (std::is_same_v<Case, Operation::StrokePath>) {
      return offscreenShapeBounds(pathReachBounds(value.path, reach), transform, offscreenStrokeReach(value.style), reach);
    } else if constexpr (std::is_same_v<Case, Operation::Text>) {
      if (reach == BoundsReach::ink && measureText != nullptr) {
        // Antialiasing reaches past the glyphs' outlines.
        if (std::optional<QRectF> ink = (*measureText)(value, transform))
          return ink->isEmpty() ? QRectF() : offscreenShapeBounds(*ink, transform, 0);
      }
      const vellox::Size& size = value.container.size();
      if (!std::isfinite(size.width) || !std::isfinite(size.height)) return unboundedRect();
      return offscreenShapeBounds(QRectF(toQt(value.position), toQt(size)), transform, offscreenTextOverhangMargin, reach);
    } else if constexpr (std::is_same_v<Case, Operation::Image>) {
      return offscreenShapeBounds(toQt(value.rect), transform, 0, reach);
    } else if constexpr (std::is_same_v<Case, Operation::TilePattern>) {
      return offscreenShapeBounds(toQt(value.rect), transform, 0, reach);
    } else if constexpr (std::is_same_v<Case, Operation::Layer> || std::is_same_v<Case, Operation::Alpha>) {
      return boundsOf(value.operations, transform, reach, measureText);
    } else if constexpr (std::is_same_v<Case, Operation::Shadow>) {
      QRectF children = boundsOf(value.operations, transform, reach, measureText);
      if (children.isEmpty()) return children;
      const vellox::ShadowLayout& layout = value.shadow.layout();
      qreal spread = 3 * shadowSigma(layout.blur()) + offscreenAntialiasingMargin;  // whatever the reach
      QRectF cast = children.translated(layout.offset().dx, -layout.offset().dy).adjusted(-spread, -spread, spread, spread);
      return children.united(cast);
    } else if constexpr (std::is_same_v<Case, Operation::Clip>) {
      return boundsOf(value.operations, transform, reach, measureText).intersected(offscreenMaskBounds(value.mask, transform));
    } else if constexpr (std::is_same_v<Case, Operation::Translate>) {
      return boundsOf(value.operations, QTransform::fromTranslate(value.delta.dx, value.delta.dy) * transform, reach, measureText);
    } else {
      static_assert(std::is_same_v<Case, Operation::Scale>);
      return boundsOf(value.operations, QTransform::fromScale(value.factor, value.factor) * transform, reach, measureText);
    }
  });
}

QRectF boundsOf(std::span<const vellox::RenderOperation> operations, const QTransform& transform, BoundsReach reach,
                const TextInkMeasure* measureText) {
  QRectF bounds;
  for (const vellox::RenderOperation& operation : operations) {
    QRectF one = offscreenOperationBounds(operation, transform, reach, measureText);
    if (!one.isEmpty()) bounds = bounds.isEmpty() ? one : bounds.united(one);
  }
  return bounds;
}

// Row operations of the blur, four floats at a time where the processor has SSE2: each lane does
// what the plain loop does to its float, so the results are the same to the bit.
enum class RowStep { add, subtract, scale };
void stepShadowRow(RowStep step, float* __restrict out, const float* __restrict in, float scale, int count) {
  int x = 0;
#if defined(__SSE2__)
  const __m128 factor = _mm_set1_ps(scale);
  for (; x + 4 <= count; x += 4) {
    const __m128 value = _mm_loadu_ps(in + x);
    switch (step) {
      case RowStep::add: _mm_storeu_ps(out + x, _mm_add_ps(_mm_loadu_ps(out + x), value)); break;
      case RowStep::subtract: _mm_storeu_ps(out + x, _mm_sub_ps(_mm_loadu_ps(out + x), value)); break;
      case RowStep::scale: _mm_storeu_ps(out + x, _mm_mul_ps(value, factor)); break;
    }
  }
#endif
  for (; x < count; ++x) {
    switch (step) {
      case RowStep::add: out[x] += in[x]; break;
      case RowStep::subtract: out[x] -= in[x]; break;
      case RowStep::scale: out[x] = in[x] * scale; break;
    }
  }
}

// One box-blur pass of `radius` down every column of `values` (width × height, row after row),
// edges treated as transparent. Each column keeps a running sum of its own, added to and taken
// from in the order a pass along one row would, so the result is the same to the bit; the columns
// are summed side by side, a row of them at once, where a pass along a row waits on each sum.
void boxBlurShadowColumns(std::vector<float>& values, std::vector<float>& scratch, std::vector<float>& sums, int width,
                          int height, int radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  sums.assign(static_cast<std::size_t>(width), 0.0f);
  const auto row = [width](std::vector<float>& plane, int y) { return plane.data() + static_cast<std::ptrdiff_t>(y) * width; };
  for (int y = 0; y <= std::min(radius, height - 1); ++y) stepShadowRow(RowStep::add, sums.data(), row(values, y), 0, width);
  for (int y = 0; y < height; ++y) {
    stepShadowRow(RowStep::scale, row(scratch, y), sums.data(), scale, width);
    if (y + radius + 1 < height) stepShadowRow(RowStep::add, sums.data(), row(values, y + radius + 1), 0, width);
    if (y - radius >= 0) stepShadowRow(RowStep::subtract, sums.data(), row(values, y - radius), 0, width);
  }
  values.swap(scratch);
}

void transposeShadowPlane(const std::vector<float>& values, std::vector<float>& out, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out[static_cast<std::size_t>(x) * height + y] = values[static_cast<std::size_t>(y) * width + x];
}

}  // namespace

QRectF operationsBounds(std::span<const vellox::RenderOperation> operations, const QTransform& transform) {
  return boundsOf(operations, transform, BoundsReach::offscreen, nullptr);
}

QRectF operationBounds(const vellox::RenderOperation& operation, const QTransform& transform) {
  return offscreenOperationBounds(operation, transform, BoundsReach::offscreen, nullptr);
}

namespace {

// Whether the ink of `operation`, cut to `heldClip` when given, is nothing or inside `within`. A
// group is inside when each of its operations is (its ink is theirs), a clip's content is asked
// with the clip held, and a clip whose own rectangle lies inside answers without its content
// being measured (a caption's clip inside its element's, measured once instead of at every
// level).
bool inkWithin(const vellox::RenderOperation& operation, const QTransform& transform, const TextInkMeasure* measureText,
               const QRectF& within, const std::optional<QRectF>& heldClip) {
  using Operation = vellox::RenderOperation;
  const auto eachWithin = [&](std::span<const vellox::RenderOperation> operations, const QTransform& inner,
                              const std::optional<QRectF>& held) {
    return std::ranges::all_of(operations, [&](const vellox::RenderOperation& one) {
      return inkWithin(one, inner, measureText, within, held);
    });
  };
  // Through a translation by nothing, a scale of one and an empty layer without a transformation
  // of their own.
  if (const Operation::Operations* through = unchangedOperations(operation)) return eachWithin(*through, transform, heldClip);
  if (const auto* clip = operation.getIf<Operation::Clip>()) {
    QRectF mask = offscreenMaskBounds(clip->mask, transform);
    if (heldClip) mask = mask.intersected(*heldClip);
    if (mask.isEmpty() || within.contains(mask)) return true;
    return eachWithin(clip->operations, transform, mask);
  }
  if (const auto* translate = operation.getIf<Operation::Translate>())
    return eachWithin(translate->operations,
                      QTransform::fromTranslate(translate->delta.dx, translate->delta.dy) * transform, heldClip);
  if (const auto* scale = operation.getIf<Operation::Scale>())
    return eachWithin(scale->operations, QTransform::fromScale(scale->factor, scale->factor) * transform, heldClip);
  if (const auto* layer = operation.getIf<Operation::Layer>()) return eachWithin(layer->operations, transform, heldClip);
  if (const auto* alpha = operation.getIf<Operation::Alpha>()) return eachWithin(alpha->operations, transform, heldClip);
  if (operation.getIf<Operation::Shadow>() != nullptr) {
    // A shadow mostly reaches past the clip of what casts it, which its shapes tell without the
    // texts among them being measured: the ink without the texts' lies inside the ink with them.
    static const TextInkMeasure withoutTexts = [](const Operation::Text&, const QTransform&) -> std::optional<QRectF> {
      return QRectF();
    };
    QRectF shapes = offscreenOperationBounds(operation, transform, BoundsReach::ink, &withoutTexts);
    if (heldClip && !shapes.isEmpty()) shapes = shapes.intersected(*heldClip);
    if (!shapes.isEmpty() && !within.contains(shapes)) return false;
  }
  QRectF one = offscreenOperationBounds(operation, transform, BoundsReach::ink, measureText);
  if (heldClip && !one.isEmpty()) one = one.intersected(*heldClip);
  return one.isEmpty() || within.contains(one);
}

}  // namespace

bool operationsInkWithin(std::span<const vellox::RenderOperation> operations, const QTransform& transform,
                         const TextInkMeasure* measureText, const QRectF& within, const std::optional<QRectF>& heldClip) {
  return std::ranges::all_of(operations, [&](const vellox::RenderOperation& operation) {
    return inkWithin(operation, transform, measureText, within, heldClip);
  });
}

QImage shadowImage(const QImage& layer, const QColor& color, qreal sigmaPixels) {
  const int width = layer.width();
  const int height = layer.height();
  QImage shadow(width, height, QImage::Format_ARGB32_Premultiplied);
  shadow.setDevicePixelRatio(layer.devicePixelRatio());
  if (width == 0 || height == 0) return shadow;
  std::vector<float> alpha(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
    for (int x = 0; x < width; ++x) alpha[static_cast<std::size_t>(y) * width + x] = static_cast<float>(qAlpha(line[x]));
  }
  if (sigmaPixels > 0.25) {
    // Three box passes of width w approach the Gaussian: 3 (w² - 1) / 12 = σ².
    int radius = std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigmaPixels * sigmaPixels + 1) - 1) / 2)));
    // Three passes along the rows (as columns of the transposed plane), then three down the
    // columns.
    std::vector<float> scratch(alpha.size());
    std::vector<float> sums;
    transposeShadowPlane(alpha, scratch, width, height);
    alpha.swap(scratch);
    for (int pass = 0; pass < 3; ++pass) boxBlurShadowColumns(alpha, scratch, sums, height, width, radius);
    transposeShadowPlane(alpha, scratch, height, width);
    alpha.swap(scratch);
    for (int pass = 0; pass < 3; ++pass) boxBlurShadowColumns(alpha, scratch, sums, width, height, radius);
  }
  const QColor rgb = color.toRgb();
  const float red = static_cast<float>(rgb.redF());
  const float green = static_cast<float>(rgb.greenF());
  const float blue = static_cast<float>(rgb.blueF());
  const float opacity = static_cast<float>(rgb.alphaF());
  // Each channel is rounded half away from zero as std::lround does for the values here (none
  // negative), without a call per channel: a float and a half add up exactly in a double.
#if defined(__SSE2__)
  // The same products and roundings, a pixel's four channels at once: blue, green, red and alpha
  // in the order of a pixel's bytes.
  const __m128 channels = _mm_setr_ps(blue, green, red, 1.0f);
  const __m128d half = _mm_set1_pd(0.5);
  const auto pixel = [&](float a) {
    const __m128 products = _mm_mul_ps(channels, _mm_set1_ps(a));
    const __m128i low = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(products), half));
    const __m128i high = _mm_cvttpd_epi32(_mm_add_pd(_mm_cvtps_pd(_mm_movehl_ps(products, products)), half));
    const __m128i words = _mm_packs_epi32(_mm_unpacklo_epi64(low, high), _mm_setzero_si128());
    return static_cast<QRgb>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
  };
#else
  const auto rounded = [](float value) { return static_cast<int>(static_cast<double>(value) + 0.5); };
  const auto pixel = [&](float a) { return qRgba(rounded(red * a), rounded(green * a), rounded(blue * a), rounded(a)); };
#endif
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < width; ++x)
      line[x] = pixel(std::clamp(alpha[static_cast<std::size_t>(y) * width + x] * opacity, 0.0f, 255.0f));
  }
  return shadow;
}

}  // namespace vellox_qt::offscreen
