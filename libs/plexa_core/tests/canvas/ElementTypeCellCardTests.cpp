#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/ElementTypeCellCardContentComponent.h"
#include "plexa_core/canvas/ElementTypeCellCardContentComponentLayout.h"
#include "plexa_core/canvas/ElementTypeCellCardDimensions.h"
#include "plexa_core/canvas/ElementTypeCellCardShapeInnerComponentLayout.h"
#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "TypeCellCardTestSupport.h"
#include "vellox/geometry/LineSegment.h"
#include "vellox/geometry/Polyline.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace element_type_cell_card_tests {

using namespace type_cell_card_test;
using plexa_model::ElementShape;
using plexa_model::ObjectFontOptions;

const std::vector<ElementShape> allElementShapes = {
    ElementShape::rect,    ElementShape::rounded, ElementShape::pill,          ElementShape::ellipse,
    ElementShape::diamond, ElementShape::hexagon, ElementShape::octagon,       ElementShape::parallelogram,
    ElementShape::doubled, ElementShape::sheet,   ElementShape::stack,         ElementShape::block};

struct ElementCardShapeCase {
  ElementShape shape;
  std::vector<vellox::Rect> bodyFrames;  // in drawing order
  bool hasDecoration;
  vellox::Rect captionFrame;
};

const std::vector<ElementCardShapeCase>& elementCardShapeCases() {
  static const vellox::Rect plainCaption(15, 22, 34, 18);
  static const std::vector<ElementCardShapeCase> cases = {
      {ElementShape::rect, {{7, 14, 50, 36}}, false, plainCaption},
      {ElementShape::rounded, {{7, 14, 50, 36}}, false, plainCaption},
      {ElementShape::pill, {{5, 14, 54, 36}}, false, plainCaption},
      {ElementShape::ellipse, {{5, 14, 54, 36}}, false, plainCaption},
      {ElementShape::diamond, {{4, 11, 56, 42}}, false, plainCaption},
      {ElementShape::hexagon, {{5, 14, 54, 36}}, false, plainCaption},
      {ElementShape::octagon, {{7, 14, 50, 36}}, false, plainCaption},
      {ElementShape::parallelogram, {{5, 15, 54, 34}}, false, plainCaption},
      {ElementShape::doubled, {{7, 14, 50, 36}}, true, {18, 22, 28, 18}},
      {ElementShape::sheet, {{7, 14, 50, 36}}, true, plainCaption},
      {ElementShape::stack, {{12, 19, 46, 32}, {6, 13, 46, 32}}, false, {14, 19, 30, 18}},
      {ElementShape::block, {{6, 13, 52, 38}}, true, {14, 25, 30, 18}},
  };
  return cases;
}

std::vector<vellox::Point> sortedPoints(std::vector<vellox::Point> points) {
  std::sort(points.begin(), points.end(),
            [](const vellox::Point& a, const vellox::Point& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return points;
}

// The base polygon of a card's only body shape, back in card coordinates.
std::vector<vellox::Point> basePolygonPoints(ElementShape shape) {
  const auto layouts = ElementTypeCellCardShapeInnerComponentLayout::computeFor(shape);
  EXPECT_EQ(layouts.size(), 1u);
  const auto& polygon = layouts.front().relativeLayout().shape().as<vellox::RoundedConvexPolygon>();
  EXPECT_EQ(polygon.cornerRadius(), 3);
  return sortedPoints(polygon.basePolygon().translated(layouts.front().position().vector()).points());
}

TEST(ElementTypeCellCardLayout, EveryShapeKeepsItsFramesInTheArtworkSquare) {
  for (const ElementCardShapeCase& c : elementCardShapeCases()) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.shape)));
    const auto inner = ElementTypeCellCardShapeInnerComponentLayout::computeFor(c.shape);
    ASSERT_EQ(inner.size(), c.bodyFrames.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
      EXPECT_EQ(inner[i].frame(), c.bodyFrames[i]);
      EXPECT_EQ(inner[i].relativeLayout().strokeWidth(), 3);
      // Moved to start at (0, 0) of its layout.
      EXPECT_EQ(inner[i].relativeLayout().shape().boundingRect(), vellox::Rect(c.bodyFrames[i].size));
    }

    const auto content = ElementTypeCellCardContentComponentLayout::computeFor(c.shape);
    EXPECT_EQ(content.size(), vellox::Size(64, 64));
    ASSERT_EQ(content.shapeLayouts().size(), c.bodyFrames.size());
    for (std::size_t i = 0; i < c.bodyFrames.size(); ++i) {
      const auto& shadowed = content.shapeLayouts()[i];
      // Room for the shadow: 3 left, right and below, 4 above (offset 1 upwards plus blur 3).
      EXPECT_EQ(shadowed.frame(), vellox::Rect(c.bodyFrames[i].origin.x - 3, c.bodyFrames[i].origin.y - 4,
                                               c.bodyFrames[i].size.width + 6, c.bodyFrames[i].size.height + 7));
      EXPECT_EQ(shadowed.relativeLayout().wrappedLayout(), inner[i].relativeLayout());
      EXPECT_TRUE(vellox::Rect(0, 0, 64, 64).contains(shadowed.frame()));
    }
    EXPECT_EQ(content.decorationLayout().has_value(), c.hasDecoration);
    if (content.decorationLayout()) {
      EXPECT_EQ(content.decorationLayout()->frame(), vellox::Rect(0, 0, 64, 64));
      EXPECT_EQ(content.decorationLayout()->relativeLayout().strokeWidth(), 3);
    }
    EXPECT_EQ(content.captionLayout().frame(), c.captionFrame);
  }
}

