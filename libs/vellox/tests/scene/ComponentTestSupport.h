#pragma once

#include <optional>

#include "vellox/scene/PrimitiveComponent.h"

namespace vellox::component_test_support {

inline const FillStyle redFill(Color::red_, defaultFillRule);

// A rectangle filled red: the child the component tests wrap, lay out and draw.
inline ShapeComponent redRect(const Size& size) {
  static const FillStyle red(Color(1, 0, 0, 1), FillRule::evenOdd);
  return rect(size, defaultShapeFillSpan, red, std::nullopt);
}

}  // namespace vellox::component_test_support
