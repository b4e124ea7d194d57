#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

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

// One text laid out once in one standardized container, drawn wherever asked.
class QtTextRenderUnit {
 public:
  QtTextRenderUnit(vellox::Text text, vellox::TextContainer container)
      : text_(std::move(text)), container_(std::move(container)) {}

  const vellox::Text& text() const { return text_; }
  const vellox::TextContainer& container() const { return container_; }

  // The container's top-left corner at `origin`. The stack is made (and the text laid out)
  // on the first draw.
  void draw(QPainter& painter, const QPointF& origin);

  // How many times this unit has laid its text out (a test hook): 0 before the first draw,
  // then 1.
  std::uint64_t layoutCount();

 private:
  vellox::Text text_;
  vellox::TextContainer container_;
  std::unique_ptr<SafeTextLayoutStack> stack_;
};

// Draws text render operations. The canvas draws the same captions over and over, so each
// distinct text and container keeps its laid-out unit in an LRU cache (500 units by
// default); the position is not part of the key. Used by one thread at a time.
class QtTextRenderer {
 public:
  static constexpr std::size_t defaultCapacity = 500;

  explicit QtTextRenderer(std::size_t capacity = defaultCapacity) : cachedRenderUnits_(capacity) {}

  // Lays the text out in the standardized container and draws it at position + the inset.
  void render(const vellox::Text& text, const vellox::Point& position, const vellox::TextContainer& container,
              QPainter& painter);

  // The cached unit for a text and a standardized container, made and cached when absent.
  std::shared_ptr<QtTextRenderUnit> renderUnit(const vellox::Text& text, const vellox::TextContainer& container);

  std::size_t cachedUnitCount() const { return cachedRenderUnits_.size(); }

 private:
  LruCache<QtTextRenderUnitCacheKey, std::shared_ptr<QtTextRenderUnit>, QtTextRenderUnitCacheKeyHash>
      cachedRenderUnits_;
};

}  // namespace vellox_qt