TEST(ElementTypeCellCardLayout, TheRectCardMatchesItsShadowedFrame) {
  const auto content = ElementTypeCellCardContentComponentLayout::computeFor(ElementShape::rect);
  ASSERT_EQ(content.shapeLayouts().size(), 1u);
  const auto& layout = content.shapeLayouts().front();
  EXPECT_EQ(layout.position(), vellox::Point(4, 10));
  EXPECT_EQ(layout.size(), vellox::Size(56, 43));
  EXPECT_EQ(layout.relativeLayout().shadowLayout(), vellox::ShadowLayout(vellox::Vector(0, 1), 3));
  EXPECT_EQ(layout.relativeLayout().wrappedLayout().shape(),
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 50, 36), 3)));
}

TEST(ElementTypeCellCardLayout, PolygonShapesAreCutFromTheFrameInsetByTheirCornerRadius) {
  using P = vellox::Point;
  EXPECT_EQ(basePolygonPoints(ElementShape::octagon),
            sortedPoints({P(18, 17), P(46, 17), P(54, 25), P(54, 39), P(46, 47), P(18, 47), P(10, 39), P(10, 25)}));
  EXPECT_EQ(basePolygonPoints(ElementShape::block),
            sortedPoints({P(14, 16), P(55, 16), P(55, 43), P(50, 48), P(9, 48), P(9, 21)}));
  EXPECT_EQ(basePolygonPoints(ElementShape::sheet), sortedPoints({P(10, 17), P(46, 17), P(54, 25), P(54, 47), P(10, 47)}));
  EXPECT_EQ(basePolygonPoints(ElementShape::hexagon),
            sortedPoints({P(16, 17), P(48, 17), P(56, 32), P(48, 47), P(16, 47), P(8, 32)}));
}

TEST(ElementTypeCellCardLayout, ShadowDecoratedLayoutsWrapEveryPieceInItsOwnShadow) {
  for (ElementShape shape : allElementShapes) {
    SCOPED_TRACE(std::string(plexa_model::toString(shape)));
    const auto inner = ElementTypeCellCardShapeInnerComponentLayout::computeFor(shape);
    const auto shadowed = shadow_decorated_layout::computeFor(shape);
    ASSERT_EQ(shadowed.size(), inner.size());
    for (std::size_t i = 0; i < inner.size(); ++i) {
      EXPECT_EQ(shadowed[i].position(), inner[i].position().translated(vellox::Vector(-3, -4)));
      EXPECT_EQ(shadowed[i].relativeLayout().shadowLayout(), element_type_cell_card_dimensions::shapeShadowLayout());
      EXPECT_EQ(shadowed[i].relativeLayout().wrappedLayout(), inner[i].relativeLayout());
    }
  }
  // The stack's top piece is its bottom one moved up and left by 6, and comes second.
  const auto stack = shadow_decorated_layout::computeFor(ElementShape::stack);
  ASSERT_EQ(stack.size(), 2u);
  EXPECT_EQ(stack[1].frame(), stack[0].frame().translated(vellox::Vector(-6, -6)));
}

