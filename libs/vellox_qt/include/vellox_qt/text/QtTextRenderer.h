#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRgb>
#include <QTransform>

#include "vellox/geometry/Point.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "basewerk/Mutex.h"
#include "vellox_qt/text/LruCache.h"
#include "vellox_qt/text/TextLayoutStack.h"

class QPainter;
class QRegion;

namespace vellox_qt {

// A text and the standardized container it is laid out in, with their hash computed once.
struct QtTextRenderUnitCacheKey {
  vellox::Text text;
  vellox::TextContainer container;
  std::size_t precomputedHashValue;

  QtTextRenderUnitCacheKey(vellox::Text text, vellox::TextContainer container);

  // (text=Word, size=...): the text's string, then the container's size.
  std::string debugDescription() const;

  static std::size_t hashOf(const vellox::Text& text, const vellox::TextContainer& container);

  // The hash takes no part.
  bool operator==(const QtTextRenderUnitCacheKey& other) const {
    return text == other.text && container == other.container;
  }
};

// A text and a container looked up without copying them into a key.
struct QtTextRenderUnitCacheKeyView {
  const vellox::Text& text;
  const vellox::TextContainer& container;
  std::size_t precomputedHashValue;

  QtTextRenderUnitCacheKeyView(const vellox::Text& text, const vellox::TextContainer& container)
      : text(text), container(container), precomputedHashValue(QtTextRenderUnitCacheKey::hashOf(text, container)) {}
};

struct QtTextRenderUnitCacheKeyHash {
  using is_transparent = void;
  std::size_t operator()(const QtTextRenderUnitCacheKey& key) const noexcept { return key.precomputedHashValue; }
  std::size_t operator()(const QtTextRenderUnitCacheKeyView& key) const noexcept { return key.precomputedHashValue; }
};

struct QtTextRenderUnitCacheKeyEqual {
  using is_transparent = void;
  bool operator()(const QtTextRenderUnitCacheKey& a, const QtTextRenderUnitCacheKey& b) const { return a == b; }
  bool operator()(const QtTextRenderUnitCacheKeyView& a, const QtTextRenderUnitCacheKey& b) const {
    return a.precomputedHashValue == b.precomputedHashValue && a.text == b.text && a.container == b.container;
  }
  bool operator()(const QtTextRenderUnitCacheKey& a, const QtTextRenderUnitCacheKeyView& b) const {
    return (*this)(b, a);
  }
};

// The bytes of raster images that the units of one renderer may keep between them. Shared
// with the units, which may outlive their renderer.
class QtTextImageBudget {
 public:
  explicit QtTextImageBudget(std::size_t capacity) : capacity_(capacity) {}

  // Reserves the bytes when they fit.
  bool reserve(std::size_t bytes);
  void release(std::size_t bytes) { used_.fetch_sub(bytes); }
  std::size_t usedBytes() const { return used_.load(); }

 private:
  std::size_t capacity_;
  std::atomic<std::size_t> used_{0};
};

// One text laid out once in one standardized container, drawn wherever asked. Raster
// painters are drawn from an image of the text kept for their scale and the origin's
// fraction of a pixel: glyph drawing costs far more than a blit, and the canvas redraws the
// same captions at the same scale frame after frame. The first image is painted on the first
// draw; another only when a new scale or fraction is asked for twice in a row. Every other
// painter (PDF) gets the glyphs themselves.
class QtTextRenderUnit {
 public:
  // Without a budget the unit keeps no images.
  QtTextRenderUnit(vellox::Text text, vellox::TextContainer container,
                   std::shared_ptr<QtTextImageBudget> imageBudget = nullptr)
      : text_(std::move(text)), container_(std::move(container)), imageBudget_(std::move(imageBudget)) {}
  ~QtTextRenderUnit();
  QtTextRenderUnit(const QtTextRenderUnit&) = delete;
  QtTextRenderUnit& operator=(const QtTextRenderUnit&) = delete;

  const vellox::Text& text() const { return text_; }
  const vellox::TextContainer& container() const { return container_; }

  // The container's top-left corner at `origin`. The stack is made (and the text laid out)
  // on the first draw.
  void draw(QPainter& painter, const QPointF& origin);
  // What draw paints with the origin at (0, 0), laying the text out when it is not yet.
  QRectF drawnBounds();

  // How many times this unit has laid its text out (a test hook): 0 before the first draw,
  // then 1.
  std::uint64_t layoutCount();
  // How many raster images of its text this unit has painted (a test hook).
  std::uint64_t rasterImageCount() const { return rasterImageCount_; }

 private:
  // Where a raster painter puts the origin: its device scale, the origin's fraction of a
  // device pixel (in 1/64) and the hints the glyphs are drawn with (what an image's pixels
  // depend on), and the origin's whole device pixel (what they don't).
  struct RasterPlacement {
    qreal scaleX;
    qreal scaleY;
    QPointF fraction;
    int renderHints;
    QPoint wholePixel;

    bool sameDrawing(const RasterPlacement& other) const {
      return scaleX == other.scaleX && scaleY == other.scaleY && fraction == other.fraction &&
             renderHints == other.renderHints;
    }
  };

