#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHoverMenuButton.h"
#include "plexa_core/canvas/ElementHoverMenuButtonsComponent.h"
#include "plexa_core/canvas/ElementHoverMenuButtonsComponentLayout.h"
#include "plexa_core/canvas/ElementHoverMenuGeometry.h"
#include "vellox/geometry/Orientation.h"
#include "vellox/geometry/Polyline.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {
namespace {

using plexa_model::GridRect;
using HoverButton = ElementHoverMenuButton;
using HoverHighlight = ElementHoverMenuButtonHighlightState;
using HoverSide = ElementHoverMenuResizeButton;
using HoverState = ElementHoverMenuState;

const GridRect hoverButtonsTestFrame(0, 0, 4, 2);
const toolwerk::IdentifierOf<plexa_model::Element> hoverButtonsTestElement("e1");

TEST(ElementHoverMenuGeometry, OutlineLiesTheZoomedDistanceAndOnePointOutsideOnWholePoints) {
  struct Case {
    float factor;
    vellox::Rect elementRect;
    float distance;
    vellox::Rect outline;
    bool large;
  };
  for (const Case& c : {Case{1.0f, {0, 0, 72, 36}, 10.8f, {-12, -12, 96, 60}, false},
                        Case{1.5f, {0, 0, 108, 54}, 16.2f, {-18, -18, 144, 90}, false},
                        Case{1.9f, {0, 0, 136.8f, 68.4f}, 20.52f, {-22, -22, 181, 112}, true},
                        Case{3.5f, {0, 0, 252, 126}, 28.35f, {-30, -30, 312, 186}, true}}) {
    SCOPED_TRACE(c.factor);
    const auto geometry =
        ElementHoverMenuGeometry::computeFor(hoverButtonsTestFrame, CanvasScaleContext::forExport(c.factor));
    EXPECT_FLOAT_EQ(geometry.elementRect.width(), c.elementRect.width());
    EXPECT_FLOAT_EQ(geometry.elementRect.height(), c.elementRect.height());
    EXPECT_EQ(geometry.elementRect.origin, c.elementRect.origin);
    EXPECT_FLOAT_EQ(geometry.outlineDistance, c.distance);
    EXPECT_EQ(geometry.outlineRect, c.outline);
    EXPECT_EQ(geometry.usesLargeButtons, c.large);
  }
}

TEST(ElementHoverMenuButtonsComponentLayout, ButtonsSitOnTheOutlineWithTheirShadowsBelow) {
  const auto buttons = ElementHoverMenuButtonsComponentLayout::computeFor(hoverButtonsTestFrame, HoverState::normal(),
                                                                          CanvasScaleContext::forExport(1));
  EXPECT_EQ(buttons.frame(), vellox::Rect(-18, -23, 112, 48.5f));
  const ElementHoverMenuButtonsComponentLayout& layout = buttons.relativeLayout();
  ASSERT_TRUE(layout.leftResizeButtonLayout() && layout.rightResizeButtonLayout() &&
              layout.createRelationshipButtonLayout());

  // Inside the buttons layout, then back on the canvas.
  EXPECT_EQ(layout.leftResizeButtonLayout()->frame(), vellox::Rect(0, 34.5f, 13, 14));
  EXPECT_EQ(layout.rightResizeButtonLayout()->frame(), vellox::Rect(95, 34.5f, 13, 14));
  EXPECT_EQ(layout.createRelationshipButtonLayout()->frame(), vellox::Rect(91, 0, 21, 22));
  const vellox::Vector toCanvas(-18, -23);
  EXPECT_EQ(layout.leftResizeButtonLayout()->frame().translated(toCanvas), vellox::Rect(-18, 11.5f, 13, 14));

  // The squares, from the inner layouts of their own.
  EXPECT_EQ(ElementHoverMenuResizeButtonInnerComponentLayout::computeFor(HoverSide::left, hoverButtonsTestFrame,
                                                                         CanvasScaleContext::forExport(1)),
            vellox::AbsoluteLayout(vellox::Point(-16, 13.5f),
                                   ElementHoverMenuResizeButtonInnerComponentLayout({9, 9}, 0.5f)));
  EXPECT_EQ(ElementHoverMenuResizeButtonInnerComponentLayout::computeFor(HoverSide::right, hoverButtonsTestFrame,
                                                                         CanvasScaleContext::forExport(1))
                .frame(),
            vellox::Rect(79, 13.5f, 9, 9));
  const auto create = ElementHoverMenuCreateRelationshipButtonInnerComponentLayout::computeFor(
      hoverButtonsTestFrame, CanvasScaleContext::forExport(1));
  EXPECT_EQ(create.frame(), vellox::Rect(75, -21, 17, 17));
  EXPECT_EQ(create.relativeLayout().strokeWidth(), 0.5f);
  EXPECT_EQ(create.relativeLayout().cornerRadius(), 3);
  EXPECT_EQ(create.relativeLayout().iconStrokeWidth(), 1);
  EXPECT_EQ(layout.createRelationshipButtonLayout()->relativeLayout().shadowLayout(), vellox::ShadowLayout(-1, 2));
}

TEST(ElementHoverMenuButtonsComponentLayout, LargeButtonsAndShadowsOnlyAboveOnePointFive) {
  struct Case {
    float factor;
    float resizeSide, resizeStroke, createSide, createStroke, cornerRadius, iconStroke;
    vellox::ShadowLayout shadow;
  };
  for (const Case& c : {Case{1.5f, 9, 0.5f, 17, 0.5f, 3, 1, {-1, 2}}, Case{1.51f, 14, 1, 33, 1, 6, 2, {-2, 4}},
                        Case{3.5f, 14, 1, 33, 1, 6, 2, {-2, 4}}}) {
    SCOPED_TRACE(c.factor);
    const CanvasScaleContext context = CanvasScaleContext::forExport(c.factor);
    const auto layout =
        ElementHoverMenuButtonsComponentLayout::computeFor(hoverButtonsTestFrame, HoverState::normal(), context);
    const auto& resize = layout.relativeLayout().leftResizeButtonLayout()->relativeLayout();
    EXPECT_EQ(resize.wrappedLayout(),
              ElementHoverMenuResizeButtonInnerComponentLayout({c.resizeSide, c.resizeSide}, c.resizeStroke));
    EXPECT_EQ(resize.shadowLayout(), c.shadow);
    const auto& create = layout.relativeLayout().createRelationshipButtonLayout()->relativeLayout();
    EXPECT_EQ(create.wrappedLayout().size(), vellox::Size(c.createSide, c.createSide));
    EXPECT_EQ(create.wrappedLayout().strokeWidth(), c.createStroke);
    EXPECT_EQ(create.wrappedLayout().cornerRadius(), c.cornerRadius);
    EXPECT_EQ(create.wrappedLayout().iconStrokeWidth(), c.iconStroke);
    EXPECT_EQ(create.shadowLayout(), c.shadow);
    // Centred on the outline's top-right corner dash and on the middle of its left side.
    const vellox::Rect outline = ElementHoverMenuGeometry::computeFor(hoverButtonsTestFrame, context).outlineRect;
    const auto createSquare =
        ElementHoverMenuCreateRelationshipButtonInnerComponentLayout::computeFor(hoverButtonsTestFrame, context)
            .frame();
    EXPECT_FLOAT_EQ(createSquare.midX(), outline.maxX() - 0.5f);
    EXPECT_FLOAT_EQ(createSquare.midY(), outline.minY() - 0.5f);
    const auto leftSquare =
        ElementHoverMenuResizeButtonInnerComponentLayout::computeFor(HoverSide::left, hoverButtonsTestFrame, context)
            .frame();
    EXPECT_FLOAT_EQ(leftSquare.midX(), outline.minX() + 0.5f);
    EXPECT_FLOAT_EQ(leftSquare.midY(), outline.midY());
  }
}

TEST(ElementHoverMenuCreateRelationshipIcon, RisesFromTheLowerLeftIntoAnArrowHeadScaledToTheButton) {
  const vellox::Path small = elementHoverMenuCreateRelationshipIconPath({17, 17});
  const vellox::Path expected = vellox::Path::merging(
      std::vector{vellox::Path(vellox::Polyline({{4.25f, 12.75f}, {4.25f, 8.75f}, {9.75f, 8.75f}, {9.75f, 2.75f}})),
                  vellox::Path(vellox::Polyline({{6.75f, 6}, {9.75f, 2.75f}, {12.75f, 6}}))});
  EXPECT_EQ(small, expected.scaled(1.0625f, 1.0625f, vellox::Point::zero));
  EXPECT_EQ(small.sections().front(), vellox::PathSection::move({4.515625f, 13.546875f}));
  EXPECT_EQ(small.boundingRect().minY(), 2.921875f);
  EXPECT_EQ(elementHoverMenuCreateRelationshipIconPath({33, 33}),
            expected.scaled(2.0625f, 2.0625f, vellox::Point::zero));
}

TEST(ElementHoverMenuButtonHighlightState, FollowsTheHoveredButtonAndTheRunningResize) {
  struct Case {
    HoverState state;
    HoverHighlight left, right, create;
  };
  for (const Case& c :
       {Case{HoverState::normal(), HoverHighlight::normal, HoverHighlight::normal, HoverHighlight::normal},
        Case{HoverState::hover(HoverButton::resizeElement(HoverSide::left)), HoverHighlight::hovered,
             HoverHighlight::normal, HoverHighlight::normal},
        Case{HoverState::hover(HoverButton::resizeElement(HoverSide::right)), HoverHighlight::normal,
             HoverHighlight::hovered, HoverHighlight::normal},
        Case{HoverState::hover(HoverButton::createRelationship()), HoverHighlight::normal, HoverHighlight::normal,
             HoverHighlight::hovered},
        Case{HoverState::resizing(HoverSide::left), HoverHighlight::pressed, HoverHighlight::normal,
             HoverHighlight::normal},
        Case{HoverState::resizing(HoverSide::right), HoverHighlight::normal, HoverHighlight::pressed,
             HoverHighlight::normal}}) {
    SCOPED_TRACE(c.state.debugDescription());
    EXPECT_EQ(elementHoverMenuButtonHighlightState(c.state, HoverButton::resizeElement(HoverSide::left)), c.left);
    EXPECT_EQ(elementHoverMenuButtonHighlightState(c.state, HoverButton::resizeElement(HoverSide::right)), c.right);
    EXPECT_EQ(elementHoverMenuButtonHighlightState(c.state, HoverButton::createRelationship()), c.create);
  }
}

// What one drawn button says about itself.
struct HoverButtonsTestDrawnButton {
  HoverButton button;
  HoverHighlight highlight;
  vellox::Color shadowColor;
  vellox::Rect frame;