TEST(ElementTypeCellCardLayout, DecorationsAreTheShapesOwnStrokes) {
  using P = vellox::Point;
  const auto decoration = [](ElementShape shape) {
    return ElementTypeCellCardDecorationComponentLayout::computeFor(shape);
  };
  const std::vector<vellox::Path> bars = {vellox::Path(vellox::LineSegment(P(14.5f, 17), P(14.5f, 47))),
                                          vellox::Path(vellox::LineSegment(P(49.5f, 17), P(49.5f, 47)))};
  ASSERT_TRUE(decoration(ElementShape::doubled).has_value());
  EXPECT_EQ(decoration(ElementShape::doubled)->relativeLayout().path(), vellox::Path::merging(bars));
  ASSERT_TRUE(decoration(ElementShape::sheet).has_value());
  EXPECT_EQ(decoration(ElementShape::sheet)->relativeLayout().path(),
            vellox::Path::arcWithStart(P(46.5f, 17), P(46.5f, 24.5f), P(54, 24.5f), 1));
  const std::vector<vellox::Path> block = {
      vellox::Path(vellox::Polyline(std::vector<P>{P(9, 20.5f), P(50, 20.5f), P(50, 48)})),
      vellox::Path(vellox::Polyline(std::vector<P>{P(50, 20.5f), P(55, 15.5f)}))};
  ASSERT_TRUE(decoration(ElementShape::block).has_value());
  EXPECT_EQ(decoration(ElementShape::block)->relativeLayout().path(), vellox::Path::merging(block));
  EXPECT_FALSE(decoration(ElementShape::stack).has_value());
}

// ---- Components ----------------------------------------------------------------------------

ElementTypeCellCardContentComponent elementCard(const plexa_model::ElementTypeAttributes& attributes,
                                                plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  return ElementTypeCellCardContentComponent(ElementTypeCellCardContentComponentLayout::computeFor(attributes.shape),
                                             attributes, sampleStrings(), sharedCardTheme(kind));
}

plexa_model::ElementTypeAttributes elementAttributes(ElementShape shape,
                                                     plexa_model::ElementColorScheme scheme = plexa_model::ElementColorScheme::color2,
                                                     ObjectFontOptions options = {},
                                                     plexa_model::ElementCaptionAlignment alignment =
                                                         plexa_model::ElementCaptionAlignment::center) {
  return plexa_model::ElementTypeAttributes{shape, scheme, plexa_model::ElementCaptionStyle{options, alignment}};
}

// What a card paints, read back from its tree.
struct ElementCardPaint {
  std::vector<vellox::Shadow> shadows;
  std::vector<vellox::ShapeComponent> shapes;
  std::optional<vellox::PathComponent> decoration;
  vellox::TextComponent caption;
  vellox::Rect captionFrame;
};

ElementCardPaint elementCardPaint(const ElementTypeCellCardContentComponent& card) {
  const auto& children = compositeOf(card.component()).childComponents();
  const bool hasDecoration = children.size() == 3;
  EXPECT_TRUE(children.size() == 2 || hasDecoration);
  std::vector<vellox::Shadow> shadows;
  std::vector<vellox::ShapeComponent> shapes;
  for (const vellox::AbsoluteComponent& child : compositeOf(children.front().component()).childComponents()) {
    const auto& shapeComponent = customAs<ElementTypeCellCardShapeComponent>(child.component());
    const auto& shadow = containerAs<vellox::ShadowComponent>(shapeComponent.component());
    shadows.push_back(shadow.shadow());
    const auto& inner = customAs<ElementTypeCellCardShapeInnerComponent>(shadow.component());
    shapes.push_back(primitiveAs<vellox::ShapeComponent>(inner.component()));
  }
  std::optional<vellox::PathComponent> decoration;
  if (hasDecoration)
    decoration = primitiveAs<vellox::PathComponent>(
        customAs<ElementTypeCellCardDecorationComponent>(children[1].component()).component());
  const vellox::AbsoluteComponent& caption = children.back();
  return ElementCardPaint{shadows, shapes, decoration,
                          primitiveAs<vellox::TextComponent>(
                              customAs<ElementTypeCellCardCaptionComponent>(caption.component()).component()),
                          caption.frame()};
}

