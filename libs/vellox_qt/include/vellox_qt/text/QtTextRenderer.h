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

#include "vellox/geometry/Point.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox_qt/text/LruCache.h"
#include "vellox_qt/text/TextLayoutStack.h"

class QPainter;

namespace vellox_qt {

// A text and the standardized container it is laid out in, with their hash computed once.
struct QtTextRenderUnitCacheKey {
  vellox::Text text;
  vellox::TextContainer container;
  std::size_t precomputedHashValue;

  QtTextRenderUnitCacheKey(vellox::Text text, vellox::TextContainer container);

  // (text=Word, size=...): the text's string, then the container's size.
  std::string debugDescription() const;

  // The hash takes no part.
  bool operator==(const QtTextRenderUnitCacheKey& other) const {
    return text == other.text && container == other.container;
  }
};

struct QtTextRenderUnitCacheKeyHash {
  std::size_t operator()(const QtTextRenderUnitCacheKey& key) const noexcept { return key.precomputedHashValue; }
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

  // How many times this unit has laid its text out (a test hook): 0 before the first draw,
  // then 1.
  std::uint64_t layoutCount();
  // How many raster images of its text this unit has painted (a test hook).
  std::uint64_t rasterImageCount() const { return rasterImageCount_; }

 private:
  struct RasterImage {
    // The painter's device scale, the origin's fraction of a device pixel (in 1/64) and the
    // hints the glyphs were drawn with: what the image's pixels depend on.
    qreal scaleX;
    qreal scaleY;
    QPointF fraction;
    int renderHints;
    // Null when nothing is drawn; its top-left pixel lies `offset` device pixels from the
    // origin's whole pixel.
    QImage image;
    QPoint offset;

    bool sameDrawing(qreal otherScaleX, qreal otherScaleY, const QPointF& otherFraction, int otherRenderHints) const {
      return scaleX == otherScaleX && scaleY == otherScaleY && fraction == otherFraction &&
             renderHints == otherRenderHints;
    }
  };

  // False when the painter is not one the images serve, or the image would not fit the budget.
  bool drawThroughRasterImage(QPainter& painter, const QPointF& origin, TextLayoutEngine& engine);
  const RasterImage* rasterImageFor(QPainter& painter, qreal scaleX, qreal scaleY, const QPointF& fraction,
                                    TextLayoutEngine& engine);

  vellox::Text text_;
  vellox::TextContainer container_;
  std::unique_ptr<SafeTextLayoutStack> stack_;
  std::shared_ptr<QtTextImageBudget> imageBudget_;
  // The most recently painted last; at most two, so a text drawn at two fractions of a pixel
  // in every frame keeps both.
  std::vector<RasterImage> rasterImages_;
  // The drawing last asked for that had no image, while the unit had others (its image null).
  std::optional<RasterImage> pendingRasterImage_;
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

  // The cached unit for a text and a standardized container, made and cached when absent.
  std::shared_ptr<QtTextRenderUnit> renderUnit(const vellox::Text& text, const vellox::TextContainer& container);

  std::size_t cachedUnitCount() const { return cachedRenderUnits_.size(); }
  // The bytes of the raster images that the units alive keep.
  std::size_t rasterImageBytes() const { return imageBudget_->usedBytes(); }

 private:
  LruCache<QtTextRenderUnitCacheKey, std::shared_ptr<QtTextRenderUnit>, QtTextRenderUnitCacheKeyHash>
      cachedRenderUnits_;
  std::shared_ptr<QtTextImageBudget> imageBudget_;
};

}  // namespace vellox_qt
