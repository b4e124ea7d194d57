#pragma once

#include <vector>

#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/RelativeLayout.h"

namespace plexa_core {

// One body shape of an element type card, moved so that its bounds start at (0, 0).
class ElementTypeCellCardShapeInnerComponentLayout {
 public:
  ElementTypeCellCardShapeInnerComponentLayout(const vellox::Size& size, vellox::Shape shape, float strokeWidth)
      : size_(size), shape_(std::move(shape)), strokeWidth_(strokeWidth) {}

  // The body shapes of the element shape in card coordinates, in drawing order (a stack's bottom
  // rectangle before its top one), each placed at its bounds' origin and outlined 3 wide. A
  // template only because AbsoluteLayout checks its argument's size() when it is named, and this
  // class is not complete yet here; the one instantiation lives beside the definition.
  template <class Layout = ElementTypeCellCardShapeInnerComponentLayout>
  static std::vector<vellox::AbsoluteLayout<Layout>> computeFor(plexa_model::ElementShape elementShape);

  const vellox::Size& size() const { return size_; }
  const vellox::Shape& shape() const { return shape_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementTypeCellCardShapeInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Shape shape_;
  float strokeWidth_;
};

using ElementTypeCellCardShapeShadowedLayout = vellox::ShadowDecoratedLayout<ElementTypeCellCardShapeInnerComponentLayout>;

namespace shadow_decorated_layout {
// The card's body shapes of the element shape, in the same order, each grown by the card's own
// shape shadow so that every piece casts a shadow of its own: a piece at (x, y) moves to
// (x − 3, y − 4).
std::vector<vellox::AbsoluteLayout<ElementTypeCellCardShapeShadowedLayout>> computeFor(
    plexa_model::ElementShape elementShape);
}  // namespace shadow_decorated_layout

}  // namespace plexa_core
