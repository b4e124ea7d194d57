#pragma once

#include <string_view>

namespace vellox {

// The axis along which a stack's children follow each other.
enum class StackOrientation { horizontal, vertical };
std::string_view toString(StackOrientation orientation);

// Where a stack's child lies across the axis: at the start (top of a horizontal stack, left
// of a vertical one), centred, or at the end.
enum class StackAlignment { start, center, end };
std::string_view toString(StackAlignment alignment);

struct StackAttributes {
  StackOrientation orientation;
  StackAlignment alignment;
  // Between neighbouring children, along the axis.
  float spacing;

  constexpr StackAttributes(StackOrientation orientation, StackAlignment alignment, float spacing)
      : orientation(orientation), alignment(alignment), spacing(spacing) {}

  bool operator==(const StackAttributes&) const = default;
};

}  // namespace vellox
