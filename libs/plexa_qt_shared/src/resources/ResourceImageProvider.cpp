#include "plexa_qt_shared/resources/ResourceImageProvider.h"

#include <QString>

#include "plexa_qt_shared/resources/ResourceFolder.h"

namespace plexa_qt_shared {

namespace {

// Only a plain file name: the identifier must not reach outside the Images folder.
bool isPlainImageName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::shared_ptr<ResourceImageProvider> ResourceImageProvider::forResourceFolder() {
  std::optional<std::filesystem::path> folder = resourceFolder();
  return std::make_shared<ResourceImageProvider>(folder ? *folder / "Images" : std::filesystem::path());
}

std::optional<QImage> ResourceImageProvider::image(const vellox::ImageIdentifier& identifier) {
  const std::string& name = identifier.rawValue;
  const std::lock_guard lock(loadedMutex_);
  if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
  std::optional<QImage> result;
  if (isPlainImageName(name) && !imagesFolder_.empty()) {
    QImage image(QString::fromStdString((imagesFolder_ / (name + ".png")).string()));
    if (!image.isNull()) result = image;
  }
  loaded_.emplace(name, result);
  return result;
}

}  // namespace plexa_qt_shared
