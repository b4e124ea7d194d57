#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Translatable.h"
#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// The region a clip operation draws into: the inside of a shape, or everything outside an
// inner mask. The shape is held in place (every composite's clip is a rectangle, and a scene
// has tens of thousands of them); an inverted mask boxes its inner mask, so masks may nest.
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

  bool isInverted() const { return std::holds_alternative<std::shared_ptr<const Mask>>(value_); }
  // The shape of a `shape` mask; the inner mask of an inverted one.
  const Shape& shapeValue() const { return *std::get_if<Shape>(&value_); }
  const Mask& innerMask() const { return **std::get_if<std::shared_ptr<const Mask>>(&value_); }

  std::string_view caseName() const { return isInverted() ? "inverted" : "shape"; }

  // Same nesting of inversions around equal shapes.
  bool operator==(const Mask& other) const;

 private:
  explicit Mask(Shape shape) : value_(std::move(shape)) {}
  explicit Mask(std::shared_ptr<const Mask> inner) : value_(std::move(inner)) {}

  std::variant<Shape, std::shared_ptr<const Mask>> value_;
};

// shape(S), inverted(Vellox.Mask.shape(S)).
std::string defaultTextForm(const Mask& mask, TextNesting nesting);

}  // namespace vellox
