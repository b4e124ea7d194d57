#include <gtest/gtest.h>

#include <optional>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/Component.h"

#include "ElementHoverMenuTestSupport.h"

namespace plexa_core {
namespace {

using plexa_model::GridRect;
using HoverButton = ElementHoverMenuButton;
using HoverSide = ElementHoverMenuResizeButton;
using HoverState = ElementHoverMenuState;

// The menu alone on the interaction layer of a canvas.
vellox::Canvas hoverMenuTestCanvas(const ElementHoverMenuCanvasObject& menu) {
  return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt),
                        vellox::CanvasContent([&](vellox::CanvasContent& content) {
                          content.appendObject(menu, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t1"));
                        }));
}

TEST(ElementHoverMenuCanvasObject, HitTestsFindButtonsBeforeTheInvisibleMenuArea) {
  const ElementHoverMenuCanvasObject menu(hoverMenuTestElement, hoverMenuTestFrame, HoverState::normal(),
                                          ElementHoverMenuDebugAppearance{false}, CanvasScaleContext::forExport(1));
  const vellox::Canvas canvas = hoverMenuTestCanvas(menu);
  const vellox::AnyHitArea area = ElementHoverMenuHitArea{hoverMenuTestElement};
  const auto button = [](HoverButton b) {
    return vellox::AnyHitArea(ElementHoverMenuButtonHitArea{hoverMenuTestElement, b});
  };
  struct Case {
    vellox::Point point;
    std::optional<vellox::AnyHitArea> expected;
  };
  const std::vector<Case> cases{
      // In the hit rectangle, outside the outline: the menu stays.
      {{-20, 40}, area},
      {{-27.2f, -27.2f}, area},
      {{36, 18}, area},
      // The buttons' squares, edges included.
      {{-11.5f, 18}, button(HoverButton::resizeElement(HoverSide::left))},
      {{-16, 13.5f}, button(HoverButton::resizeElement(HoverSide::left))},
      {{83.5f, 18}, button(HoverButton::resizeElement(HoverSide::right))},
      {{83.5f, -12.5f}, button(HoverButton::createRelationship())},
      {{75, -21}, button(HoverButton::createRelationship())},
      // Under a button's shadow but off its square.
      {{-11.5f, 24.5f}, area},
      {{83.5f, -2.5f}, area},
      // Beyond the margin.
      {{-28, 0}, std::nullopt},
      {{100, 64}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.debugDescription());
    EXPECT_EQ(vellox::hitTest(canvas, c.point, vellox::HitTestConstraint()), c.expected);
  }
  // The constraint of the menu area alone still finds the area under a button.
  const vellox::HitTestConstraint areaOnly(std::unordered_set{vellox::CanvasLayer(5)},
                                           std::vector<std::type_index>{typeid(ElementHoverMenuHitArea)});
  EXPECT_EQ(vellox::hitTest(canvas, {-11.5f, 18}, areaOnly), area);
}

TEST(ElementHoverMenuCanvasObject, ResizingShowsOneButtonAndLeavesAreaAndOutline) {
  const ElementHoverMenuCanvasObject normal(hoverMenuTestElement, hoverMenuTestFrame, HoverState::normal(),
                                            ElementHoverMenuDebugAppearance{false}, CanvasScaleContext::forExport(1));
  ElementHoverMenuCanvasObject resizing = normal;
  resizing.setState(HoverState::resizing(HoverSide::left));
  const vellox::AbsoluteComponent before = normal.provideComponent();
  const vellox::AbsoluteComponent after = resizing.provideComponent();
  EXPECT_EQ(after.frame(), before.frame());
  const auto& beforeChildren = before.component()
                                   .customComponent()
                                   .component()
                                   .builtinComponent()
                                   .as<vellox::CompositeComponent>()
                                   .childComponents();
  const auto& afterChildren = after.component()
                                  .customComponent()
                                  .component()
                                  .builtinComponent()
                                  .as<vellox::CompositeComponent>()
                                  .childComponents();
  EXPECT_EQ(afterChildren[0], beforeChildren[0]);
  EXPECT_EQ(afterChildren[1], beforeChildren[1]);
  const vellox::Canvas canvas = hoverMenuTestCanvas(resizing);
  EXPECT_EQ(vellox::hitTest(canvas, {-11.5f, 18}, vellox::HitTestConstraint()),
            vellox::AnyHitArea(ElementHoverMenuButtonHitArea{hoverMenuTestElement,
                                                             HoverButton::resizeElement(HoverSide::left)}));
  EXPECT_EQ(vellox::hitTest(canvas, {83.5f, 18}, vellox::HitTestConstraint()),
            vellox::AnyHitArea(ElementHoverMenuHitArea{hoverMenuTestElement}));
}

TEST(ElementHoverMenuCanvasObject, HasTheFixedIdentifierAndFollowsTheZoomAndItsFrame) {
  ElementHoverMenuCanvasObject menu(hoverMenuTestElement, hoverMenuTestFrame, HoverState::normal(),
                                    ElementHoverMenuDebugAppearance{false}, CanvasScaleContext::forExport(1));
  EXPECT_EQ(menu.identifier(), canvas_object_identifier::elementHoverMenu());
  EXPECT_EQ(menu.identifier().rawValue(), "elementHoverMenu");
  expectHoverMenuRectNear(menu.provideComponent().frame(), {-27.3f, -27.3f, 126.6f, 90.6f});

  menu.setElementFrame(GridRect(2, 1, 4, 2));
  expectHoverMenuRectNear(menu.provideComponent().frame(), {36 - 27.3f, 18 - 27.3f, 126.6f, 90.6f});

  // The store rescales it with every other scalable object.
  vellox::CanvasContent content(
      [&](vellox::CanvasContent& c) { c.appendObject(menu, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t1")); });
  canvas_content::setScaleContext(content, CanvasScaleContext::forExport(3.5f), vellox::CanvasChangeToken("t2"));
  const auto* zoomed =
      content.object(canvas_object_identifier::elementHoverMenu())->getIf<ElementHoverMenuCanvasObject>();
  ASSERT_NE(zoomed, nullptr);
  EXPECT_EQ(zoomed->scaleContext(), CanvasScaleContext::forExport(3.5f));
  EXPECT_EQ(zoomed->elementFrame(), GridRect(2, 1, 4, 2));
  expectHoverMenuRectNear(zoomed->provideComponent().frame(),
                                 {126 - 58.85f, 63 - 58.85f, 252 + 2 * 58.85f, 126 + 2 * 58.85f});
}

}  // namespace
}  // namespace plexa_core
