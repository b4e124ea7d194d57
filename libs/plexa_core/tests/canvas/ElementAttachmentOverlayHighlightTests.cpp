#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ElementAttachmentOverlayTestSupport.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementAttachmentOverlayHighlightComponent.h"
#include "plexa_core/canvas/ElementCanvasGeometryComputation.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/FillRule.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

using AnchorsMap = ElementAttachmentOverlayAnchorsMap;
using HighlightLayout = ElementAttachmentOverlayHighlightComponentLayout;
using plexa_model::ElementAnchor;
using plexa_model::ElementInteractiveAnchor;
using plexa_model::ElementShape;
using plexa_model::GridRectEdge;

ElementInteractiveAnchor highlightEdge(GridRectEdge edge) {
  return ElementInteractiveAnchor::edge(ElementAnchor(edge));
}

// A 6 × 4 element at the origin: E = (0, 0, 108, 72) at zoom 1.
const plexa_model::ElementGeometry highlightTestGeometry = attachmentOverlayGeometry(0, 0, 6, 4);

vellox::AbsoluteLayout<HighlightLayout> overlayHighlightOf(const AnchorsMap& map,
                                                           std::optional<ElementInteractiveAnchor> covered,
                                                           float factor = 1, ElementShape shape = ElementShape::rect) {
  return HighlightLayout::computeFor<>(map, covered, highlightTestGeometry, shape,
                                       CanvasScaleContext::forExport(factor));
}

// The circles' centres in canvas coordinates.
std::vector<vellox::Point> highlightCircleCentres(const vellox::AbsoluteLayout<HighlightLayout>& highlight) {
  std::vector<vellox::Point> centres;
  const auto* anchors = highlight.relativeLayout().anchorsLayout();
  if (anchors == nullptr) return centres;
  for (const auto& circle : anchors->anchorLayouts()) {
    const vellox::EdgeInsets insets = circle.relativeLayout().shadowLayout().insets();
    const vellox::Size size = circle.relativeLayout().wrappedLayout().size();
    centres.emplace_back(highlight.position().x + circle.position().x + insets.left() + size.width / 2,
                         highlight.position().y + circle.position().y + insets.top() + size.height / 2);
  }
  return centres;
}

void expectHighlightCentres(const std::vector<vellox::Point>& actual, const std::vector<vellox::Point>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("circle " + std::to_string(i));
    expectAttachmentOverlayPointNear(actual[i], expected[i]);
  }
}

const vellox::Point highlightCentreAnchor(54, 36), highlightTopAnchor(54, -0.5f), highlightRightAnchor(108.5f, 36),
    highlightBottomAnchor(54, 72.5f), highlightLeftAnchor(-0.5f, 36);

TEST(ElementAttachmentOverlayHighlight, OneShadowedCirclePerOfferedAnchorOnItsCanvasPoint) {
  const auto highlight = overlayHighlightOf(AnchorsMap::edgeMiddlePointsAndCenter(), std::nullopt);
  ASSERT_NE(highlight.relativeLayout().anchorsLayout(), nullptr);
  EXPECT_EQ(highlight.relativeLayout().areaLayout(), nullptr);
  expectHighlightCentres(
      highlightCircleCentres(highlight),
      {highlightCentreAnchor, highlightTopAnchor, highlightRightAnchor, highlightBottomAnchor, highlightLeftAnchor});
  // The union of the five shadow-decorated frames, each circle placed relative to its origin.
  expectAttachmentOverlayRectNear(highlight.frame(), {-6.5f, -6.5f, 121, 86});
  const auto& top = highlight.relativeLayout().anchorsLayout()->anchorLayouts()[1];
  expectAttachmentOverlayRectNear(top.frame().translated(vellox::Vector(-6.5f, -6.5f)), {48, -6.5f, 12, 13});
  EXPECT_EQ(top.relativeLayout().wrappedLayout(),
            ElementAttachmentOverlayInnerAnchorHighlightComponentLayout(vellox::Size(8, 8), 1.5f));
  EXPECT_EQ(top.relativeLayout().shadowLayout(), vellox::ShadowLayout(-1, 2));
}