TEST(ElementTypeCellCardComponent, PaintsShapesThenDecorationThenCaptionInTheSchemesColours) {
  const plexa_model::ThemeValues theme = cardTheme();
  for (const ElementCardShapeCase& c : elementCardShapeCases()) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.shape)));
    const auto attributes = elementAttributes(c.shape, plexa_model::ElementColorScheme::color5);
    const plexa_model::ElementThemeValues& scheme = theme.elementValues(plexa_model::ElementColorScheme::color5);
    const ElementTypeCellCardContentComponent card = elementCard(attributes);
    EXPECT_EQ(card.size(), vellox::Size(64, 64));
    const ElementCardPaint paint = elementCardPaint(card);

    ASSERT_EQ(paint.shapes.size(), c.bodyFrames.size());
    for (std::size_t i = 0; i < paint.shapes.size(); ++i) {
      EXPECT_EQ(paint.shadows[i], vellox::Shadow(vellox::ShadowLayout(vellox::Vector(0, 1), 3),
                                                 theme_color::velloxColor(scheme.regularShadowColor)));
      EXPECT_EQ(paint.shapes[i].fillStyle(),
                vellox::FillStyle(theme_color::velloxColor(scheme.backgroundColor), vellox::FillRule::evenOdd));
      EXPECT_EQ(paint.shapes[i].strokeStyle(),
                vellox::StrokeStyle(theme_color::velloxColor(scheme.borderColor), 3, vellox::LineCap::butt,
                                    vellox::LineJoin::default_(), std::nullopt));
      EXPECT_EQ(paint.shapes[i].fillSpan(), vellox::defaultShapeFillSpan);
    }
    ASSERT_EQ(paint.decoration.has_value(), c.hasDecoration);
    if (paint.decoration) {
      EXPECT_EQ(paint.decoration->fillStyle(), std::nullopt);
      EXPECT_EQ(paint.decoration->strokeStyle(),
                vellox::StrokeStyle(theme_color::velloxColor(scheme.borderColor), 3, vellox::LineCap::butt,
                                    vellox::LineJoin::default_(), std::nullopt));
    }
    EXPECT_EQ(paint.captionFrame, c.captionFrame);
    EXPECT_EQ(paint.caption.text().style().color, theme_color::velloxColor(theme.elementSharedValues.captionTextColor));
    EXPECT_EQ(paint.caption.container(),
              vellox::TextContainer(c.captionFrame.size, vellox::Size::zero, std::nullopt, std::nullopt,
                                    vellox::TextContainerTruncationMode::atWordBoundary));
  }
}

TEST(ElementTypeCellCardComponent, TheStacksTopRectangleIsPaintedLast) {
  const ElementTypeCellCardContentComponent card = elementCard(elementAttributes(ElementShape::stack));
  const ElementCardPaint paint = elementCardPaint(card);
  ASSERT_EQ(paint.shapes.size(), 2u);
  EXPECT_EQ(paint.shapes[0].shape(), vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(0, 0, 46, 32), 3)));
  EXPECT_EQ(paint.shapes[1].shape(), paint.shapes[0].shape());
  // Bottom (12, 19) and top (6, 13), each moved by its shadow's room.
  const auto& shapes = compositeOf(compositeOf(card.component()).childComponents().front().component()).childComponents();
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].position(), vellox::Point(9, 15));
  EXPECT_EQ(shapes[1].position(), vellox::Point(3, 9));
}

