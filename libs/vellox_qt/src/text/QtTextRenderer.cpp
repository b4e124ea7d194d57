#include "vellox_qt/text/QtTextRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/Hasher.h"
#include "toolwerk/RawMutex.h"

namespace vellox_qt {

QtTextRenderUnitCacheKey::QtTextRenderUnitCacheKey(vellox::Text text, vellox::TextContainer container)
    : text(std::move(text)), container(std::move(container)), precomputedHashValue(hashOf(this->text, this->container)) {}

std::size_t QtTextRenderUnitCacheKey::hashOf(const vellox::Text& text, const vellox::TextContainer& container) {
  return toolwerk::Hasher().combine(text).combine(container).finalize();
}

std::string QtTextRenderUnitCacheKey::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addBodyComponent("text", text.string())
      .addBodyComponent("size", container.size())
      .build();
}

namespace {

// Fractions of a device pixel closer than this share an image: far below what antialiasing shows.
constexpr qreal rasterImageFractionSteps = 64;
// Room around the drawn bounds for antialiasing and hinting, in device pixels.
constexpr int rasterImagePadding = 2;
constexpr std::size_t maximumRasterImagesPerUnit = 2;

std::size_t rasterImageBytes(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

// Images stand for the glyphs only where compositing them gives the same pixels: a raster
// device, plain source-over at full opacity, and a device transform that only scales.
bool paintsFromRasterImages(const QPainter& painter) {
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0) return false;
  const QTransform& device = painter.deviceTransform();
  return device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0;
}

// Premultiplied source-over with the raster engine's own rounding (x * a / 255 as
// (t + t / 256 + 128) / 256 on each channel), so a coverage image composited here gives the
// very pixels that its coloured image drawn by the engine gives.
inline quint32 textImageByteMul(quint32 pixel, quint32 alpha) {
  quint32 redBlue = (pixel & 0xff00ff) * alpha;
  redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  quint32 alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
  alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return alphaGreen | redBlue;
}

inline quint32 textImageSourceOver(quint32 source, quint32 destination) {
  const quint32 sourceAlpha = source >> 24;
  if (sourceAlpha == 255) return source;
  return source + textImageByteMul(destination, 255 - sourceAlpha);
}

#if defined(__SSE2__)
// The same on four pixels; `alpha` holds each pixel's factor in both of its 16-bit halves.
inline __m128i textImageByteMulSse2(__m128i pixels, __m128i alpha) {
  const __m128i lowBytes = _mm_set1_epi32(0x00ff00ff);
  const __m128i half = _mm_set1_epi16(0x80);
  __m128i redBlue = _mm_mullo_epi16(_mm_and_si128(pixels, lowBytes), alpha);
  __m128i alphaGreen = _mm_mullo_epi16(_mm_srli_epi16(pixels, 8), alpha);
  redBlue = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(redBlue, _mm_srli_epi16(redBlue, 8)), half), 8);
  alphaGreen = _mm_add_epi16(_mm_add_epi16(alphaGreen, _mm_srli_epi16(alphaGreen, 8)), half);
  return _mm_or_si128(_mm_andnot_si128(lowBytes, alphaGreen), redBlue);
}
#endif

#if defined(__GNUC__) && defined(__x86_64__)
#define VELLOX_QT_TEXT_IMAGE_AVX2 1
// Eight pixels at a time where the processor has the instructions, picked when the program runs.
__attribute__((target("avx2"))) inline __m256i textImageByteMulAvx2(__m256i pixels, __m256i alpha) {
  const __m256i lowBytes = _mm256_set1_epi32(0x00ff00ff);
  const __m256i half = _mm256_set1_epi16(0x80);
  __m256i redBlue = _mm256_mullo_epi16(_mm256_and_si256(pixels, lowBytes), alpha);
  __m256i alphaGreen = _mm256_mullo_epi16(_mm256_srli_epi16(pixels, 8), alpha);
  redBlue = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(redBlue, _mm256_srli_epi16(redBlue, 8)), half), 8);
  alphaGreen = _mm256_add_epi16(_mm256_add_epi16(alphaGreen, _mm256_srli_epi16(alphaGreen, 8)), half);
  return _mm256_or_si256(_mm256_andnot_si256(lowBytes, alphaGreen), redBlue);
}

