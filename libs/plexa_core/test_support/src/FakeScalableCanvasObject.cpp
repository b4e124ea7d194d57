#include "plexa_core/test_support/FakeScalableCanvasObject.h"

#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core::test_support {

namespace {

vellox::AbsoluteComponent fakeSquareComponent(float side) {
  const vellox::Size size(side, side);
  return vellox::AbsoluteComponent(
      vellox::Point::zero,
      vellox::rect(size, vellox::defaultShapeFillSpan, vellox::FillStyle(vellox::Color::gray, vellox::defaultFillRule),
                   std::nullopt));
}

}  // namespace

vellox::AbsoluteComponent FakeScalableCanvasObject::provideComponent() const {
  return fakeSquareComponent(scaleContext_.scale.gridSize());
}

vellox::AnyCanvasObject FakeScalableCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  FakeScalableCanvasObject copy = *this;
  copy.scaleContext_ = std::move(scaleContext);
  return copy;
}

vellox::AbsoluteComponent FakeFixedCanvasObject::provideComponent() const { return fakeSquareComponent(1); }

}  // namespace plexa_core::test_support
