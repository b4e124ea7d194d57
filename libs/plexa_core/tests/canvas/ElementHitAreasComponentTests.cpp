#include "plexa_core/canvas/ElementHitAreasComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/HitTest.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;

void expectHitAreasRectNear(const vellox::Rect& actual, const vellox::Rect& expected) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-4) << "x";
  EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-4) << "y";
  EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4) << "width";
  EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4) << "height";
}

TEST(ElementHitAreasComponentLayout, TheBandReachesSixTenthsOfACellBeyondTheFrame) {
  const auto layout =
      ElementHitAreasComponentLayout::computeFor(GridRect(2, 3, 1, 1), ElementShape::rect, CanvasScaleContext::forExport(1));
  expectHitAreasRectNear(layout.frame(), {25.2f, 43.2f, 39.6f, 39.6f});
  expectHitAreasRectNear(layout.relativeLayout().attachmentLayout().frame(), {0, 0, 39.6f, 39.6f});
  // The body hit area is the body frame, 2 beyond the grid lines.
  const auto& body = layout.relativeLayout().bodyLayout();
  expectHitAreasRectNear(body.frame(), {8.8f, 8.8f, 22, 22});
  ASSERT_EQ(body.relativeLayout().shapes().size(), 1u);
  EXPECT_EQ(body.relativeLayout().shapes()[0].boundingRect(), vellox::Rect(0, 0, 22, 22));
}

TEST(ElementHitAreasComponentLayout, TheBandFollowsTheDimensionsCell) {
  const auto trigger =
      ElementAttachmentTriggerHitAreaComponentLayout::computeFor(GridRect(2, 3, 1, 1), CanvasScaleContext::forExport(2));
  // The frame is (72, 108, 36, 36).
  expectHitAreasRectNear(trigger.frame(), {72 - 21.6f, 108 - 21.6f, 36 + 43.2f, 36 + 43.2f});
}

TEST(ElementHitAreasComponentLayout, BodyHitAreaCoversEveryBodyShapeFromTheBodyFrame) {
  for (std::int64_t raw = 0; raw < plexa_model::recordEnumCaseCount(ElementShape::rect); ++raw) {
    const auto shape = static_cast<ElementShape>(raw);
    SCOPED_TRACE(std::string(toString(shape)));
    const auto body = ElementBodyHitAreaComponentLayout::computeFor(GridRect(1, 2, 6, 4), shape,
                                                                    CanvasScaleContext::forExport(1));
    EXPECT_EQ(body.frame(), vellox::Rect(16, 34, 112, 76));
    EXPECT_EQ(body.relativeLayout().shapes().size(), shape == ElementShape::stack ? 2u : 1u);
  }
}

// One element's hit areas as the only object of a canvas.
class HitAreasTestObject final : public vellox::CanvasObject {
 public:
  HitAreasTestObject(GridRect frame, ElementShape shape) : frame_(frame), shape_(shape) {}
  const vellox::CanvasObjectIdentifier& identifier() const override { return identifier_; }
  vellox::AbsoluteComponent provideComponent() const override {
    return vellox::absolute(
        ElementHitAreasComponentLayout::computeFor(frame_, shape_, CanvasScaleContext::forExport(1)),
        [](const ElementHitAreasComponentLayout& layout) { return ElementHitAreasComponent(layout, "E1"); });
  }

 private:
  vellox::CanvasObjectIdentifier identifier_ = "element_E1";
  GridRect frame_;
  ElementShape shape_;
};

vellox::Canvas hitAreasTestCanvas(ElementShape shape) {
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.appendObject(HitAreasTestObject(GridRect(0, 0, 6, 4), shape), vellox::CanvasLayer(1), vellox::CanvasChangeToken("t"));
  });
  return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt), std::move(content));
}

const std::vector<std::type_index> hitAreasBothTypes = {typeid(ElementBodyHitArea), typeid(ElementAttachmentTriggerHitArea)};
const std::vector<std::type_index> hitAreasTriggerOnly = {typeid(ElementAttachmentTriggerHitArea)};

TEST(ElementHitAreasComponent, CanvasHitTestsTellBodyFromBand) {
  // The ellipse's body frame is (-2, -2, 112, 76); its corner lies off the ellipse. The band
  // reaches 10.8 beyond the frame (0, 0, 108, 72).
  enum class Expected { body, trigger, nothing };
  struct Case {
    const char* name;
    ElementShape shape;
    vellox::Point point;
    std::vector<std::type_index> types;
    Expected expected;
  };
  const std::vector<Case> cases = {
      {"ellipse centre", ElementShape::ellipse, {54, 36}, hitAreasBothTypes, Expected::body},
      {"ellipse corner off the ellipse", ElementShape::ellipse, {1, 1}, hitAreasBothTypes, Expected::trigger},
      {"rect corner on the body", ElementShape::rect, {1, 1}, hitAreasBothTypes, Expected::body},
      {"band beside the body", ElementShape::rect, {-8, 36}, hitAreasBothTypes, Expected::trigger},
      {"trigger-only on the body", ElementShape::rect, {54, 36}, hitAreasTriggerOnly, Expected::trigger},
      {"beyond the band", ElementShape::rect, {-11, 36}, hitAreasBothTypes, Expected::nothing},
      {"stack rear card", ElementShape::stack, {105, 70}, hitAreasBothTypes, Expected::body},
      {"stack front card", ElementShape::stack, {1, 1}, hitAreasBothTypes, Expected::body},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vellox::Canvas canvas = hitAreasTestCanvas(c.shape);
    const std::optional<vellox::AnyHitArea> hit =
        vellox::hitTest(canvas, c.point, vellox::HitTestConstraint(std::unordered_set<vellox::CanvasLayer>{vellox::CanvasLayer(1)}, c.types));
    switch (c.expected) {
      case Expected::body:
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(*hit, vellox::AnyHitArea(ElementBodyHitArea("E1")));
        break;
      case Expected::trigger:
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(*hit, vellox::AnyHitArea(ElementAttachmentTriggerHitArea("E1")));
        break;
      case Expected::nothing:
        EXPECT_FALSE(hit.has_value());
        break;
    }
    if (hit) {
      const ElementHitArea* element = elementHitArea(*hit);
      ASSERT_NE(element, nullptr);
      EXPECT_EQ(element->elementIdentifier(), toolwerk::IdentifierOf<plexa_model::Element>("E1"));
    }
  }
}

struct HitAreasTestOtherHitArea {
  std::string debugDescription() const { return "other"; }
};

TEST(ElementHitArea, ValuesCompareByElementAndPrintIt) {
  EXPECT_EQ(ElementBodyHitArea("A"), ElementBodyHitArea("A"));
  EXPECT_FALSE(ElementBodyHitArea("A") == ElementBodyHitArea("B"));
  EXPECT_NE(vellox::AnyHitArea(ElementBodyHitArea("A")), vellox::AnyHitArea(ElementAttachmentTriggerHitArea("A")));
  EXPECT_EQ(ElementBodyHitArea("A").debugDescription(), "ElementBodyHitArea(elementIdentifier=A)");
  EXPECT_EQ(elementHitArea(vellox::AnyHitArea(HitAreasTestOtherHitArea{})), nullptr);
}

}  // namespace
}  // namespace plexa_core
