#include "plexa_core/canvas/ElementSelectionComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;

TEST(ElementSelectionComponentLayout, GrowsTheBodyShapesOutward) {
  const auto layout =
      ElementSelectionComponentLayout::computeFor(GridRect(1, 2, 6, 4), ElementShape::rect, CanvasScaleContext::forExport(1));
  EXPECT_EQ(layout.frame(), vellox::Rect(12, 30, 120, 84));
  ASSERT_EQ(layout.relativeLayout().shapes().size(), 1u);
  EXPECT_EQ(layout.relativeLayout().shapes()[0],
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 120, 84), 8)));
}

TEST(ElementSelectionComponentLayout, GrowthNeverFallsBelowFourPoints) {
  struct Case {
    float factor;
    float growth;
  };
  // The body frame of (1, 2, 6, 4) is the grid frame grown by 2 × d.
  for (const Case& c : {Case{0.5f, 4}, Case{1, 4}, Case{2, 6.8f}}) {
    SCOPED_TRACE(c.factor);
    const auto layout = ElementSelectionComponentLayout::computeFor(GridRect(1, 2, 6, 4), ElementShape::ellipse,
                                                                    CanvasScaleContext::forExport(c.factor));
    const float z = c.factor;
    EXPECT_NEAR(layout.position().x, 18 * z - 2 * z - c.growth, 1e-4);
    EXPECT_NEAR(layout.size().width, 108 * z + 4 * z + 2 * c.growth, 1e-4);
  }
}

TEST(ElementSelectionComponent, FillsOpaqueShapesInsideOneTransparencyGroup) {
  const auto layout =
      ElementSelectionComponentLayout::computeFor(GridRect(0, 0, 6, 4), ElementShape::stack, CanvasScaleContext::forExport(1));
  const vellox::Color color(0.2, 0.4, 1, 0.5);
  const ElementSelectionComponent component(layout.relativeLayout(), color);
  EXPECT_EQ(component.size(), layout.size());

  const auto& group = component.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::TransparentComponent>();
  EXPECT_EQ(group.alpha(), 0.5);
  const auto& composite = group.component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(composite.childComponents().size(), 2u);
  for (std::size_t index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    const vellox::AbsoluteComponent& child = composite.childComponents()[index];
    EXPECT_EQ(child.position(), vellox::Point::zero);
    const auto& shape = child.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
    EXPECT_EQ(shape.shape(), layout.relativeLayout().shapes()[index]);
    ASSERT_TRUE(shape.fillStyle().has_value());
    EXPECT_EQ(*shape.fillStyle(), vellox::FillStyle(vellox::Color(0.2, 0.4, 1, 1), vellox::FillRule::evenOdd));
    EXPECT_FALSE(shape.strokeStyle().has_value());
  }
}

}  // namespace
}  // namespace plexa_core
