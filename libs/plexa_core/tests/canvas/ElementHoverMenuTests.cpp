#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHoverMenuButtonsComponent.h"
#include "plexa_core/canvas/ElementHoverMenuComponent.h"
#include "plexa_core/canvas/ElementHoverMenuComponentLayout.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

#include "ElementHoverMenuTestSupport.h"

namespace plexa_core {
namespace {

using plexa_model::GridRect;
using HoverButton = ElementHoverMenuButton;
using HoverSide = ElementHoverMenuResizeButton;
using HoverState = ElementHoverMenuState;

TEST(ElementHoverMenuHitAreaComponentLayout, MarginHoldsTheOutlineTheCreateButtonAndTheShadows) {
  struct Case {
    float factor;
    float margin;
  };
  // d + half the create-relationship button + 8 × max(F / 2, 1).
  for (const Case& c : {Case{1.0f, 27.3f}, Case{1.5f, 16.2f + 8.5f + 8}, Case{1.9f, 45.02f},
                        Case{2.7f, 21.87f + 16.5f + 10.8f}, Case{3.5f, 58.85f}}) {
    SCOPED_TRACE(c.factor);
    const auto hitArea =
        ElementHoverMenuHitAreaComponentLayout::computeFor(hoverMenuTestFrame, CanvasScaleContext::forExport(c.factor));
    const float width = 72 * c.factor;
    expectHoverMenuRectNear(hitArea.frame(),
                            vellox::Rect(-c.margin, -c.margin, width + 2 * c.margin, width / 2 + 2 * c.margin));
  }
}

TEST(ElementHoverMenuComponentLayout, TheHitAreaHoldsEverythingAndPlacesTheMenu) {
  for (const HoverState& state : {HoverState::normal(), HoverState::resizing(HoverSide::left)}) {
    SCOPED_TRACE(state.debugDescription());
    const auto menu =
        ElementHoverMenuComponentLayout::computeFor(hoverMenuTestFrame, state, CanvasScaleContext::forExport(1));
    expectHoverMenuRectNear(menu.frame(), {-27.3f, -27.3f, 126.6f, 90.6f});
    const ElementHoverMenuComponentLayout& layout = menu.relativeLayout();
    EXPECT_EQ(layout.hitAreaLayout().position(), vellox::Point(0, 0));
    expectHoverMenuRectNear(layout.outlineLayout().frame(), {15.3f, 15.3f, 96, 60});
    EXPECT_EQ(layout.outlineLayout().relativeLayout().outlinePattern().dashRects().size(), 62u);
    EXPECT_EQ(layout.outlineLayout().relativeLayout().outlinePattern(),
              DashedOutlinePattern({96, 60}, DashedOutlinePattern::Configuration{3, 2, 1, 0.75f}));
    const vellox::Rect buttons =
        state == HoverState::normal() ? vellox::Rect(9.3f, 4.3f, 112, 48.5f) : vellox::Rect(9.3f, 38.8f, 13, 14);
    expectHoverMenuRectNear(layout.buttonsLayout().frame(), buttons);
  }
  // At every zoom the union is the hit area itself.
  for (const float factor : {0.5f, 0.8f, 1.25f, 1.5f, 1.9f, 2.7f, 3.5f}) {
    SCOPED_TRACE(factor);
    const CanvasScaleContext context = CanvasScaleContext::forExport(factor);
    const auto menu = ElementHoverMenuComponentLayout::computeFor(hoverMenuTestFrame, HoverState::normal(), context);
    expectHoverMenuRectNear(menu.frame(),
                            ElementHoverMenuHitAreaComponentLayout::computeFor(hoverMenuTestFrame, context).frame());
  }
}

TEST(ElementHoverMenuComponent, DrawsHitAreaOutlineAndButtonsBackToFront) {
  const auto layout = ElementHoverMenuComponentLayout::computeFor(hoverMenuTestFrame, HoverState::normal(),
                                                                  CanvasScaleContext::forExport(1));
  const ElementHoverMenuComponent menu(layout.relativeLayout(), hoverMenuTestElement,
                                       HoverState::hover(HoverButton::createRelationship()),
                                       ElementHoverMenuDebugAppearance{false});
  const auto& children = menu.component().builtinComponent().as<vellox::CompositeComponent>().childComponents();
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(menu.size(), layout.size());
  EXPECT_EQ(children[0].frame(), layout.relativeLayout().hitAreaLayout().frame());
  EXPECT_EQ(children[1].frame(), layout.relativeLayout().outlineLayout().frame());
  EXPECT_EQ(children[2].frame(), layout.relativeLayout().buttonsLayout().frame());
  EXPECT_NE(dynamic_cast<const ElementHoverMenuHitAreaComponent*>(&children[0].component().customComponent()), nullptr);
  EXPECT_EQ(children[1].component(), vellox::RelativeComponent(ElementHoverMenuOutlineComponent(
                                         layout.relativeLayout().outlineLayout().relativeLayout())));
  const auto* buttons =
      dynamic_cast<const ElementHoverMenuButtonsComponent*>(&children[2].component().customComponent());
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->state(), HoverState::hover(HoverButton::createRelationship()));
  EXPECT_EQ(buttons->elementIdentifier(), hoverMenuTestElement);
}

TEST(ElementHoverMenuOutlineComponent, DashesAreAnOpaqueFixedGrey) {
  const auto outline =
      ElementHoverMenuOutlineComponentLayout::computeFor(hoverMenuTestFrame, CanvasScaleContext::forExport(1));
  EXPECT_EQ(outline.frame(), vellox::Rect(-12, -12, 96, 60));
  const ElementHoverMenuOutlineComponent component(outline.relativeLayout());
  EXPECT_EQ(component.component(), vellox::RelativeComponent(DashedOutlineComponent(
                                       outline.relativeLayout().outlinePattern(), vellox::Color(0.6, 0.6, 0.6, 1.0))));
}

TEST(ElementHoverMenuHitAreaComponent, DrawsNothingUnlessTheDebugAppearanceShowsIt) {
  const ElementHoverMenuHitAreaComponentLayout layout({126.6f, 90.6f});
  const auto expected = [&](std::optional<vellox::FillStyle> fill, std::optional<vellox::StrokeStyle> stroke) {
    return vellox::RelativeComponent(
        vellox::hitArea(ElementHoverMenuHitArea{hoverMenuTestElement},
                        vellox::rect(layout.size(), vellox::ShapeFillSpan::toInnerStrokePath, fill, stroke)));
  };
  EXPECT_EQ(ElementHoverMenuHitAreaComponent(layout, hoverMenuTestElement, {false}).component(),
            expected(std::nullopt, std::nullopt));
  EXPECT_EQ(ElementHoverMenuHitAreaComponent(layout, hoverMenuTestElement, {true}).component(),
            expected(vellox::FillStyle(vellox::Color(1, 0.5, 0, 0.1), vellox::FillRule::evenOdd),
                     vellox::StrokeStyle(vellox::Color(1, 0.5, 0, 0.5), 1, vellox::LineCap::butt,
                                         vellox::LineJoin::miter(10), std::nullopt)));
}

}  // namespace
}  // namespace plexa_core
