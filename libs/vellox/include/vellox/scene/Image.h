#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "vellox/scene/Color.h"
#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// Names an image that the renderer looks up.
struct ImageIdentifier {
  std::string rawValue;

  explicit ImageIdentifier(std::string rawValue) : rawValue(std::move(rawValue)) {}

  // The raw string itself.
  const std::string& debugDescription() const { return rawValue; }

  bool operator==(const ImageIdentifier&) const = default;
};

class Image {
 public:
  // Pass no colour to draw the image untinted.
  Image(ImageIdentifier identifier, std::optional<Color> tintColor)
      : identifier_(std::move(identifier)), tintColor_(tintColor) {}

  const ImageIdentifier& identifier() const { return identifier_; }
  const std::optional<Color>& tintColor() const { return tintColor_; }

  bool operator==(const Image&) const = default;

 private:
  ImageIdentifier identifier_;
  std::optional<Color> tintColor_;
};

std::string defaultTextForm(const Image& image, TextNesting nesting);

}  // namespace vellox

template <>
struct std::hash<vellox::ImageIdentifier> {
  std::size_t operator()(const vellox::ImageIdentifier& identifier) const noexcept {
    return std::hash<std::string>{}(identifier.rawValue);
  }
};
