#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// The region a clip operation draws into: the inside of a shape, or everything outside an
// inner mask. Both cases are boxed, so masks copy cheaply and may nest.
class Mask : public TranslatableDefaults<Mask> {
 public:
  static Mask shape(Shape shape);
  // The case constructor: wraps any mask, an inverted one included.
  static Mask inverted(Mask mask);

  static Mask rect(const Rect& rect);
  static Mask roundedRect(const RoundedRect& roundedRect);
  static Mask ellipse(const Ellipse& ellipse);

  // The complement; inverting an inverted mask unwraps it instead of nesting a second level.
  Mask inverted() const;
  Mask translated(const Vector& delta) const;

  bool isInverted() const { return inner_ != nullptr; }
  // The shape of a `shape` mask; the inner mask of an inverted one.
  const Shape& shapeValue() const { return *shape_; }
  const Mask& innerMask() const { return *inner_; }

  std::string_view caseName() const { return isInverted() ? "inverted" : "shape"; }

  // Same nesting of inversions around equal shapes.
  bool operator==(const Mask& other) const;

 private:
  Mask() = default;

  // Exactly one of the two is set.
  std::shared_ptr<const Shape> shape_;
  std::shared_ptr<const Mask> inner_;
};

// shape(S), inverted(Vellox.Mask.shape(S)).
std::string defaultTextForm(const Mask& mask, TextNesting nesting);

}  // namespace vellox
