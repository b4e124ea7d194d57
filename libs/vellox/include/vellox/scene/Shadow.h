#pragma once

#include <string>

#include "vellox/geometry/EdgeInsets.h"
#include "vellox/geometry/Vector.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

class ShadowLayout {
 public:
  ShadowLayout(Vector offset, float blur) : offset_(offset), blur_(blur) {}
  // A shadow displaced only vertically.
  ShadowLayout(float offsetY, float blur) : ShadowLayout(Vector(0, offsetY), blur) {}

  const Vector& offset() const { return offset_; }
  float blur() const { return blur_; }

  // How far the shadow reaches beyond each edge of the shadowed content: the blur on every
  // edge, plus the offset on the edges it points to (a positive dy widens the top edge, as
  // offsets are y-up).
  EdgeInsets insets() const;

  bool operator==(const ShadowLayout&) const = default;

 private:
  Vector offset_;
  float blur_;
};

std::string defaultTextForm(const ShadowLayout& layout, TextNesting nesting);

class Shadow {
 public:
  Shadow(ShadowLayout layout, Color color) : layout_(layout), color_(color) {}

  const ShadowLayout& layout() const { return layout_; }
  const Color& color() const { return color_; }

  bool operator==(const Shadow&) const = default;

 private:
  ShadowLayout layout_;
  Color color_;
};

std::string defaultTextForm(const Shadow& shadow, TextNesting nesting);

}  // namespace vellox