__attribute__((target("avx2"))) int compositeCoverageRowAvx2(quint32* destination, const uchar* coverage, int count,
                                                             quint32 color) {
  const __m256i colors = _mm256_set1_epi32(static_cast<int>(color));
  const __m256i opaqueAlpha = _mm256_set1_epi16(0xff);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    std::uint64_t values;
    std::memcpy(&values, coverage + x, sizeof values);
    if (values == 0) continue;
    __m256i alpha = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(static_cast<long long>(values)));
    alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i source = textImageByteMulAvx2(colors, alpha);
    __m256i sourceAlpha = _mm256_srli_epi32(source, 24);
    sourceAlpha = _mm256_or_si256(sourceAlpha, _mm256_slli_epi32(sourceAlpha, 16));
    auto* target = reinterpret_cast<__m256i*>(destination + x);
    const __m256i below = _mm256_loadu_si256(target);
    _mm256_storeu_si256(target, _mm256_add_epi8(source, textImageByteMulAvx2(below, _mm256_xor_si256(sourceAlpha, opaqueAlpha))));
  }
  return x;
}

bool textImagesUseAvx2() {
  static const bool supported = __builtin_cpu_supports("avx2");
  return supported;
}
#endif

// Composites `count` coverage values in `color` (premultiplied) over `destination`.
void compositeCoverageRow(quint32* destination, const uchar* coverage, int count, quint32 color, bool avx2) {
  int x = 0;
#if defined(VELLOX_QT_TEXT_IMAGE_AVX2)
  if (avx2) x = compositeCoverageRowAvx2(destination, coverage, count, color);
#else
  (void)avx2;
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
  const __m128i opaqueAlpha = _mm_set1_epi16(0xff);
  for (; x + 4 <= count; x += 4) {
    std::uint32_t values;
    std::memcpy(&values, coverage + x, sizeof values);
    if (values == 0) continue;
    const __m128i words = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(values)), zero);
    const __m128i alpha = _mm_unpacklo_epi16(words, words);
    const __m128i source = textImageByteMulSse2(colors, alpha);
    __m128i sourceAlpha = _mm_srli_epi32(source, 24);
    sourceAlpha = _mm_or_si128(sourceAlpha, _mm_slli_epi32(sourceAlpha, 16));
    auto* target = reinterpret_cast<__m128i*>(destination + x);
    const __m128i below = _mm_loadu_si128(target);
    _mm_storeu_si128(target, _mm_add_epi8(source, textImageByteMulSse2(below, _mm_xor_si128(sourceAlpha, opaqueAlpha))));
  }
#endif
  for (; x < count; ++x) {
    if (coverage[x] != 0)
      destination[x] = textImageSourceOver(textImageByteMul(color, coverage[x]), destination[x]);
  }
}

inline void prefetchForWriting(const uchar* address) {
#if defined(__GNUC__)
  __builtin_prefetch(address, 1, 3);
#else
  (void)address;
#endif
}

#if defined(VELLOX_QT_TEXT_IMAGE_AVX2)
__attribute__((target("avx2"))) bool coverageOfColorAvx2(const quint32* pixels, uchar* values, int width,
                                                         quint32 color, int& done) {
  const __m256i colors = _mm256_set1_epi32(static_cast<int>(color));
  const __m256i gatherAlphas = _mm256_setr_epi8(3, 7, 11, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                                3, 7, 11, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m256i found = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + x));
    if (_mm256_testz_si256(found, found)) {
      std::memset(values + x, 0, 8);
      continue;
    }
    const __m256i alpha = _mm256_srli_epi32(found, 24);
    const __m256i expected = textImageByteMulAvx2(colors, _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16)));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(found, expected)) != -1) return false;
    const __m256i gathered = _mm256_shuffle_epi8(found, gatherAlphas);
    const auto low = static_cast<std::uint32_t>(_mm256_extract_epi32(gathered, 0));
    const auto high = static_cast<std::uint32_t>(_mm256_extract_epi32(gathered, 4));
    std::memcpy(values + x, &low, sizeof low);
    std::memcpy(values + x + 4, &high, sizeof high);
  }
  done = x;
  return true;
}
#endif

