#include "plexa_core/canvas/ElementUntypedPreviewComponent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ElementPreviewTestSupport.h"
#include "plexa_model/diagram/ElementInitialGeometry.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {
namespace {

using element_preview_test::elementPreviewComposite;
using element_preview_test::elementPreviewCustom;
using element_preview_test::elementPreviewScaleContextAt;
using plexa_model::GridPoint;
using UntypedTestInstance = ElementUntypedPreviewRectInstance;

const GridPoint untypedTestCenter(7, 5);

// Positions at zoom z, decorations at the dimensions' factor f.
CanvasScaleContext untypedTestContext(float z, float f) {
  return CanvasScaleContext(elementPreviewScaleContextAt(z).scale, elementPreviewScaleContextAt(f).dimensions);
}

TEST(ElementUntypedPreviewComponentLayout, TwoRoundedRectsAroundTheDefaultRectFrame) {
  const plexa_model::GridRect frame =
      plexa_model::computeDefaultElementGeometry(plexa_model::ElementShape::rect, untypedTestCenter).frame;
  const float X = static_cast<float>(frame.origin.x.value), Y = static_cast<float>(frame.origin.y.value);
  const float W = static_cast<float>(frame.size.width.value), H = static_cast<float>(frame.size.height.value);
  const float g = 18;
  struct Case {
    float z;
    float f;
  };
  for (const Case c : {Case{1, 1}, Case{2, 2}, Case{2, 1}, Case{1, 2}}) {
    SCOPED_TRACE("z " + std::to_string(c.z) + ", f " + std::to_string(c.f));
    const auto layout =
        ElementUntypedPreviewComponentLayout::computeFor({untypedTestCenter}, untypedTestContext(c.z, c.f));
    const float gz = g * c.z;
    EXPECT_EQ(layout.position(), vellox::Point(X * gz - 3 * c.f, Y * gz - 3 * c.f));
    EXPECT_EQ(layout.size(), vellox::Size(W * gz + 6 * c.f, H * gz + 6 * c.f));
    // The rear rectangle is the whole placeholder.
    EXPECT_EQ(layout.relativeLayout().rearRectLayout(),
              vellox::AbsoluteLayout(vellox::Point::zero,
                                     ElementUntypedPreviewRectComponentLayout(layout.size(), 1.5f * c.f, 5.5f * c.f)));
    EXPECT_EQ(layout.relativeLayout().frontRectLayout(),
              vellox::AbsoluteLayout(vellox::Point(3.5f * c.f, 3.5f * c.f),
                                     ElementUntypedPreviewRectComponentLayout(vellox::Size(W * gz - c.f, H * gz - c.f),
                                                                              1.5f * c.f, 2 * c.f)));
  }
}

TEST(ElementUntypedPreviewComponentLayout, MovingTheCentreOneUnitMovesThePlaceholderByOneGridCell) {
  for (const float zoom : {1.0f, 2.0f}) {
    SCOPED_TRACE(zoom);
    const CanvasScaleContext context = elementPreviewScaleContextAt(zoom);
    const auto before = ElementUntypedPreviewComponentLayout::computeFor({untypedTestCenter}, context);
    struct Move {
      GridPoint center;
      float dx;
      float dy;
    };
    for (const Move& move : {Move{GridPoint(8, 5), 1, 0}, Move{GridPoint(7, 4), 0, -1}}) {
      const auto after = ElementUntypedPreviewComponentLayout::computeFor({move.center}, context);
      const float step = 18 * zoom;
      EXPECT_EQ(after.position(),
                vellox::Point(before.position().x + step * move.dx, before.position().y + step * move.dy));
      EXPECT_EQ(after.relativeLayout(), before.relativeLayout());
    }
  }
}

TEST(ElementUntypedPreviewComponent, DrawsTheRearThenTheFrontInTheThemesPreviewColours) {
  const plexa_model::ThemeValues theme = element_preview_test::elementPreviewRecolouredTheme();
  const auto layout = ElementUntypedPreviewComponentLayout::computeFor({untypedTestCenter}, elementPreviewScaleContextAt(2));
  const ElementUntypedPreviewComponent component(layout.relativeLayout(), theme);
  EXPECT_EQ(component.size(), layout.size());

  const auto& children = elementPreviewComposite(component.component()).childComponents();
  ASSERT_EQ(children.size(), 2u);
  const vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout> rects[] = {
      layout.relativeLayout().rearRectLayout(), layout.relativeLayout().frontRectLayout()};
  const UntypedTestInstance instances[] = {UntypedTestInstance::rear, UntypedTestInstance::front};
  for (std::size_t index = 0; index < 2; ++index) {
    SCOPED_TRACE(std::string(toString(instances[index])));
    EXPECT_EQ(children[index].position(), rects[index].position());
    const auto* rect = elementPreviewCustom<ElementUntypedPreviewRectComponent>(children[index].component());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->instance(), instances[index]);
    const ElementUntypedPreviewRectComponentLayout& rectLayout = rects[index].relativeLayout();
    EXPECT_EQ(rect->layout(), rectLayout);
    const vellox::ShapeComponent expected = vellox::roundedRect(
        rectLayout.size(), rectLayout.cornerRadius(), vellox::ShapeFillSpan::toInnerStrokePath,
        vellox::FillStyle(vellox::Color(0.1, 0.2, 0.3, 0.4), vellox::FillRule::evenOdd),
        vellox::StrokeStyle(vellox::Color(0.5, 0.6, 0.7, 0.8), rectLayout.strokeWidth(), vellox::LineCap::butt,
                            vellox::LineJoin::miter(10), std::nullopt));
    EXPECT_EQ(rect->component(), vellox::RelativeComponent(expected));
  }
}

}  // namespace
}  // namespace plexa_core
