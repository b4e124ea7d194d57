#include "plexa_core/canvas/ElementShapeGroupComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementShapeGroupComponentLayout.h"
#include "vellox/geometry/RoundedRect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;
using plexa_model::ThemeColor;

// Seven colours told apart by their red component.
const plexa_model::ElementThemeValues elementShapeTestColors{
    ThemeColor(0.1, 0, 0, 1), ThemeColor(0.2, 0, 0, 1), ThemeColor(0.3, 0, 0, 1), ThemeColor(0.4, 0, 0, 1),
    ThemeColor(0.5, 0, 0, 1), ThemeColor(0.6, 0, 0, 0.5), ThemeColor(0.7, 0, 0, 0.25)};

vellox::Color shapeTestRed(double value, double alpha = 1) { return vellox::Color(value, 0, 0, alpha); }

// An outline bounded by (-2, -2, 76, 40) at the factor 1.
const GridRect shapeTestFourByTwo(0, 0, 4, 2);

const vellox::CompositeComponent& shapeGroupCompositeBody(const vellox::CustomComponent& component) {
  const vellox::RelativeComponent& body = component.component();
  EXPECT_FALSE(body.isCustom());
  return body.builtinComponent().as<vellox::CompositeComponent>();
}

template <class Custom>
const Custom& shapeGroupCustomChild(const vellox::RelativeComponent& component) {
  const Custom* custom = dynamic_cast<const Custom*>(&component.customComponent());
  EXPECT_NE(custom, nullptr);
  return *custom;
}

// ---- Layouts ----

TEST(ElementShapeGroupComponentLayout, ShadowsGrowTheFrameByTheirBlurAndDropBelow) {
  struct Case {
    ElementShadowDescriptor descriptor;
    vellox::Rect frame;
    vellox::ShadowLayout shadow;
  };
  for (const Case& c : {Case{ElementShadowDescriptor::regular, {-7, -7, 86, 51}, {-1, 5}},
                        Case{ElementShadowDescriptor::deep, {-14, -14, 100, 68}, {-4, 12}}}) {
    SCOPED_TRACE(std::string(toString(c.descriptor)));
    const auto group = ElementShapeGroupComponentLayout::computeFor(shapeTestFourByTwo, ElementShape::rect, c.descriptor,
                                                                   CanvasScaleContext::forExport(1));
    EXPECT_EQ(group.frame(), c.frame);
    ASSERT_EQ(group.relativeLayout().shapeLayouts().size(), 1u);
    const auto& outline = group.relativeLayout().shapeLayouts()[0];
    EXPECT_EQ(outline.frame(), vellox::Rect(vellox::Point(0, 0), c.frame.size));
    EXPECT_EQ(outline.relativeLayout().shadowLayout(), c.shadow);
    const ElementShapeInnerComponentLayout& inner = outline.relativeLayout().wrappedLayout();
    EXPECT_EQ(inner.size(), vellox::Size(76, 40));
    EXPECT_EQ(inner.shape(), vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 76, 40), 4)));
    EXPECT_EQ(inner.strokeWidth(), 3);
  }
}

TEST(ElementShapeGroupComponentLayout, BorderAndShadowsScaleWithTheDimensionFactor) {
  const CanvasScaleContext context = CanvasScaleContext::forExport(2);
  const auto regular = ElementShapeGroupComponentLayout::computeFor(shapeTestFourByTwo, ElementShape::ellipse,
                                                                     ElementShadowDescriptor::regular, context);
  const auto& outline = regular.relativeLayout().shapeLayouts()[0].relativeLayout();
  EXPECT_EQ(outline.wrappedLayout().strokeWidth(), 6);
  EXPECT_EQ(outline.shadowLayout(), vellox::ShadowLayout(-2, 10));
  const auto deep = ElementShapeGroupComponentLayout::computeFor(shapeTestFourByTwo, ElementShape::ellipse,
                                                                  ElementShadowDescriptor::deep, context);
  EXPECT_EQ(deep.relativeLayout().shapeLayouts()[0].relativeLayout().shadowLayout(), vellox::ShadowLayout(-8, 24));
}

TEST(ElementShapeGroupComponentLayout, InnerLayoutsSitAtTheOutlinesInCanvasCoordinates) {
  const std::vector<vellox::AbsoluteLayout<ElementShapeInnerComponentLayout>> stack =
      ElementShapeInnerComponentLayout::computeFor(GridRect(0, 0, 6, 4), ElementShape::stack,
                                                   CanvasScaleContext::forExport(1));
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[0].frame(), vellox::Rect(7, 7, 103, 67));
  EXPECT_EQ(stack[1].frame(), vellox::Rect(-2, -2, 103, 67));
  for (const auto& card : stack)
    EXPECT_EQ(card.relativeLayout().shape(),
              vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 103, 67), 4)));
}

TEST(ElementShapeGroupComponentLayout, DeepStackLiftsOnlyItsRearCard) {
  const auto group = ElementShapeGroupComponentLayout::computeFor(GridRect(0, 0, 6, 4), ElementShape::stack,
                                                                 ElementShadowDescriptor::deep,
                                                                 CanvasScaleContext::forExport(1));
  const auto& layouts = group.relativeLayout().shapeLayouts();
  ASSERT_EQ(layouts.size(), 2u);
  EXPECT_EQ(layouts[0].relativeLayout().shadowLayout(), vellox::ShadowLayout(-4, 12));
  EXPECT_EQ(layouts[1].relativeLayout().shadowLayout(), vellox::ShadowLayout(-1, 5));
  // Rear card (7, 7) grown by 12 and 4 below; front card (-2, -2) grown by 5 and 1 below.
  EXPECT_EQ(group.frame(), vellox::Rect::fromMinMax(-7, -7, 122, 90));
  EXPECT_EQ(layouts[0].frame(), vellox::Rect(2, 2, 127, 95));
  EXPECT_EQ(layouts[1].frame(), vellox::Rect(0, 0, 113, 78));
}