// Each pixel's alpha into `values`; false when a pixel is not `color` at its alpha.
bool coverageOfColor(const quint32* pixels, uchar* values, int width, quint32 color) {
  int x = 0;
#if defined(VELLOX_QT_TEXT_IMAGE_AVX2)
  if (textImagesUseAvx2() && !coverageOfColorAvx2(pixels, values, width, color, x)) return false;
#endif
#if defined(__SSE2__)
  const __m128i colors = _mm_set1_epi32(static_cast<int>(color));
  const __m128i zero = _mm_setzero_si128();
  for (; x + 4 <= width; x += 4) {
    const __m128i found = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + x));
    const __m128i alpha = _mm_srli_epi32(found, 24);
    const __m128i expected = textImageByteMulSse2(colors, _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(found, expected)) != 0xffff) return false;
    const auto packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(alpha, zero), zero)));
    std::memcpy(values + x, &packed, sizeof packed);
  }
#endif
  for (; x < width; ++x) {
    const quint32 alpha = pixels[x] >> 24;
    if (pixels[x] != textImageByteMul(color, alpha)) return false;
    values[x] = static_cast<uchar>(alpha);
  }
  return true;
}

// The image a painter's engine paints into, when it is one this renderer may write itself:
// premultiplied or opaque 32-bit pixels, and no clip but the device's own (a painter's clip may
// be any path, which only the engine knows how to apply).
QImage* directlyWrittenImage(QPainter& painter) {
  if (painter.hasClipping()) return nullptr;
  QPaintDevice* device = painter.paintEngine()->paintDevice();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_RGB32) return nullptr;
  return image;
}

// The coverage image in its colour, for painters that get it through the engine.
QImage colouredCoverageImage(const QImage& coverage, QRgb color) {
  QImage coloured(coverage.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < coverage.height(); ++y) {
    const uchar* values = coverage.constScanLine(y);
    auto* pixels = reinterpret_cast<quint32*>(coloured.scanLine(y));
    for (int x = 0; x < coverage.width(); ++x) pixels[x] = textImageByteMul(color, values[x]);
  }
  return coloured;
}

}  // namespace

bool QtTextImageBudget::reserve(std::size_t bytes) {
  std::size_t used = used_.load();
  do {
    if (bytes > capacity_ || used > capacity_ - bytes) return false;
  } while (!used_.compare_exchange_weak(used, used + bytes));
  return true;
}

QtTextRenderUnit::~QtTextRenderUnit() {
  if (!imageBudget_) return;
  for (const RasterImage& image : rasterImages_) imageBudget_->release(rasterImageBytes(image.image));
}

void QtTextRenderUnit::draw(QPainter& painter, const QPointF& origin) {
  std::optional<RasterPlacement> placement;
  if (imageBudget_ && paintsFromRasterImages(painter)) {
    const QTransform& device = painter.deviceTransform();
    const QPointF deviceOrigin = device.map(origin);
    qreal wholeX = std::floor(deviceOrigin.x());
    qreal wholeY = std::floor(deviceOrigin.y());
    qreal fractionX = std::round((deviceOrigin.x() - wholeX) * rasterImageFractionSteps) / rasterImageFractionSteps;
    qreal fractionY = std::round((deviceOrigin.y() - wholeY) * rasterImageFractionSteps) / rasterImageFractionSteps;
    if (fractionX >= 1) {
      wholeX += 1;
      fractionX = 0;
    }
    if (fractionY >= 1) {
      wholeY += 1;
      fractionY = 0;
    }
    placement = RasterPlacement{device.m11(), device.m22(), QPointF(fractionX, fractionY),
                                static_cast<int>(painter.renderHints()),
                                QPoint(static_cast<int>(wholeX), static_cast<int>(wholeY))};
    // A redrawn caption needs neither its layout nor the stack's lock.
    if (toolwerk::sync(rasterImagesMutex_, [&] { return drawKeptRasterImage(painter, *placement); })) return;
  }
  ensureStack();
  stack_->withComponents([&](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) {
    if (!placement || !drawThroughNewRasterImage(painter, *placement, engine)) engine.draw(painter, origin);
  });
}

