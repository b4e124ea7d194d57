#include "OffscreenDrawing.h"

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

QRectF boundsOf(const std::vector<vellox::RenderOperation>& operations, const QTransform& transform, BoundsReach reach,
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

QRectF boundsOf(const std::vector<vellox::RenderOperation>& operations, const QTransform& transform, BoundsReach reach,
                const TextInkMeasure* measureText) {
  QRectF bounds;
  for (const vellox::RenderOperation& operation : operations) {
    QRectF one = offscreenOperationBounds(operation, transform, reach, measureText);
    if (!one.isEmpty()) bounds = bounds.isEmpty() ? one : bounds.united(one);
  }
  return bounds;
}

// One horizontal box-blur pass of `radius` over every row of `values` (width × height),
// edges treated as transparent.
void boxBlurShadowRows(std::vector<float>& values, std::vector<float>& scratch, int width, int height, int radius) {
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  for (int y = 0; y < height; ++y) {
    const float* row = values.data() + static_cast<std::ptrdiff_t>(y) * width;
    float* out = scratch.data() + static_cast<std::ptrdiff_t>(y) * width;
    float sum = 0;
    for (int x = 0; x <= std::min(radius, width - 1); ++x) sum += row[x];
    for (int x = 0; x < width; ++x) {
      out[x] = sum * scale;
      int entering = x + radius + 1;
      int leaving = x - radius;
      if (entering < width) sum += row[entering];
      if (leaving >= 0) sum -= row[leaving];
    }
  }
  values.swap(scratch);
}

void transposeShadowPlane(const std::vector<float>& values, std::vector<float>& out, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      out[static_cast<std::size_t>(x) * height + y] = values[static_cast<std::size_t>(y) * width + x];
}

}  // namespace

QRectF operationsBounds(const std::vector<vellox::RenderOperation>& operations, const QTransform& transform) {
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
  const auto eachWithin = [&](const std::vector<vellox::RenderOperation>& operations, const QTransform& inner,
                              const std::optional<QRectF>& held) {
    return std::ranges::all_of(operations, [&](const vellox::RenderOperation& one) {
      return inkWithin(one, inner, measureText, within, held);
    });
  };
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

bool operationsInkWithin(const std::vector<vellox::RenderOperation>& operations, const QTransform& transform,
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
    std::vector<float> scratch(alpha.size());
    for (int pass = 0; pass < 3; ++pass) boxBlurShadowRows(alpha, scratch, width, height, radius);
    transposeShadowPlane(alpha, scratch, width, height);
    alpha.swap(scratch);
    for (int pass = 0; pass < 3; ++pass) boxBlurShadowRows(alpha, scratch, height, width, radius);
    transposeShadowPlane(alpha, scratch, height, width);
    alpha.swap(scratch);
  }
  const QColor rgb = color.toRgb();
  const float red = static_cast<float>(rgb.redF());
  const float green = static_cast<float>(rgb.greenF());
  const float blue = static_cast<float>(rgb.blueF());
  const float opacity = static_cast<float>(rgb.alphaF());
  // Rounds half away from zero as std::lround does for the values here (none negative), without
  // a call per channel: a float and a half add up exactly in a double.
  const auto rounded = [](float value) { return static_cast<int>(static_cast<double>(value) + 0.5); };
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
    for (int x = 0; x < width; ++x) {
      float a = std::clamp(alpha[static_cast<std::size_t>(y) * width + x] * opacity, 0.0f, 255.0f);
      line[x] = qRgba(rounded(red * a), rounded(green * a), rounded(blue * a), rounded(a));
    }
  }
  return shadow;
}

}  // namespace vellox_qt::offscreen
