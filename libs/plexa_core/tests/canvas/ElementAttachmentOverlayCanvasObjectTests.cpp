#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "ElementAttachmentOverlayTestSupport.h"
#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DynamicColorableCanvasObject.h"
#include "plexa_core/canvas/ElementAttachmentOverlayCanvasObject.h"
#include "plexa_core/canvas/ElementAttachmentOverlayComponent.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/canvas/ThemeableCanvasObject.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/CanvasLayer.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

using AnchorsMap = ElementAttachmentOverlayAnchorsMap;
using OverlayLayout = ElementAttachmentOverlayComponentLayout;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::ElementShape;
using plexa_model::GridRectEdge;

ElementInteractiveAnchor overlayObjectEdge(GridRectEdge edge) {
  return ElementInteractiveAnchor::edge(ElementAnchor(edge));
}

std::shared_ptr<const plexa_model::ThemeValues> overlayObjectTheme() {
  return std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
}

// The 10 × 5 element of the fragment examples at the origin, zoom 1.
ElementAttachmentOverlayCanvasObject overlayObject(const AnchorsMap& map,
                                                   std::optional<ElementInteractiveAnchor> covered = std::nullopt,
                                                   bool showsFragmentMap = false, float factor = 1) {
  return ElementAttachmentOverlayCanvasObject(map, covered, attachmentOverlayTestElement,
                                              attachmentOverlayGeometry(0, 0, 10, 5), ElementShape::rect,
                                              ElementAttachmentOverlayDebugAppearance{showsFragmentMap},
                                              overlayObjectTheme(), CanvasScaleContext::forExport(factor));
}

const ElementAttachmentOverlayComponent& overlayComponentOf(const vellox::AbsoluteComponent& component) {
  return dynamic_cast<const ElementAttachmentOverlayComponent&>(component.component().customComponent());
}

// The overlay's two children: fragment map, then highlight.
const std::vector<vellox::AbsoluteComponent>& overlayChildren(const vellox::AbsoluteComponent& component) {
  return overlayComponentOf(component)
      .component()
      .builtinComponent()
      .as<vellox::CompositeComponent>()
      .childComponents();
}

// The fragment map's children: the optional tint, then the fragments' composite.
const std::vector<vellox::AbsoluteComponent>& fragmentMapChildren(const vellox::AbsoluteComponent& overlay) {
  return overlayChildren(overlay)[0]
      .component()
      .customComponent()
      .component()
      .builtinComponent()
      .as<vellox::CompositeComponent>()
      .childComponents();
}