void QtTextRenderUnit::ensureStack() {
  if (!stack_) stack_ = std::make_unique<SafeTextLayoutStack>(TextLayoutComponents::make(text_, container_, false, true));
}

QRectF QtTextRenderUnit::drawnBounds() {
  ensureStack();
  return stack_->withComponents(
      [](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) { return engine.drawnBounds(); });
}

bool QtTextRenderUnit::drawKeptRasterImage(QPainter& painter, const RasterPlacement& placement) {
  for (auto image = rasterImages_.begin(); image != rasterImages_.end(); ++image) {
    if (!image->drawing.sameDrawing(placement)) continue;
    if (image + 1 != rasterImages_.end()) std::rotate(image, image + 1, rasterImages_.end());
    drawRasterImage(painter, rasterImages_.back(), placement.wholePixel);
    return true;
  }
  return false;
}

void QtTextRenderUnit::drawRasterImage(QPainter& painter, const RasterImage& image, const QPoint& wholePixel) {
  if (image.image.isNull()) return;
  const QPoint topLeft = wholePixel + image.offset;
  if (image.isCoverage()) {
    if (QImage* target = directlyWrittenImage(painter)) {
      compositeCoverageImage(*target, painter.paintEngine()->systemClip(), image, topLeft);
      return;
    }
  }
  // Back to device pixels, so the image is blitted pixel for pixel: the new world transform
  // times the rest of the painter's chain is a whole-pixel translation.
  // The transform alone changes, so it alone is put back (a save would copy the whole state).
  const QTransform world = painter.worldTransform();
  painter.setWorldTransform(QTransform::fromTranslate(topLeft.x(), topLeft.y()) * painter.deviceTransform().inverted() *
                            world);
  painter.drawImage(QPointF(0, 0), image.isCoverage() ? colouredCoverageImage(image.image, image.coverageColor)
                                                      : image.image);
  painter.setWorldTransform(world);
}

void QtTextRenderUnit::compositeCoverageImage(QImage& target, const QRegion& systemClip, const RasterImage& image,
                                              const QPoint& topLeft) {
  const QRect placed(topLeft, image.image.size());
#if defined(VELLOX_QT_TEXT_IMAGE_AVX2)
  const bool avx2 = textImagesUseAvx2();
#else
  const bool avx2 = false;
#endif
  auto compositeInside = [&](const QRect& area) {
    const QRect inside = placed.intersected(area);
    if (inside.isEmpty()) return;
    // The engine already holds the image's pixels unshared; bits() might copy them away from it.
    uchar* bits = const_cast<uchar*>(target.constBits());
    const qsizetype bytesPerLine = target.bytesPerLine();
    const uchar* coverage = image.image.constBits();
    const qsizetype coverageBytesPerLine = image.image.bytesPerLine();
    // Each row lies a whole scan line from the last, so no hardware prefetcher guesses it and
    // every row would wait for memory in turn: ask for all of them first.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      const InkSpan span = image.inkSpans[static_cast<std::size_t>(y - topLeft.y())];
      const int begin = std::max(topLeft.x() + span.begin, inside.left());
      const int end = std::min(topLeft.x() + span.end, inside.right() + 1);
      if (begin >= end) continue;
      const uchar* row = bits + y * bytesPerLine;
      for (int x = begin; x < end; x += 16) prefetchForWriting(row + x * 4);
      prefetchForWriting(row + (end - 1) * 4);
    }
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      const int row = y - topLeft.y();
      const InkSpan span = image.inkSpans[static_cast<std::size_t>(row)];
      const int begin = std::max(topLeft.x() + span.begin, inside.left());
      const int end = std::min(topLeft.x() + span.end, inside.right() + 1);
      if (begin >= end) continue;
      compositeCoverageRow(reinterpret_cast<quint32*>(bits + y * bytesPerLine) + begin,
                           coverage + row * coverageBytesPerLine + (begin - topLeft.x()), end - begin,
                           image.coverageColor, avx2);
    }
  };
  const QRect targetRect = target.rect();
  if (systemClip.isEmpty()) {
    compositeInside(targetRect);
  } else {
    for (const QRect& area : systemClip) compositeInside(area.intersected(targetRect));
  }
}