TEST(ElementAttachmentOverlayHighlight, TheCoveredAnchorLosesItsCircleOnlyWhenTheMapOffersIt) {
  struct Case {
    std::string name;
    AnchorsMap map;
    std::optional<ElementInteractiveAnchor> covered;
    std::vector<vellox::Point> centres;
  };
  const std::vector<Case> cases{
      {"top covered",
       AnchorsMap::edgeMiddlePointsAndCenter(),
       highlightEdge(GridRectEdge::top),
       {highlightCentreAnchor, highlightRightAnchor, highlightBottomAnchor, highlightLeftAnchor}},
      {"centre covered",
       AnchorsMap::edgeMiddlePointsAndCenter(),
       ElementInteractiveAnchor::center(),
       {highlightTopAnchor, highlightRightAnchor, highlightBottomAnchor, highlightLeftAnchor}},
      {"right excluded, left covered",
       AnchorsMap::edgeMiddlePoints(GridRectEdge::right),
       highlightEdge(GridRectEdge::left),
       {highlightTopAnchor, highlightBottomAnchor}},
      {"centre covered but not offered",
       AnchorsMap::edgeMiddlePoints(GridRectEdge::right),
       ElementInteractiveAnchor::center(),
       {highlightTopAnchor, highlightBottomAnchor, highlightLeftAnchor}},
      {"excluded edge covered",
       AnchorsMap::edgeMiddlePoints(GridRectEdge::bottom),
       highlightEdge(GridRectEdge::bottom),
       {highlightTopAnchor, highlightRightAnchor, highlightLeftAnchor}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectHighlightCentres(highlightCircleCentres(overlayHighlightOf(c.map, c.covered)), c.centres);
  }
  // A covered anchor the map does not offer changes nothing at all.
  EXPECT_EQ(overlayHighlightOf(AnchorsMap::edgeMiddlePoints(GridRectEdge::right), ElementInteractiveAnchor::center()),
            overlayHighlightOf(AnchorsMap::edgeMiddlePoints(GridRectEdge::right), std::nullopt));
}

TEST(ElementAttachmentOverlayHighlight, CirclesFollowTheHandleScaleFactor) {
  struct Case {
    float factor;
    float diameter;
    float stroke;
    float shadowOffsetY;
    float blur;
  };
  for (const Case& c : {Case{1, 8, 1.5f, -1, 2}, Case{1.9f, 14.4f, 2.7f, -1.8f, 3.6f},
                        Case{2, 20.4f, 3.825f, -2.55f, 5.1f}, Case{0.5f, 6, 1.125f, -0.75f, 1.5f}}) {
    SCOPED_TRACE(c.factor);
    const auto highlight = overlayHighlightOf(AnchorsMap::edgeMiddlePointsAndCenter(), std::nullopt, c.factor);
    const auto& circle = highlight.relativeLayout().anchorsLayout()->anchorLayouts()[0].relativeLayout();
    EXPECT_NEAR(circle.wrappedLayout().size().width, c.diameter, attachmentOverlayTolerance);
    EXPECT_NEAR(circle.wrappedLayout().size().height, c.diameter, attachmentOverlayTolerance);
    EXPECT_NEAR(circle.wrappedLayout().strokeWidth(), c.stroke, attachmentOverlayTolerance);
    EXPECT_NEAR(circle.shadowLayout().offset().dy, c.shadowOffsetY, attachmentOverlayTolerance);
    EXPECT_NEAR(circle.shadowLayout().blur(), c.blur, attachmentOverlayTolerance);
    // The centre circle sits on the frame's centre at every zoom.
    expectAttachmentOverlayPointNear(highlightCircleCentres(highlight)[0], {54 * c.factor, 36 * c.factor});
  }
}

TEST(ElementAttachmentOverlayHighlight, TheCentreAloneOutlinesTheWholeElementGrownWithTheZoom) {
  for (const ElementShape shape : {ElementShape::rect, ElementShape::stack, ElementShape::diamond}) {
    for (const float factor : {0.5f, 1.0f, 2.0f}) {
      SCOPED_TRACE(std::string(plexa_model::toString(shape)) + " at " + std::to_string(factor));
      const float k = factor > 1 ? factor : 1;
      const auto highlight = overlayHighlightOf(AnchorsMap::center(), highlightEdge(GridRectEdge::top), factor, shape);
      ASSERT_NE(highlight.relativeLayout().areaLayout(), nullptr);
      const auto& area = *highlight.relativeLayout().areaLayout();
      const vellox::Shape grown = ElementCanvasGeometryComputation(CanvasScaleContext::forExport(factor))
                                      .computeCanvasAttachmentOverlayShape(highlightTestGeometry.frame, shape)
                                      .insetting(-5 * k);
      EXPECT_EQ(area.strokeWidth(), k);
      EXPECT_EQ(highlight.position(), grown.boundingRect().origin);
      EXPECT_EQ(area.shape(), grown.translated(vellox::Vector(-grown.boundingRect().x(), -grown.boundingRect().y())));
      expectAttachmentOverlayRectNear(vellox::Rect(area.size()), vellox::Rect(grown.boundingRect().size));
      // The covered anchor is not used.
      EXPECT_EQ(highlight, overlayHighlightOf(AnchorsMap::center(), std::nullopt, factor, shape));
    }
  }
}

TEST(ElementAttachmentOverlayHighlight, DrawsInTheThemesAttachmentOverlayColours) {
  plexa_model::ElementSharedThemeValues colours = plexa_model::Theme::default_().values().elementSharedValues;
  colours.attachmentOverlayAnchorOuterColor = plexa_model::ThemeColor(0.1, 0.2, 0.3, 1);
  colours.attachmentOverlayAnchorInnerColor = plexa_model::ThemeColor(0.4, 0.5, 0.6, 1);
  colours.attachmentOverlayAnchorShadowColor = plexa_model::ThemeColor(0, 0, 0, 0.3);
  colours.attachmentOverlayAreaFillColor = plexa_model::ThemeColor(0.7, 0.8, 0.9, 0.2);
  colours.attachmentOverlayAreaBorderColor = plexa_model::ThemeColor(0.9, 0.1, 0.2, 1);

  const auto anchors = overlayHighlightOf(AnchorsMap::edgeMiddlePoints(GridRectEdge::top), std::nullopt);
  const ElementAttachmentOverlayHighlightComponent anchorsComponent(anchors.relativeLayout(), colours);
  EXPECT_EQ(anchorsComponent.size(), anchors.size());
  const auto& circles = anchorsComponent.component()
                            .customComponent()
                            .component()
                            .builtinComponent()
                            .as<vellox::CompositeComponent>()
                            .childComponents();
  ASSERT_EQ(circles.size(), 3u);
  const auto& shadow = circles[0]
                           .component()
                           .customComponent()
                           .component()
                           .builtinComponent()
                           .as<vellox::ContainerComponent>()
                           .as<vellox::ShadowComponent>();
  EXPECT_EQ(shadow.shadow(), vellox::Shadow(vellox::ShadowLayout(-1, 2), vellox::Color(0, 0, 0, 0.3)));
  const auto& ellipse = shadow.component()
                            .customComponent()
                            .component()
                            .builtinComponent()
                            .as<vellox::PrimitiveComponent>()
                            .as<vellox::ShapeComponent>();
  EXPECT_EQ(ellipse.size(), vellox::Size(8, 8));
  EXPECT_EQ(*ellipse.fillStyle(), vellox::FillStyle(vellox::Color(0.4, 0.5, 0.6, 1), vellox::defaultFillRule));
  EXPECT_EQ(ellipse.strokeStyle()->color(), vellox::Color(0.1, 0.2, 0.3, 1));
  EXPECT_EQ(ellipse.strokeStyle()->lineWidth(), 1.5f);

  const auto area = overlayHighlightOf(AnchorsMap::center(), std::nullopt, 2);
  const ElementAttachmentOverlayHighlightComponent areaComponent(area.relativeLayout(), colours);
  const auto& outline = areaComponent.component()
                            .customComponent()
                            .component()
                            .builtinComponent()
                            .as<vellox::PrimitiveComponent>()
                            .as<vellox::ShapeComponent>();
  EXPECT_EQ(outline.shape(), area.relativeLayout().areaLayout()->shape());
  EXPECT_EQ(*outline.fillStyle(), vellox::FillStyle(vellox::Color(0.7, 0.8, 0.9, 0.2), vellox::defaultFillRule));
  EXPECT_EQ(outline.strokeStyle()->color(), vellox::Color(0.9, 0.1, 0.2, 1));
  EXPECT_EQ(outline.strokeStyle()->lineWidth(), 2.0f);
}

}  // namespace
}  // namespace plexa_core
