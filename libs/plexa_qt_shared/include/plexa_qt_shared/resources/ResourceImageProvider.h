#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include <QImage>

#include "vellox_qt/rendering/QtImageRenderer.h"

namespace plexa_qt_shared {

// The application's images: "<identifier>.png" in the resource folder "Images", each read once
// and kept. An identifier is a file name, never a path: one holding a separator, or "." or
// "..", names no image. Safe to share between threads (an export draws on several).
class ResourceImageProvider : public vellox_qt::QtImageProvider {
 public:
  explicit ResourceImageProvider(std::filesystem::path imagesFolder) : imagesFolder_(std::move(imagesFolder)) {}
  // Over the process's resource folder; a provider of no images when there is none.
  static std::shared_ptr<ResourceImageProvider> forResourceFolder();

  const std::filesystem::path& imagesFolder() const { return imagesFolder_; }

  std::optional<QImage> image(const vellox::ImageIdentifier& identifier) override;

 private:
  std::filesystem::path imagesFolder_;
  std::mutex loadedMutex_;
  std::unordered_map<std::string, std::optional<QImage>> loaded_;
};

}  // namespace plexa_qt_shared