bool QtTextRenderUnit::drawThroughNewRasterImage(QPainter& painter, const RasterPlacement& placement,
                                                 TextLayoutEngine& engine) {
  return toolwerk::sync(rasterImagesMutex_, [&] {
    // Another thread may have painted it since.
    if (drawKeptRasterImage(painter, placement)) return true;
    // A unit that has images already waits for a second draw at a new scale or fraction before
    // painting another: while the user zooms, every frame has a scale of its own.
    if (!rasterImages_.empty() && !(pendingRasterPlacement_ && pendingRasterPlacement_->sameDrawing(placement))) {
      pendingRasterPlacement_ = placement;
      return false;
    }
    pendingRasterPlacement_.reset();
    std::optional<RasterImage> made = paintRasterImage(painter, placement, engine);
    if (!made) return false;
    keepRasterImage(std::move(*made));
    drawRasterImage(painter, rasterImages_.back(), placement.wholePixel);
    return true;
  });
}

std::optional<QtTextRenderUnit::RasterImage> QtTextRenderUnit::paintRasterImage(QPainter& painter,
                                                                               const RasterPlacement& placement,
                                                                               TextLayoutEngine& engine) {
  RasterImage made{placement, QImage(), QPoint(), 0, {}};
  const QRectF bounds = engine.drawnBounds();
  if (bounds.isEmpty()) return made;
  const qreal scaleX = placement.scaleX;
  const qreal scaleY = placement.scaleY;
  const QPointF fraction = placement.fraction;
  const QRect pixels = QRectF(fraction.x() + bounds.left() * scaleX, fraction.y() + bounds.top() * scaleY,
                              bounds.width() * scaleX, bounds.height() * scaleY)
                           .toAlignedRect()
                           .adjusted(-rasterImagePadding, -rasterImagePadding, rasterImagePadding, rasterImagePadding);
  // Spans are kept in 16 bits.
  if (pixels.width() > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  const std::size_t bytes = static_cast<std::size_t>(pixels.width()) * static_cast<std::size_t>(pixels.height()) * 4;
  if (!imageBudget_->reserve(bytes)) return std::nullopt;
  made.image = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
  if (made.image.isNull() || rasterImageBytes(made.image) != bytes) {
    imageBudget_->release(bytes);
    return std::nullopt;
  }
  made.image.fill(Qt::transparent);
  made.offset = pixels.topLeft();
  {
    QPainter imagePainter(&made.image);
    imagePainter.setRenderHints(painter.renderHints());
    imagePainter.setTransform(QTransform(scaleX, 0, 0, scaleY, fraction.x() - pixels.left(), fraction.y() - pixels.top()));
    engine.draw(imagePainter, QPointF(0, 0));
  }
  ++rasterImageCount_;
  keepAsCoverageWhereExact(made, bytes);
  return made;
}

void QtTextRenderUnit::keepAsCoverageWhereExact(RasterImage& made, std::size_t bytes) {
  // The colour is that of an opaque pixel; the image is its coverage only if every pixel is
  // exactly that colour at the pixel's alpha (one colour, nothing translucent of another).
  const QImage& coloured = made.image;
  const int width = coloured.width();
  const int height = coloured.height();
  std::optional<quint32> color;
  for (int y = 0; y < height && !color; ++y) {
    const auto* pixels = reinterpret_cast<const quint32*>(coloured.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if ((pixels[x] >> 24) == 255) {
        color = pixels[x];
        break;
      }
    }
  }
  if (!color) return;
  QImage coverage(coloured.size(), QImage::Format_Alpha8);
  if (coverage.isNull()) return;
  std::vector<InkSpan> spans(static_cast<std::size_t>(height), InkSpan{0, 0});
  uchar* coverageBits = coverage.bits();
  const qsizetype coverageBytesPerLine = coverage.bytesPerLine();
  for (int y = 0; y < height; ++y) {
    uchar* values = coverageBits + y * coverageBytesPerLine;
    if (!coverageOfColor(reinterpret_cast<const quint32*>(coloured.constScanLine(y)), values, width, *color)) return;
    int first = 0;
    while (first < width && values[first] == 0) ++first;
    if (first == width) continue;
    int end = width;
    while (values[end - 1] == 0) --end;
    spans[static_cast<std::size_t>(y)] = InkSpan{static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
  }
  const std::size_t coverageBytes = rasterImageBytes(coverage);
  if (coverageBytes > bytes) return;
  imageBudget_->release(bytes - coverageBytes);
  made.image = std::move(coverage);
  made.coverageColor = *color;
  made.inkSpans = std::move(spans);
}

void QtTextRenderUnit::keepRasterImage(RasterImage image) {
  if (rasterImages_.size() == maximumRasterImagesPerUnit) {
    imageBudget_->release(rasterImageBytes(rasterImages_.front().image));
    rasterImages_.erase(rasterImages_.begin());
  }
  rasterImages_.push_back(std::move(image));
}

std::uint64_t QtTextRenderUnit::layoutCount() {
  if (!stack_) return 0;
  return stack_->withComponents(
      [](QtTextStorage&, TextLayoutEngine& engine, QtTextContainer&) { return engine.layoutCount(); });
}

bool QtTextRenderer::leavesNothingVisible(const vellox::TextStyle& style, const QTransform& deviceTransform,
                                          const QPainter& painter) {
  if (style.backgroundColor) return false;
  const QPaintEngine* engine = painter.paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return false;
  // The longest a unit of the text's coordinates gets on the device, whichever way it points.
  const qreal scale = std::max(std::hypot(deviceTransform.m11(), deviceTransform.m12()),
                               std::hypot(deviceTransform.m21(), deviceTransform.m22()));
  return static_cast<qreal>(style.font.size()) * scale < smallestVisibleEm;
}

std::shared_ptr<QtTextRenderUnit> QtTextRenderer::renderUnit(const vellox::Text& text,
                                                            const vellox::TextContainer& container) {
  // Redrawn captions are found without copying their text into a key.
  const QtTextRenderUnitCacheKeyView lookup(text, container);
  if (auto cached = cachedRenderUnits_.get(lookup)) return *cached;
  auto unit = std::make_shared<QtTextRenderUnit>(text, container, imageBudget_);
  cachedRenderUnits_.put(QtTextRenderUnitCacheKey(text, container), unit);
  return unit;
}

void QtTextRenderer::render(const vellox::Text& text, const vellox::Point& position,
                            const vellox::TextContainer& container, QPainter& painter) {
  vellox::TextContainer::Standardized standardized = container.standardized();
  std::shared_ptr<QtTextRenderUnit> unit = renderUnit(text, standardized.container);
  vellox::Point origin = position.translated(standardized.delta);
  unit->draw(painter, QPointF(origin.x, origin.y));
}

QRectF QtTextRenderer::drawnBounds(const vellox::Text& text, const vellox::Point& position,
                                   const vellox::TextContainer& container) {
  vellox::TextContainer::Standardized standardized = container.standardized();
  const QRectF bounds = renderUnit(text, standardized.container)->drawnBounds();
  const vellox::Point origin = position.translated(standardized.delta);
  return bounds.isEmpty() ? QRectF() : bounds.translated(origin.x, origin.y);
}

}  // namespace vellox_qt