  bool operator==(const HoverButtonsTestDrawnButton&) const = default;
};

std::vector<HoverButtonsTestDrawnButton> hoverButtonsTestDrawnButtons(
    const ElementHoverMenuButtonsComponent& component) {
  std::vector<HoverButtonsTestDrawnButton> drawn;
  for (const vellox::AbsoluteComponent& child :
       component.component().builtinComponent().as<vellox::CompositeComponent>().childComponents()) {
    const vellox::CustomComponent& custom = child.component().customComponent();
    const auto& shadow =
        custom.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::ShadowComponent>();
    const auto& hitArea =
        shadow.component().builtinComponent().as<vellox::ContainerComponent>().as<vellox::HitAreaComponent>();
    const auto* buttonHitArea = hitArea.hitArea().getIf<ElementHoverMenuButtonHitArea>();
    EXPECT_NE(buttonHitArea, nullptr);
    if (!buttonHitArea) continue;
    EXPECT_EQ(buttonHitArea->elementIdentifier, hoverButtonsTestElement);
    HoverHighlight highlight = HoverHighlight::normal;
    if (const auto* resize = dynamic_cast<const ElementHoverMenuResizeButtonComponent*>(&custom)) {
      highlight = resize->highlightState();
      EXPECT_EQ(HoverButton::resizeElement(resize->resizeButton()), buttonHitArea->button);
    } else if (const auto* create = dynamic_cast<const ElementHoverMenuCreateRelationshipButtonComponent*>(&custom)) {
      highlight = create->highlightState();
    } else {
      ADD_FAILURE() << custom.debugDescription();
    }
    drawn.push_back({buttonHitArea->button, highlight, shadow.shadow().color(), child.frame()});
  }
  return drawn;
}

TEST(ElementHoverMenuButtonsComponent, StatesChooseAndHighlightTheButtons) {
  const vellox::Color shade = vellox::Color::black.withAlpha(0.2);
  const HoverButton left = HoverButton::resizeElement(HoverSide::left);
  const HoverButton right = HoverButton::resizeElement(HoverSide::right);
  const HoverButton create = HoverButton::createRelationship();
  struct Case {
    HoverState state;
    vellox::Rect layoutFrame;
    std::vector<HoverButtonsTestDrawnButton> buttons;
  };
  const std::vector<Case> cases{
      {HoverState::normal(),
       {-18, -23, 112, 48.5f},
       {{left, HoverHighlight::normal, shade, {0, 34.5f, 13, 14}},
        {right, HoverHighlight::normal, shade, {95, 34.5f, 13, 14}},
        {create, HoverHighlight::normal, shade, {91, 0, 21, 22}}}},
      {HoverState::hover(right),
       {-18, -23, 112, 48.5f},
       {{left, HoverHighlight::normal, shade, {0, 34.5f, 13, 14}},
        {right, HoverHighlight::hovered, shade, {95, 34.5f, 13, 14}},
        {create, HoverHighlight::normal, shade, {91, 0, 21, 22}}}},
      {HoverState::hover(create),
       {-18, -23, 112, 48.5f},
       {{left, HoverHighlight::normal, shade, {0, 34.5f, 13, 14}},
        {right, HoverHighlight::normal, shade, {95, 34.5f, 13, 14}},
        {create, HoverHighlight::hovered, shade, {91, 0, 21, 22}}}},
      // A pressed button lies flat: its shadow is clear, though the room for it stays.
      {HoverState::resizing(HoverSide::left),
       {-18, 11.5f, 13, 14},
       {{left, HoverHighlight::pressed, vellox::Color::clear, {0, 0, 13, 14}}}},
      {HoverState::resizing(HoverSide::right),
       {77, 11.5f, 13, 14},
       {{right, HoverHighlight::pressed, vellox::Color::clear, {0, 0, 13, 14}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state.debugDescription());
    const auto layout = ElementHoverMenuButtonsComponentLayout::computeFor(hoverButtonsTestFrame, c.state,
                                                                           CanvasScaleContext::forExport(1));
    EXPECT_EQ(layout.frame(), c.layoutFrame);
    const ElementHoverMenuButtonsComponent component(layout.relativeLayout(), hoverButtonsTestElement, c.state);
    EXPECT_EQ(component.size(), c.layoutFrame.size);
    EXPECT_EQ(hoverButtonsTestDrawnButtons(component), c.buttons);
  }
}

TEST(ElementHoverMenuButtonFaces, GreyGradientsDarkenWhenHoveredAndPressed) {
  struct Case {
    HoverHighlight highlight;
    double top, bottom, borderAlpha;
  };
  for (const Case& c : {Case{HoverHighlight::normal, 1.0, 0.95, 0.3}, Case{HoverHighlight::hovered, 0.95, 0.9, 0.3},
                        Case{HoverHighlight::pressed, 0.9, 0.8, 0.4}}) {
    SCOPED_TRACE(std::string(toString(c.highlight)));
    const vellox::FillStyle face(
        vellox::LinearGradient(vellox::Orientation::vertical, vellox::Color(c.top, 1.0), vellox::Color(c.bottom, 1.0)),
        vellox::defaultFillRule);
    const auto border = [&](float width) {
      return vellox::StrokeStyle(vellox::Color(0, 0, 0, c.borderAlpha), width, vellox::LineCap::butt,
                                 vellox::LineJoin::miter(10), std::nullopt);
    };

    const ElementHoverMenuResizeButtonInnerComponent resize(
        ElementHoverMenuResizeButtonInnerComponentLayout({9, 9}, 0.5f), c.highlight);
    EXPECT_EQ(resize.component(), vellox::RelativeComponent(vellox::rect(
                                      {9, 9}, vellox::ShapeFillSpan::toInnerStrokePath, face, border(0.5f))));

    const vellox::Path icon = elementHoverMenuCreateRelationshipIconPath({33, 33});
    const ElementHoverMenuCreateRelationshipButtonInnerComponent create(
        ElementHoverMenuCreateRelationshipButtonInnerComponentLayout({33, 33}, 1, 6, icon, 2), c.highlight);
    const vellox::StrokeStyle iconStroke(vellox::Color::black, 2, vellox::LineCap::round, vellox::LineJoin::round(),
                                         std::nullopt);
    EXPECT_EQ(
        create.component(),
        vellox::RelativeComponent(vellox::composite(
            {33, 33},
            {vellox::AbsoluteComponent(
                 {0, 0}, vellox::roundedRect({33, 33}, 6, vellox::ShapeFillSpan::toInnerStrokePath, face, border(1))),
             vellox::AbsoluteComponent({0, 0}, vellox::path(icon, {33, 33}, std::nullopt, iconStroke))})));
  }
}

}  // namespace
}  // namespace plexa_core