TEST(ElementTypeCellCardComponent, ColourSchemesChangeTheBodyButNotTheCaption) {
  const ElementCardPaint a = elementCardPaint(elementCard(elementAttributes(ElementShape::doubled, plexa_model::ElementColorScheme::color1)));
  const ElementCardPaint b = elementCardPaint(elementCard(elementAttributes(ElementShape::doubled, plexa_model::ElementColorScheme::color6)));
  EXPECT_NE(a.shapes[0].fillStyle(), b.shapes[0].fillStyle());
  EXPECT_NE(a.shapes[0].strokeStyle(), b.shapes[0].strokeStyle());
  EXPECT_NE(a.decoration->strokeStyle(), b.decoration->strokeStyle());
  EXPECT_NE(a.shadows[0].color(), b.shadows[0].color());
  EXPECT_EQ(a.caption, b.caption);
}

TEST(ElementTypeCellCardComponent, ADarkThemeChangesColoursOnly) {
  const auto attributes = elementAttributes(ElementShape::block);
  const ElementTypeCellCardContentComponent light = elementCard(attributes, plexa_model::ThemeKind::light);
  const ElementTypeCellCardContentComponent dark = elementCard(attributes, plexa_model::ThemeKind::dark);
  EXPECT_EQ(light.layout(), dark.layout());
  const ElementCardPaint l = elementCardPaint(light);
  const ElementCardPaint d = elementCardPaint(dark);
  EXPECT_EQ(l.shapes[0].shape(), d.shapes[0].shape());
  EXPECT_EQ(l.decoration->path(), d.decoration->path());
  EXPECT_NE(l.shapes[0].fillStyle(), d.shapes[0].fillStyle());
  EXPECT_NE(l.caption.text().style().color, d.caption.text().style().color);
  EXPECT_EQ(l.caption.text().string(), d.caption.text().string());
}

struct ElementCaptionCase {
  ObjectFontOptions options;
  std::string string;
  vellox::FontName fontName;
  float size;
  float letterSpacing;
};

TEST(ElementTypeCellCardComponent, TheCaptionPrintsTheSampleOfItsFont) {
  const ObjectFontOptions bold = ObjectFontOptions::bold;
  const ObjectFontOptions code = ObjectFontOptions::code;
  const ObjectFontOptions italic = ObjectFontOptions::italic;
  const ObjectFontOptions underline = ObjectFontOptions::underline;
  const std::vector<ElementCaptionCase> cases = {
      {{}, "Xy", font_name::firaSans, 11, 0.2f},
      {bold, "Xy", font_name::firaSansBold, 11, 0.2f},
      {italic, "Xy", font_name::firaSansItalic, 11, 0.2f},
      {underline, "Xy", font_name::firaSans, 11, 0.2f},
      {{bold, italic, underline}, "Xy", font_name::firaSansBoldItalic, 11, 0.2f},
      {code, "{Xy}", font_name::firaCode, 10, -0.2f},
      {{code, bold}, "{Xy}", font_name::firaCodeBold, 10, -0.2f},
  };
  for (const ElementCaptionCase& c : cases) {
    SCOPED_TRACE(c.options.rawValue);
    const ElementCardPaint paint =
        elementCardPaint(elementCard(elementAttributes(ElementShape::rect, plexa_model::ElementColorScheme::color0, c.options)));
    const vellox::Text& text = paint.caption.text();
    EXPECT_EQ(text.string(), c.string);
    EXPECT_EQ(text.style().font.name(), c.fontName);
    EXPECT_EQ(text.style().font.size(), c.size);
    EXPECT_EQ(text.style().font.letterSpacing(), c.letterSpacing);
    EXPECT_EQ(text.style().lineHeight, vellox::TextLineHeight::exact(18, 14));
  }
}

TEST(ElementTypeCellCardComponent, TheCaptionKeepsTheTypesAlignment) {
  using A = plexa_model::ElementCaptionAlignment;
  const std::vector<std::pair<A, vellox::TextAlignment>> cases = {
      {A::left, vellox::TextAlignment::left}, {A::center, vellox::TextAlignment::center}, {A::right, vellox::TextAlignment::right}};
  for (const auto& [alignment, expected] : cases) {
    const ElementCardPaint paint = elementCardPaint(
        elementCard(elementAttributes(ElementShape::sheet, plexa_model::ElementColorScheme::color0, {}, alignment)));
    EXPECT_EQ(paint.caption.text().style().alignment, expected);
  }
}

}  // namespace element_type_cell_card_tests
}  // namespace plexa_core
