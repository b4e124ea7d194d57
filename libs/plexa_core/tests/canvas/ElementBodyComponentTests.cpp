#include "plexa_core/canvas/ElementBodyComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementShapeGroupComponent.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;

const plexa_model::ElementGeometry elementBodyTestGeometry(GridRect(1, 2, 6, 4), plexa_model::SubGridSize(0, 0));

ElementCaptionDescriptor bodyTestCaption(const char* caption = "Order") {
  return ElementCaptionDescriptor::existing("A1", plexa_model::ElementCaption(caption), "Caption", false);
}

plexa_model::ElementTypeAttributes bodyTestAttributes(ElementShape shape) {
  plexa_model::ElementTypeAttributes attributes;
  attributes.shape = shape;
  return attributes;
}

vellox::AbsoluteLayout<ElementBodyComponentLayout> bodyTestLayout(ElementShape shape, const ElementBodyAppearance& appearance,
                                                                  ElementShadowDescriptor shadow = ElementShadowDescriptor::regular) {
  const test_support::FakeTextMeasurer measurer;
  return ElementBodyComponentLayout::computeFor(elementBodyTestGeometry, bodyTestCaption(), bodyTestAttributes(shape), appearance,
                                                shadow, CanvasScaleContext::forExport(1), measurer);
}

ElementBodyAppearance bodyTestOverlayAppearance() {
  ElementBodyAppearance appearance = ElementBodyAppearance::forTypedPreview;
  appearance.debugAppearance.showsGeometryOverlay = true;
  return appearance;
}

// The child frames of a body in its own coordinates.
std::vector<vellox::Rect> bodyTestChildFrames(const ElementBodyComponentLayout& layout) {
  std::vector<vellox::Rect> frames = {layout.shapeGroupLayout().frame()};
  if (layout.decorationLayout()) frames.push_back(layout.decorationLayout()->frame());
  frames.push_back(layout.captionLayout().frame());
  if (layout.debugGeometryOverlayLayout()) frames.push_back(layout.debugGeometryOverlayLayout()->frame());
  return frames;
}

TEST(ElementBodyComponentLayout, ChildrenStartAtTheOriginAndTheirUnionIsTheBody) {
  for (const bool overlay : {false, true}) {
    for (std::int64_t raw = 0; raw < plexa_model::recordEnumCaseCount(ElementShape::rect); ++raw) {
      const auto shape = static_cast<ElementShape>(raw);
      SCOPED_TRACE(std::string(toString(shape)) + (overlay ? " with overlay" : ""));
      const auto body =
          bodyTestLayout(shape, overlay ? bodyTestOverlayAppearance() : ElementBodyAppearance::forTypedPreview);
      const bool decorated = shape == ElementShape::doubled || shape == ElementShape::sheet || shape == ElementShape::block;
      EXPECT_EQ(body.relativeLayout().decorationLayout().has_value(), decorated);
      EXPECT_EQ(body.relativeLayout().debugGeometryOverlayLayout().has_value(), overlay);
      const std::vector<vellox::Rect> frames = bodyTestChildFrames(body.relativeLayout());
      EXPECT_EQ(vellox::Rect::formingUnionOf(frames), vellox::Rect(vellox::Point::zero, body.size()));
      // The outline's shadow reaches furthest: 5 around the body frame (16, 34, 112, 76), and 1
      // more below.
      EXPECT_EQ(body.frame(), vellox::Rect(11, 29, 122, 87));
    }
  }
}

TEST(ElementBodyComponentLayout, TheOverlaySitsAtTheBodyFrameInCanvasCoordinates) {
  const auto body = bodyTestLayout(ElementShape::rect, bodyTestOverlayAppearance());
  const auto& overlay = *body.relativeLayout().debugGeometryOverlayLayout();
  EXPECT_EQ(overlay.frame().translated(body.position().vector()), vellox::Rect(16, 34, 112, 76));
  EXPECT_EQ(overlay.relativeLayout().modelFrameRect(), vellox::Rect(2, 2, 108, 72));
}

TEST(ElementBodyComponentLayout, ColoursAndTheDebugTextLookLeaveTheLayoutAlone) {
  const auto regular = bodyTestLayout(ElementShape::sheet, ElementBodyAppearance::forTypedPreview);
  ElementBodyAppearance highlighted = ElementBodyAppearance::forTypedPreview;
  highlighted.shapeAppearance = {ElementShapeBackgroundAppearance::edit, ElementShapeBorderAppearance::highlight};
  ElementBodyAppearance debugText = ElementBodyAppearance::forTypedPreview;
  debugText.captionAppearance.debugAppearance.textHasDebugAppearance = true;
  EXPECT_EQ(bodyTestLayout(ElementShape::sheet, highlighted), regular);
  EXPECT_EQ(bodyTestLayout(ElementShape::sheet, debugText), regular);
}

TEST(ElementBodyComponentLayout, TheDeepShadowGrowsTheBody) {
  const auto regular = bodyTestLayout(ElementShape::rect, ElementBodyAppearance::forTypedPreview);
  const auto deep = bodyTestLayout(ElementShape::rect, ElementBodyAppearance::forTypedPreview, ElementShadowDescriptor::deep);
  EXPECT_TRUE(deep.frame().contains(regular.frame()));
  EXPECT_GT(deep.size().width, regular.size().width);
  EXPECT_GT(deep.size().height, regular.size().height);
}

TEST(ElementBodyComponent, ChildrenRunShapesDecorationCaptionOverlay) {
  struct Case {
    ElementShape shape;
    bool overlay;
    std::vector<std::string_view> children;
  };
  const std::vector<Case> cases = {
      {ElementShape::rect, false, {"ElementShapeGroupComponent", "ElementCaptionComponent"}},
      {ElementShape::block, false, {"ElementShapeGroupComponent", "ElementDecorationComponent", "ElementCaptionComponent"}},
      {ElementShape::ellipse, true,
       {"ElementShapeGroupComponent", "ElementCaptionComponent", "ElementBodyDebugGeometryOverlayComponent"}},
      {ElementShape::doubled, true,
       {"ElementShapeGroupComponent", "ElementDecorationComponent", "ElementCaptionComponent",
        "ElementBodyDebugGeometryOverlayComponent"}},
  };
  const plexa_model::ThemeValues& theme = plexa_model::Theme::default_().values();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.shape)));
    const ElementBodyAppearance appearance = c.overlay ? bodyTestOverlayAppearance() : ElementBodyAppearance::forTypedPreview;
    const auto layout = bodyTestLayout(c.shape, appearance);
    const ElementBodyComponent body(layout.relativeLayout(), bodyTestCaption(), plexa_model::ElementCaptionStyle::default_,
                                    appearance, ElementShadowDescriptor::regular,
                                    theme.elementValues(plexa_model::ElementColorScheme::color2), theme.elementSharedValues);
    EXPECT_EQ(body.size(), layout.size());
    const auto& composite = body.component().builtinComponent().as<vellox::CompositeComponent>();
    std::vector<std::string_view> names;
    for (const vellox::AbsoluteComponent& child : composite.childComponents())
      names.push_back(child.component().customComponent().typeName());
    EXPECT_EQ(names, c.children);
    const auto& group = dynamic_cast<const ElementShapeGroupComponent&>(composite.childComponents()[0].component().customComponent());
    EXPECT_EQ(group.elementThemeValues(), theme.elementValues(plexa_model::ElementColorScheme::color2));
  }
}

}  // namespace
}  // namespace plexa_core
