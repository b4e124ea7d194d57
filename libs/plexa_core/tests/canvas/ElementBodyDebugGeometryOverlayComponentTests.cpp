#include "plexa_core/canvas/ElementBodyDebugGeometryOverlayComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;

TEST(ElementBodyDebugGeometryOverlayComponentLayout, SitsAtTheBodyFrameWithTheGridFrameInside) {
  const auto layout = ElementBodyDebugGeometryOverlayComponentLayout::computeFor(GridRect(1, 2, 6, 4), ElementShape::rect,
                                                                                 CanvasScaleContext::forExport(1));
  EXPECT_EQ(layout.frame(), vellox::Rect(16, 34, 112, 76));
  EXPECT_EQ(layout.relativeLayout().modelFrameRect(), vellox::Rect(2, 2, 108, 72));
  EXPECT_EQ(layout.relativeLayout().canvasFrameRect(), vellox::Rect(0, 0, 112, 76));
  ASSERT_EQ(layout.relativeLayout().shapes().size(), 1u);
  EXPECT_EQ(layout.relativeLayout().shapes()[0],
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 112, 76), 4)));
}

TEST(ElementBodyDebugGeometryOverlayComponentLayout, EveryShapeSitsAtItsBodyFrame) {
  for (std::int64_t raw = 0; raw < plexa_model::recordEnumCaseCount(ElementShape::rect); ++raw) {
    const auto shape = static_cast<ElementShape>(raw);
    SCOPED_TRACE(std::string(toString(shape)));
    const auto layout = ElementBodyDebugGeometryOverlayComponentLayout::computeFor(GridRect(1, 2, 6, 4), shape,
                                                                                   CanvasScaleContext::forExport(2));
    // At 2 the grid frame is (36, 72, 216, 144) and lies 4 inside the body frame.
    EXPECT_EQ(layout.frame(), vellox::Rect(32, 68, 224, 152));
    EXPECT_EQ(layout.relativeLayout().modelFrameRect(), vellox::Rect(4, 4, 216, 144));
    EXPECT_EQ(layout.relativeLayout().shapes().size(), shape == ElementShape::stack ? 2u : 1u);
  }
}

TEST(ElementBodyDebugGeometryOverlayComponent, OutlinesDashedFrameThenSolidFrameThenShapes) {
  const auto layout = ElementBodyDebugGeometryOverlayComponentLayout::computeFor(GridRect(0, 0, 6, 4), ElementShape::stack,
                                                                                 CanvasScaleContext::forExport(3.5f));
  const ElementBodyDebugGeometryOverlayComponent component(layout.relativeLayout());
  const auto& composite = component.component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(composite.childComponents().size(), 3u);
  const auto strokeOf = [](const vellox::AbsoluteComponent& child) {
    EXPECT_EQ(child.position(), vellox::Point::zero);
    const auto& shape = child.component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
    EXPECT_FALSE(shape.fillStyle().has_value());
    return std::pair(shape.shape(), *shape.strokeStyle());
  };
  const vellox::Color red(1, 0, 0, 0.5);
  // One point wide at every zoom.
  const vellox::StrokeStyle solid(red, 1, vellox::LineCap::butt, vellox::LineJoin::miter(10), std::nullopt);
  const vellox::StrokeStyle dashed(red, 1, vellox::LineCap::butt, vellox::LineJoin::miter(10),
                                   vellox::LineDashPattern({4, 1}, 0));
  EXPECT_EQ(strokeOf(composite.childComponents()[0]),
            std::pair(vellox::Shape::rect(layout.relativeLayout().modelFrameRect()), dashed));
  EXPECT_EQ(strokeOf(composite.childComponents()[1]),
            std::pair(vellox::Shape::rect(layout.relativeLayout().canvasFrameRect()), solid));
  const auto& shapes = composite.childComponents()[2].component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(shapes.childComponents().size(), 2u);
  for (std::size_t index = 0; index < 2; ++index)
    EXPECT_EQ(strokeOf(shapes.childComponents()[index]), std::pair(layout.relativeLayout().shapes()[index], solid));
}

}  // namespace
}  // namespace plexa_core
