#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>

#include <QImage>
#include <QRectF>
#include <QTransform>

#include "vellox/scene/RenderOperation.h"
#include "vellox/scene/Shadow.h"

namespace vellox_qt {

// Everything a shadow's blurred image depends on: the shadowed operations, the transformation
// that maps them into the offscreen layer (the world transformation moved to the layer's
// corner), the layer's size and pixel ratio, the opacity and scene clip they are drawn with,
// and the shadow's colour and blur.
struct ShadowImageKey {
  vellox::RenderOperation::Operations operations;
  QTransform layerTransform;
  QSizeF layerSize;
  qreal pixelRatio = 1;
  qreal opacity = 1;
  std::optional<QRectF> sceneClipBounds;
  vellox::Shadow shadow;

  // Exact comparisons, the transformation's components one by one.
  bool operator==(const ShadowImageKey& other) const;
};

struct ShadowImageKeyHash {
  std::size_t operator()(const ShadowImageKey& key) const noexcept;
};

// The blurred images of the shadows drawn lately, so that a repaint of unchanged content blurs
// nothing again. Holds at most `byteBudget` bytes of images, dropping the least recently used
// first; an image larger than a quarter of the budget is not kept. For one thread.
class ShadowImageCache {
 public:
  explicit ShadowImageCache(std::size_t byteBudget = 32u << 20) : byteBudget_(byteBudget) {}

  // Whether the operations may be cached: images drawn through a provider may change under the
  // same name, so shadows of images are blurred every time.
  static bool canCache(std::span<const vellox::RenderOperation> operations);

  const QImage* find(const ShadowImageKey& key);
  void insert(ShadowImageKey key, QImage image);

  // The shadow kept for a layer of exactly this alpha (its pixel ratio included), blurred and
  // tinted alike: objects of one outline differing only in what their opaque parts cover (boxes
  // with other captions) cast the same shadow, blurred once and shared (a PDF then holds it once).
  const QImage* findByLayer(const QImage& layer, QRgb color, qreal sigmaPixels);
  void insertByLayer(QImage layer, QRgb color, qreal sigmaPixels, QImage shadow);

  std::size_t byteCount() const { return byteCount_; }
  std::size_t size() const { return entries_.size(); }

 private:
  using Entries = std::list<std::pair<ShadowImageKey, QImage>>;

  std::size_t byteBudget_;
  std::size_t byteCount_ = 0;
  // Most recently used first.
  Entries entries_;
  std::unordered_map<ShadowImageKey, Entries::iterator, ShadowImageKeyHash> index_;

  struct LayerEntry {
    std::size_t hash;
    QImage layer;
    QRgb color;
    qreal sigmaPixels;
    QImage shadow;
  };
  // Most recently used first; few, as each lookup compares with all of them.
  std::list<LayerEntry> layerEntries_;
  std::size_t layerByteCount_ = 0;
};

}  // namespace vellox_qt