vellox::Canvas overlayTestCanvas(const ElementAttachmentOverlayCanvasObject& overlay) {
  return vellox::Canvas(vellox::CanvasBackground(std::nullopt, std::nullopt),
                        vellox::CanvasContent([&](vellox::CanvasContent& content) {
                          content.prependObject(overlay, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t1"));
                        }));
}

const vellox::HitTestConstraint overlayAnchorsOnly(std::unordered_set{vellox::CanvasLayer(5)},
                                                   std::vector<std::type_index>{
                                                       typeid(ElementAttachmentOverlayInteractiveAnchorHitArea)});

vellox::AnyHitArea overlayHit(const ElementInteractiveAnchor& anchor) {
  return ElementAttachmentOverlayInteractiveAnchorHitArea{{attachmentOverlayTestElement, anchor}};
}

TEST(ElementAttachmentOverlayCanvasObject, HitTestsNameTheElementAndTheAnchorUnderThePointer) {
  const vellox::Canvas canvas = overlayTestCanvas(overlayObject(AnchorsMap::edgeMiddlePointsAndCenter()));
  struct Case {
    std::string name;
    vellox::Point point;
    std::optional<vellox::AnyHitArea> expected;
  };
  const std::vector<Case> cases{
      {"top, in the margin", {90, -5}, overlayHit(overlayObjectEdge(GridRectEdge::top))},
      {"top, inside the frame", {90, 20}, overlayHit(overlayObjectEdge(GridRectEdge::top))},
      {"centre", {90, 45}, overlayHit(ElementInteractiveAnchor::center())},
      {"right", {185, 45}, overlayHit(overlayObjectEdge(GridRectEdge::right))},
      {"bottom", {90, 95}, overlayHit(overlayObjectEdge(GridRectEdge::bottom))},
      {"left, in the corner", {-10, -10}, overlayHit(overlayObjectEdge(GridRectEdge::left))},
      // On the line shared by the top and left fragments: the later-listed fragment, every time.
      {"top and left boundary", {0, -5}, overlayHit(overlayObjectEdge(GridRectEdge::left))},
      {"beyond the margin", {90, -11}, std::nullopt},
      {"beyond the margin, right", {191, 45}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int run = 0; run < 2; ++run) EXPECT_EQ(vellox::hitTest(canvas, c.point, overlayAnchorsOnly), c.expected);
  }
  // The highlight holds no hit areas: without a constraint the same fragment answers over a circle.
  EXPECT_EQ(vellox::hitTest(canvas, {90, -0.5f}, vellox::HitTestConstraint()),
            overlayHit(overlayObjectEdge(GridRectEdge::top)));
}

TEST(ElementAttachmentOverlayCanvasObject, ShowingTheFragmentMapDrawsItAndLeavesTheHitAreas) {
  const ElementAttachmentOverlayCanvasObject hidden = overlayObject(AnchorsMap::edgeMiddlePointsAndCenter());
  ElementAttachmentOverlayCanvasObject shown = hidden;
  shown.setDebugAppearance(ElementAttachmentOverlayDebugAppearance{true});
  const vellox::AbsoluteComponent hiddenComponent = hidden.provideComponent();
  const vellox::AbsoluteComponent shownComponent = shown.provideComponent();
  EXPECT_EQ(shownComponent.frame(), hiddenComponent.frame());

  // Hidden: the fragments alone. Shown: the teal tint under them.
  ASSERT_EQ(fragmentMapChildren(hiddenComponent).size(), 1u);
  ASSERT_EQ(fragmentMapChildren(shownComponent).size(), 2u);
  const auto& tint = fragmentMapChildren(shownComponent)[0]
                         .component()
                         .builtinComponent()
                         .as<vellox::PrimitiveComponent>()
                         .as<vellox::ShapeComponent>();
  EXPECT_EQ(*tint.fillStyle(), vellox::FillStyle(vellox::Color(0.12, 0.7, 0.71, 0.1), vellox::defaultFillRule));
  EXPECT_FALSE(tint.strokeStyle().has_value());

  // Every fragment has its outline path only when shown, and the same hit rectangles either way.
  const auto& hiddenMap = overlayComponentOf(hiddenComponent).layout().fragmentMapLayout();
  const auto& shownMap = overlayComponentOf(shownComponent).layout().fragmentMapLayout();
  EXPECT_EQ(shownMap.frame(), hiddenMap.frame());
  ASSERT_EQ(shownMap.relativeLayout().fragmentLayouts().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const auto& a = hiddenMap.relativeLayout().fragmentLayouts()[i];
    const auto& b = shownMap.relativeLayout().fragmentLayouts()[i];
    EXPECT_EQ(a.interactiveAnchor, b.interactiveAnchor);
    EXPECT_EQ(a.layout.frame(), b.layout.frame());
    EXPECT_EQ(a.layout.relativeLayout().hitAreaRects(), b.layout.relativeLayout().hitAreaRects());
    EXPECT_FALSE(a.layout.relativeLayout().debugOutlinePath().has_value());
    EXPECT_TRUE(b.layout.relativeLayout().debugOutlinePath().has_value());
  }
  for (const vellox::Point& p :
       {vellox::Point(90, -5), vellox::Point(0, -5), vellox::Point(90, 45), vellox::Point(185, 95)})
    EXPECT_EQ(vellox::hitTest(overlayTestCanvas(shown), p, overlayAnchorsOnly),
              vellox::hitTest(overlayTestCanvas(hidden), p, overlayAnchorsOnly));
}

TEST(ElementAttachmentOverlayCanvasObject, TheOverlaysFrameIsTheUnionOfMapAndHighlight) {
  struct Case {
    std::string name;
    AnchorsMap map;
    float factor;
  };
  // At zoom 0.5 the grown outline (the body frame's point beyond the cell plus 5) reaches past
  // the margin of 0.6 × 9 points, so the highlight is the larger of the two.
  for (const Case& c :
       {Case{"circles", AnchorsMap::edgeMiddlePointsAndCenter(), 1}, Case{"area", AnchorsMap::center(), 0.5f}}) {
    SCOPED_TRACE(c.name);
    const ElementAttachmentOverlayCanvasObject overlay = overlayObject(c.map, std::nullopt, false, c.factor);
    const vellox::AbsoluteComponent component = overlay.provideComponent();
    const OverlayLayout& layout = overlayComponentOf(component).layout();
    const vellox::Vector toCanvas(component.position().x, component.position().y);
    const vellox::Rect map = layout.fragmentMapLayout().frame().translated(toCanvas);
    const vellox::Rect highlight = layout.highlightLayout().frame().translated(toCanvas);
    expectAttachmentOverlayRectNear(component.frame(), map.union_(highlight));
    expectAttachmentOverlayRectNear(map, {-10.8f * c.factor, -10.8f * c.factor, 201.6f * c.factor, 111.6f * c.factor});
    if (c.map.is<AnchorsMap::Center>()) {
      EXPECT_LT(highlight.minX(), map.minX());
      EXPECT_GT(highlight.maxY(), map.maxY());
    }
    // The highlight is drawn over the fragment map.
    ASSERT_EQ(overlayChildren(component).size(), 2u);
    EXPECT_NE(dynamic_cast<const ElementAttachmentOverlayFragmentMapComponent*>(
                  &overlayChildren(component)[0].component().customComponent()),
              nullptr);
    EXPECT_NE(dynamic_cast<const ElementAttachmentOverlayHighlightComponent*>(
                  &overlayChildren(component)[1].component().customComponent()),
              nullptr);
  }
}

TEST(ElementAttachmentOverlayCanvasObject, ChangingTheCoveredAnchorChangesTheCirclesNotTheFragments) {
  ElementAttachmentOverlayCanvasObject overlay =
      overlayObject(AnchorsMap::edgeMiddlePointsAndCenter(), overlayObjectEdge(GridRectEdge::top));
  const vellox::AbsoluteComponent before = overlay.provideComponent();
  overlay.setCoveredAnchor(overlayObjectEdge(GridRectEdge::left));
  const vellox::AbsoluteComponent after = overlay.provideComponent();

  EXPECT_EQ(overlayComponentOf(after).layout().fragmentMapLayout().relativeLayout(),
            overlayComponentOf(before).layout().fragmentMapLayout().relativeLayout());
  EXPECT_EQ(overlayChildren(after)[0].component(), overlayChildren(before)[0].component());

  const auto circleCentres = [](const vellox::AbsoluteComponent& component) {
    const auto& highlight = overlayComponentOf(component).layout().highlightLayout();
    std::vector<vellox::Point> centres;
    for (const auto& circle : highlight.relativeLayout().anchorsLayout()->anchorLayouts()) {
      const vellox::Rect frame = circle.frame();
      centres.emplace_back(component.position().x + highlight.position().x + frame.x() + 6,
                           component.position().y + highlight.position().y + frame.y() + 6);
    }
    return centres;
  };
  const std::vector<vellox::Point> beforeCentres = circleCentres(before), afterCentres = circleCentres(after);
  ASSERT_EQ(beforeCentres.size(), 4u);
  ASSERT_EQ(afterCentres.size(), 4u);
  // Before: centre, right, bottom, left. After: centre, top, right, bottom. The odd height puts
  // the side anchors on the grid line above the middle.
  expectAttachmentOverlayPointNear(beforeCentres[3], {-0.5f, 36});
  expectAttachmentOverlayPointNear(afterCentres[1], {90, -0.5f});
  expectAttachmentOverlayPointNear(afterCentres[3], {90, 90.5f});
}

TEST(ElementAttachmentOverlayCanvasObject, KeepsItsIdentifierAndFollowsTheZoomAndTheTheme) {
  const ElementAttachmentOverlayCanvasObject overlay = overlayObject(AnchorsMap::center());
  EXPECT_EQ(overlay.identifier(), canvas_object_identifier::elementAttachmentOverlay());
  EXPECT_EQ(overlay.identifier().rawValue(), "elementAttachmentOverlay");
  const vellox::CanvasObject& base = overlay;
  EXPECT_NE(dynamic_cast<const ScalableCanvasObject*>(&base), nullptr);
  EXPECT_NE(dynamic_cast<const ThemeableCanvasObject*>(&base), nullptr);
  EXPECT_EQ(dynamic_cast<const DynamicColorableCanvasObject*>(&base), nullptr);

  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    c.prependObject(overlay, vellox::CanvasLayer(5), vellox::CanvasChangeToken("t1"));
  });
  canvas_content::setScaleContext(content, CanvasScaleContext::forExport(2), vellox::CanvasChangeToken("t2"));
  const auto* zoomed = content.object(canvas_object_identifier::elementAttachmentOverlay())
                           ->getIf<ElementAttachmentOverlayCanvasObject>();
  ASSERT_NE(zoomed, nullptr);
  EXPECT_EQ(zoomed->scaleContext(), CanvasScaleContext::forExport(2));
  EXPECT_EQ(zoomed->anchorsMap(), AnchorsMap::center());
  const vellox::AbsoluteComponent zoomedComponent = zoomed->provideComponent();
  const auto& fragments = overlayComponentOf(zoomedComponent).layout().fragmentMapLayout();
  expectAttachmentOverlayRectNear(vellox::Rect(fragments.size()), {0, 0, 403.2f, 223.2f});

  plexa_model::ThemeValues recoloured = plexa_model::Theme::default_().values();
  recoloured.elementSharedValues.attachmentOverlayAreaBorderColor = plexa_model::ThemeColor(1, 0, 0, 1);
  const vellox::AnyCanvasObject themed =
      overlay.withThemeValues(std::make_shared<const plexa_model::ThemeValues>(recoloured));
  const auto* themedOverlay = themed.getIf<ElementAttachmentOverlayCanvasObject>();
  ASSERT_NE(themedOverlay, nullptr);
  const vellox::AbsoluteComponent themedComponent = themedOverlay->provideComponent();
  EXPECT_EQ(overlayComponentOf(themedComponent).elementSharedThemeValues(), recoloured.elementSharedValues);
  EXPECT_NE(*themedOverlay, overlay);
  EXPECT_EQ(themedOverlay->anchorsMap(), overlay.anchorsMap());
}

}  // namespace
}  // namespace plexa_core