// ---- Components ----

TEST(ElementShapeInnerComponent, ColoursFollowTheAppearance) {
  struct Case {
    ElementShapeAppearance appearance;
    vellox::Color fill;
    vellox::Color border;
  };
  using Background = ElementShapeBackgroundAppearance;
  using Border = ElementShapeBorderAppearance;
  const std::vector<Case> cases = {
      {ElementShapeAppearance::forTypedPreview, shapeTestRed(0.1), shapeTestRed(0.4)},
      {{Background::highlight, Border::regular}, shapeTestRed(0.2), shapeTestRed(0.4)},
      {{Background::edit, Border::highlight}, shapeTestRed(0.3), shapeTestRed(0.5)},
      {{Background::regular, Border::highlight}, shapeTestRed(0.1), shapeTestRed(0.5)},
  };
  const ElementShapeInnerComponentLayout layout(vellox::Size(76, 40),
                                                vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 76, 40), 4)),
                                                6);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.appearance.backgroundAppearance)) + "/" +
                 std::string(toString(c.appearance.borderAppearance)));
    const ElementShapeInnerComponent inner(layout, c.appearance, elementShapeTestColors);
    const vellox::RelativeComponent expected = vellox::shape(
        layout.shape(), vellox::ShapeFillSpan::toMiddleStrokePath, vellox::FillStyle(c.fill, vellox::FillRule::evenOdd),
        vellox::StrokeStyle(c.border, 6, vellox::LineCap::butt, vellox::LineJoin::miter(10), std::nullopt));
    EXPECT_EQ(inner.component(), expected);
    EXPECT_EQ(inner.size(), vellox::Size(76, 40));
  }
}

TEST(ElementShapeComponent, ShadowColourFollowsItsSize) {
  const auto group = ElementShapeGroupComponentLayout::computeFor(shapeTestFourByTwo, ElementShape::rect,
                                                                 ElementShadowDescriptor::regular,
                                                                 CanvasScaleContext::forExport(1));
  const ElementShapeShadowedLayout& layout = group.relativeLayout().shapeLayouts()[0].relativeLayout();
  for (const auto& [size, color] : {std::pair{ElementShapeShadowSize::regular, shapeTestRed(0.6, 0.5)},
                                    std::pair{ElementShapeShadowSize::large, shapeTestRed(0.7, 0.25)}}) {
    SCOPED_TRACE(std::string(toString(size)));
    const ElementShapeComponent shape(layout, ElementShapeAppearance::forTypedPreview, size, elementShapeTestColors);
    const vellox::RelativeComponent expected = vellox::shadow(
        vellox::Shadow(layout.shadowLayout(), color),
        ElementShapeInnerComponent(layout.wrappedLayout(), ElementShapeAppearance::forTypedPreview, elementShapeTestColors));
    EXPECT_EQ(shape.component(), expected);
    // The component takes the room its shadow needs, as its layout does.
    EXPECT_EQ(shape.size(), layout.size());
  }
}

TEST(ElementShapeGroupComponent, DeepStackDrawsTheRearCardFirstWithTheLargeShadow) {
  const auto group = ElementShapeGroupComponentLayout::computeFor(GridRect(0, 0, 6, 4), ElementShape::stack,
                                                                 ElementShadowDescriptor::deep,
                                                                 CanvasScaleContext::forExport(1));
  const ElementShapeAppearance highlighted{ElementShapeBackgroundAppearance::highlight,
                                           ElementShapeBorderAppearance::highlight};
  const ElementShapeGroupComponent component(group.relativeLayout(), highlighted, ElementShadowDescriptor::deep,
                                             elementShapeTestColors);
  const vellox::CompositeComponent& composite = shapeGroupCompositeBody(component);
  EXPECT_EQ(composite.size(), group.size());
  ASSERT_EQ(composite.childComponents().size(), 2u);
  const std::vector<ElementShapeShadowSize> sizes = {ElementShapeShadowSize::large, ElementShapeShadowSize::regular};
  for (std::size_t index = 0; index < 2; ++index) {
    SCOPED_TRACE(index);
    const vellox::AbsoluteComponent& child = composite.childComponents()[index];
    const auto& layout = group.relativeLayout().shapeLayouts()[index];
    EXPECT_EQ(child.position(), layout.position());
    const ElementShapeComponent& shape = shapeGroupCustomChild<ElementShapeComponent>(child.component());
    EXPECT_EQ(shape.shadowSize(), sizes[index]);
    EXPECT_EQ(shape.layout(), layout.relativeLayout());
    EXPECT_EQ(shape.appearance(), highlighted);
  }
}

TEST(ElementShapeGroupComponent, RegularShadowForEveryOutline) {
  const auto group = ElementShapeGroupComponentLayout::computeFor(GridRect(0, 0, 6, 4), ElementShape::stack,
                                                                 ElementShadowDescriptor::regular,
                                                                 CanvasScaleContext::forExport(1));
  const ElementShapeGroupComponent component(group.relativeLayout(), ElementShapeAppearance::forTypedPreview,
                                             ElementShadowDescriptor::regular, elementShapeTestColors);
  for (const vellox::AbsoluteComponent& child : shapeGroupCompositeBody(component).childComponents())
    EXPECT_EQ(shapeGroupCustomChild<ElementShapeComponent>(child.component()).shadowSize(), ElementShapeShadowSize::regular);
}

}  // namespace
}  // namespace plexa_core
