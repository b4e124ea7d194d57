#include "vellox/scene/Shadow.h"

#include <algorithm>

namespace vellox {

EdgeInsets ShadowLayout::insets() const {
  const float dx = offset_.dx;
  const float dy = offset_.dy;
  return EdgeInsets(std::max(dy, 0.0f) + blur_, std::max(dx, 0.0f) + blur_, std::max(-dy, 0.0f) + blur_,
                    std::max(-dx, 0.0f) + blur_);
}

std::string defaultTextForm(const ShadowLayout& layout, TextNesting nesting) {
  return DefaultTextForm::record("ShadowLayout", nesting).add("offset", layout.offset()).add("blur", layout.blur()).build();
}

std::string defaultTextForm(const Shadow& shadow, TextNesting nesting) {
  return DefaultTextForm::record("Shadow", nesting).add("layout", shadow.layout()).add("color", shadow.color()).build();
}

}  // namespace vellox
