#include "ShadowImageCache.h"

#include <type_traits>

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

bool ShadowImageCache::canCache(const vellox::RenderOperation::Operations& operations) {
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

}  // namespace vellox_qt
