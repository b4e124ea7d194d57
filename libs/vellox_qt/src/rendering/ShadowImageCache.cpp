#include "ShadowImageCache.h"

#include <cstring>
#include <type_traits>

#include <QHashFunctions>

#include "toolwerk/Hasher.h"

namespace vellox_qt {

namespace {

bool sameTransformComponents(const QTransform& a, const QTransform& b) {
  return a.m11() == b.m11() && a.m12() == b.m12() && a.m13() == b.m13() && a.m21() == b.m21() && a.m22() == b.m22() &&
         a.m23() == b.m23() && a.m31() == b.m31() && a.m32() == b.m32() && a.m33() == b.m33();
}

bool sameOptionalRect(const std::optional<QRectF>& a, const std::optional<QRectF>& b) {
  if (a.has_value() != b.has_value()) return false;
  if (!a) return true;
  return a->x() == b->x() && a->y() == b->y() && a->width() == b->width() && a->height() == b->height();
}

std::size_t imageByteCount(const QImage& image) { return static_cast<std::size_t>(image.sizeInBytes()); }

constexpr std::size_t maximumLayerEntries = 32;

// The bytes of a scanline that hold pixels. A row is padded to a multiple of four bytes, and
// the padding is whatever the allocator left there: an Alpha8 layer whose width is not a
// multiple of four would otherwise hash and compare differently from an equal one.
std::size_t pixelBytesPerLine(const QImage& image) {
  return (static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.depth()) + 7) / 8;
}

std::size_t layerHash(const QImage& layer) {
  toolwerk::Hasher hasher;
  const std::size_t rowBytes = pixelBytesPerLine(layer);
  for (int y = 0; y < layer.height(); ++y) hasher.combine(qHashBits(layer.constScanLine(y), rowBytes));
  return hasher.combine(layer.width()).combine(layer.height()).combine(static_cast<int>(layer.format())).finalize();
}

bool samePixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.format() != b.format() || a.devicePixelRatio() != b.devicePixelRatio()) return false;
  const std::size_t rowBytes = pixelBytesPerLine(a);
  for (int y = 0; y < a.height(); ++y)
    if (std::memcmp(a.constScanLine(y), b.constScanLine(y), rowBytes) != 0) return false;
  return true;
}

}  // namespace

bool ShadowImageKey::operator==(const ShadowImageKey& other) const {
  return sameTransformComponents(layerTransform, other.layerTransform) && layerSize.width() == other.layerSize.width() &&
         layerSize.height() == other.layerSize.height() && pixelRatio == other.pixelRatio && opacity == other.opacity &&
         sameOptionalRect(sceneClipBounds, other.sceneClipBounds) && shadow == other.shadow &&
         operations == other.operations;
}

std::size_t ShadowImageKeyHash::operator()(const ShadowImageKey& key) const noexcept {
  const QTransform& t = key.layerTransform;
  return toolwerk::Hasher()
      .combine(t.m11())
      .combine(t.m12())
      .combine(t.m21())
      .combine(t.m22())
      .combine(t.dx())
      .combine(t.dy())
      .combine(key.layerSize.width())
      .combine(key.layerSize.height())
      .combine(key.pixelRatio)
      .combine(key.opacity)
      .combine(key.shadow.color())
      .combine(key.shadow.layout().blur())
      .combine(key.operations.size())
      .finalize();
}

bool ShadowImageCache::canCache(std::span<const vellox::RenderOperation> operations) {
  for (const vellox::RenderOperation& operation : operations) {
    const bool drawsImage = operation.visit([](const auto& value) {
      using Case = std::decay_t<decltype(value)>;
      if constexpr (std::is_same_v<Case, vellox::RenderOperation::Image>) {
        return true;
      } else if constexpr (requires { value.operations; }) {
        return !canCache(value.operations);
      } else {
        return false;
      }
    });
    if (drawsImage) return false;
  }
  return true;
}

const QImage* ShadowImageCache::find(const ShadowImageKey& key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, found->second);
  return &found->second->second;
}

void ShadowImageCache::insert(ShadowImageKey key, QImage image) {
  const std::size_t bytes = imageByteCount(image);
  if (bytes > byteBudget_ / 4 || index_.contains(key)) return;
  while (!entries_.empty() && byteCount_ + bytes > byteBudget_) {
    byteCount_ -= imageByteCount(entries_.back().second);
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
  entries_.emplace_front(std::move(key), std::move(image));
  byteCount_ += bytes;
  index_.emplace(entries_.front().first, entries_.begin());
}

const QImage* ShadowImageCache::findByLayer(const QImage& layer, QRgb color, qreal sigmaPixels) {
  const std::size_t hash = layerHash(layer);
  for (auto entry = layerEntries_.begin(); entry != layerEntries_.end(); ++entry) {
    if (entry->hash != hash || entry->color != color || entry->sigmaPixels != sigmaPixels || !samePixels(entry->layer, layer))
      continue;
    layerEntries_.splice(layerEntries_.begin(), layerEntries_, entry);
    return &layerEntries_.front().shadow;
  }
  return nullptr;
}

void ShadowImageCache::insertByLayer(QImage layer, QRgb color, qreal sigmaPixels, QImage shadow) {
  const std::size_t bytes = imageByteCount(layer) + imageByteCount(shadow);
  if (bytes > byteBudget_ / 4) return;
  while (!layerEntries_.empty() &&
         (layerEntries_.size() >= maximumLayerEntries || layerByteCount_ + bytes > byteBudget_)) {
    layerByteCount_ -= imageByteCount(layerEntries_.back().layer) + imageByteCount(layerEntries_.back().shadow);
    layerEntries_.pop_back();
  }
  const std::size_t hash = layerHash(layer);
  layerEntries_.push_front(LayerEntry{hash, std::move(layer), color, sigmaPixels, std::move(shadow)});
  layerByteCount_ += bytes;
}

}  // namespace vellox_qt
