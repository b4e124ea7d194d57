#include "vellox/scene/ShapeConversion.h"

namespace vellox {

std::string typeString(const Shape& shape) {
  return shape.visit([](const auto& payload) { return typeString(payload); });
}

}  // namespace vellox
