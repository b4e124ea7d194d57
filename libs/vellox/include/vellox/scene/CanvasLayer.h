#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vellox {

// A layer of the canvas content; smaller numbers are drawn first, further back.
struct CanvasLayer {
  static constexpr std::string_view debugTypeName = "CanvasLayer";

  std::int64_t rawValue;

  constexpr explicit CanvasLayer(std::int64_t rawValue) : rawValue(rawValue) {}

  // CanvasLayer(3).
  std::string debugDescription() const;

  constexpr auto operator<=>(const CanvasLayer&) const = default;
};

}  // namespace vellox

template <>
struct std::hash<vellox::CanvasLayer> {
  std::size_t operator()(const vellox::CanvasLayer& layer) const noexcept {
    return std::hash<std::int64_t>{}(layer.rawValue);
  }
};