  // A row's covered pixels in a coverage image: [begin, end).
  struct InkSpan {
    std::uint16_t begin;
    std::uint16_t end;
  };

  struct RasterImage {
    RasterPlacement drawing;
    // Null when nothing is drawn; its top-left pixel lies `offset` device pixels from the
    // origin's whole pixel. Text of one opaque colour is kept as its coverage alone
    // (`Format_Alpha8`, a quarter of the bytes) with that colour and each row's covered span;
    // anything else as premultiplied ARGB.
    QImage image;
    QPoint offset;
    QRgb coverageColor = 0;
    std::vector<InkSpan> inkSpans;

    bool isCoverage() const { return image.format() == QImage::Format_Alpha8; }
  };

  // Makes the layout stack on first use.
  void ensureStack();
  // Draws the image kept for this placement, if there is one. Under the images' lock.
  bool drawKeptRasterImage(QPainter& painter, const RasterPlacement& placement);
  // False when the image would not fit the budget, or the unit waits for a second ask.
  bool drawThroughNewRasterImage(QPainter& painter, const RasterPlacement& placement, TextLayoutEngine& engine);
  std::optional<RasterImage> paintRasterImage(QPainter& painter, const RasterPlacement& placement,
                                              TextLayoutEngine& engine);
  // Swaps a freshly painted image for its coverage when that composites to the same pixels.
  void keepAsCoverageWhereExact(RasterImage& made, std::size_t bytes);
  void keepRasterImage(RasterImage image);
  static void drawRasterImage(QPainter& painter, const RasterImage& image, const QPoint& wholePixel);
  // Writes a coverage image into the engine's own pixels, within the device's clip.
  static void compositeCoverageImage(QImage& target, const QRegion& systemClip, const RasterImage& image,
                                     const QPoint& topLeft);

  vellox::Text text_;
  vellox::TextContainer container_;
  std::unique_ptr<SafeTextLayoutStack> stack_;
  std::shared_ptr<QtTextImageBudget> imageBudget_;
  // Guards the images: a kept image is drawn without the stack's lock (or the stack at all).
  basewerk::Mutex rasterImagesMutex_;
  // The most recently painted last; at most two, so a text drawn at two fractions of a pixel
  // in every frame keeps both.
  std::vector<RasterImage> rasterImages_;
  // The placement last asked for that had no image while the unit had others.
  std::optional<RasterPlacement> pendingRasterPlacement_;
  std::uint64_t rasterImageCount_ = 0;
};

// Draws text render operations. The canvas draws the same captions over and over, so each
// distinct text and container keeps its laid-out unit in an LRU cache (500 units by
// default); the position is not part of the key. Used by one thread at a time.
class QtTextRenderer {
 public:
  static constexpr std::size_t defaultCapacity = 500;
  // What the units' raster images may take together; units past it draw their glyphs.
  static constexpr std::size_t defaultImageByteCapacity = 64 * 1024 * 1024;

  explicit QtTextRenderer(std::size_t capacity = defaultCapacity,
                          std::size_t imageByteCapacity = defaultImageByteCapacity)
      : cachedRenderUnits_(capacity), imageBudget_(std::make_shared<QtTextImageBudget>(imageByteCapacity)) {}

  // Lays the text out in the standardized container and draws it at position + the inset.
  void render(const vellox::Text& text, const vellox::Point& position, const vellox::TextContainer& container,
              QPainter& painter);

  // Where render draws the text's glyphs, backgrounds and underlines (the text laid out as it
  // draws it): empty when it draws nothing.
  QRectF drawnBounds(const vellox::Text& text, const vellox::Point& position, const vellox::TextContainer& container);

  // Whether a text in this style, drawn through `deviceTransform` on the painter's device, leaves
  // nothing there that the eye can see, so that laying it out and drawing it can be skipped: on a
  // raster device, glyphs whose em spans less than `smallestVisibleEm` pixels, with no background
  // behind them. Qt still draws such glyphs, as outlines, greying a pixel or two by a few levels
  // (a thumbnail's captions). A vector page keeps every text, which a reader may zoom into.
  static constexpr qreal smallestVisibleEm = 1.0 / 6;
  static bool leavesNothingVisible(const vellox::TextStyle& style, const QTransform& deviceTransform,
                                   const QPainter& painter);

  // The cached unit for a text and a standardized container, made and cached when absent.
  std::shared_ptr<QtTextRenderUnit> renderUnit(const vellox::Text& text, const vellox::TextContainer& container);

  std::size_t cachedUnitCount() const { return cachedRenderUnits_.size(); }
  // The bytes of the raster images that the units alive keep.
  std::size_t rasterImageBytes() const { return imageBudget_->usedBytes(); }

 private:
  LruCache<QtTextRenderUnitCacheKey, std::shared_ptr<QtTextRenderUnit>, QtTextRenderUnitCacheKeyHash,
           QtTextRenderUnitCacheKeyEqual>
      cachedRenderUnits_;
  std::shared_ptr<QtTextImageBudget> imageBudget_;
};

}  // namespace vellox_qt
