#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_core/canvas/RelationshipTypeCellCardContentComponent.h"
#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponent.h"
#include "plexa_core/canvas/RelationshipTypeCellCardHeadComponentLayout.h"
#include "plexa_core/canvas/RelationshipTypeCellCardRouteComponentLayout.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "TypeCellCardTestSupport.h"
#include "vellox/geometry/Polyline.h"

namespace plexa_core {
// Named, not anonymous: the helpers of each test file stay apart in a unity build.
namespace relationship_type_cell_card_tests {

using namespace type_cell_card_test;
using plexa_model::ObjectFontOptions;
using plexa_model::RelationshipEnd;
using plexa_model::RelationshipHeadKind;
using plexa_model::RelationshipLineStyle;
using plexa_model::RelationshipTypeAttributes;
using K = RelationshipHeadKind;
using P = vellox::Point;

const std::vector<K> allHeadKinds = {K::none,          K::arrowOpen, K::arrowClosed, K::arrowFilled, K::diamond,
                                     K::diamondFilled, K::circle,    K::circleFilled, K::rect,       K::rectFilled,
                                     K::doubleArrow,   K::halfArrow, K::bar,          K::halfCircle, K::flippedArrow};
const std::vector<RelationshipLineStyle> allLineStyles = {RelationshipLineStyle::solid, RelationshipLineStyle::dashed,
                                                          RelationshipLineStyle::dotted};

RelationshipTypeAttributes relationshipAttributes(RelationshipLineStyle lineStyle, K source = K::none, K target = K::none,
                                                  ObjectFontOptions options = {}) {
  return RelationshipTypeAttributes{lineStyle, source, target, plexa_model::RelationshipLabelStyle{options}};
}

vellox::Path openPolyline(std::vector<P> points) { return vellox::Path(vellox::Polyline(std::move(points))); }

// ---- Route and label --------------------------------------------------------------------

struct RouteCase {
  RelationshipTypeAttributes attributes;
  std::vector<P> points;
  std::optional<vellox::LineDashPattern> dashPattern;
};

TEST(RelationshipTypeCellCardRoute, EndsMoveForTheirHeadsAndOnlyTheSourceShiftsTheDashes) {
  const std::vector<float> dashed = {4, 4.5f};
  const std::vector<float> dotted = {1, 3.25f};
  const std::vector<RouteCase> cases = {
      {relationshipAttributes(RelationshipLineStyle::solid), {{15, 51}, {15, 32}, {49, 32}, {49, 13}}, std::nullopt},
      {relationshipAttributes(RelationshipLineStyle::dotted, K::flippedArrow),
       {{15, 45}, {15, 32}, {49, 32}, {49, 13}},
       vellox::LineDashPattern(dotted, 8.75f)},
      {relationshipAttributes(RelationshipLineStyle::dashed, K::halfCircle),
       {{15, 46}, {15, 32}, {49, 32}, {49, 13}},
       vellox::LineDashPattern(dashed, 5)},
      {relationshipAttributes(RelationshipLineStyle::dashed, K::none, K::arrowFilled),
       {{15, 51}, {15, 32}, {49, 32}, {49, 14}},
       vellox::LineDashPattern(dashed, 0)},
      {relationshipAttributes(RelationshipLineStyle::dotted, K::none, K::flippedArrow),
       {{15, 51}, {15, 32}, {49, 32}, {49, 19}},
       vellox::LineDashPattern(dotted, 2.75f)},
      {relationshipAttributes(RelationshipLineStyle::solid, K::diamond, K::halfCircle),
       {{15, 50}, {15, 32}, {49, 32}, {49, 18}},
       std::nullopt},
  };
  for (const RouteCase& c : cases) {
    SCOPED_TRACE(c.attributes.debugDescription());
    const auto layout = RelationshipTypeCellCardRouteComponentLayout::computeFor(c.attributes);
    EXPECT_EQ(layout.position(), P(0, 0));
    EXPECT_EQ(layout.size(), vellox::Size(64, 64));
    EXPECT_EQ(layout.relativeLayout().path(), openPolyline(c.points));
    EXPECT_EQ(layout.relativeLayout().strokeWidth(), 2);
    EXPECT_EQ(layout.relativeLayout().dashPattern(), c.dashPattern);
  }
}

TEST(RelationshipTypeCellCardRoute, EveryHeadKindMovesItsEndByItsOffset) {
  for (K kind : allHeadKinds) {
    SCOPED_TRACE(std::string(plexa_model::toString(kind)));
    const float offset = relationshipTypeCellCardRouteEndOffset(kind);
    const float expected = kind == K::halfCircle ? -5
                           : kind == K::flippedArrow ? -6
                           : (kind == K::none || kind == K::circle || kind == K::circleFilled || kind == K::rect ||
                              kind == K::rectFilled || kind == K::bar)
                               ? 0
                               : -1;
    EXPECT_EQ(offset, expected);
    const auto atSource =
        RelationshipTypeCellCardRouteComponentLayout::computeFor(relationshipAttributes(RelationshipLineStyle::dotted, kind));
    const auto atTarget = RelationshipTypeCellCardRouteComponentLayout::computeFor(
        relationshipAttributes(RelationshipLineStyle::dotted, K::none, kind));
    EXPECT_EQ(atSource.relativeLayout().path(), openPolyline({{15, 51 + offset}, {15, 32}, {49, 32}, {49, 13}}));
    EXPECT_EQ(atTarget.relativeLayout().path(), openPolyline({{15, 51}, {15, 32}, {49, 32}, {49, 13 - offset}}));
    EXPECT_EQ(atSource.relativeLayout().dashPattern()->phase(), 2.75f - offset);
    EXPECT_EQ(atTarget.relativeLayout().dashPattern()->phase(), 2.75f);
  }
}

struct LabelBoxCase {
  RelationshipLineStyle lineStyle;
  ObjectFontOptions options;
  vellox::Rect box;
};

TEST(RelationshipTypeCellCardLabel, TheBoxDependsOnTheLineStyleAndTheCodeFontOnly) {
  const ObjectFontOptions code = ObjectFontOptions::code;
  const ObjectFontOptions decorated = {ObjectFontOptions::bold, ObjectFontOptions::italic, ObjectFontOptions::underline};
  const ObjectFontOptions codeBold = {ObjectFontOptions::code, ObjectFontOptions::bold, ObjectFontOptions::underline};
  const std::vector<LabelBoxCase> cases = {
      {RelationshipLineStyle::solid, {}, {23, 22, 18, 18}},
      {RelationshipLineStyle::dashed, {}, {23, 22, 18, 18}},
      {RelationshipLineStyle::dotted, {}, {23.5f, 22, 17, 18}},
      {RelationshipLineStyle::solid, decorated, {23, 22, 18, 18}},
      {RelationshipLineStyle::dotted, decorated, {23.5f, 22, 17, 18}},
      {RelationshipLineStyle::solid, code, {18, 22, 28, 18}},
      {RelationshipLineStyle::dashed, code, {19.5f, 22, 25, 18}},
      {RelationshipLineStyle::dotted, code, {19.5f, 22, 25, 18}},
      {RelationshipLineStyle::solid, codeBold, {18, 22, 28, 18}},
  };
  for (const LabelBoxCase& c : cases) {
    const auto attributes = relationshipAttributes(c.lineStyle, K::arrowOpen, K::bar, c.options);
    SCOPED_TRACE(attributes.debugDescription());
    EXPECT_EQ(RelationshipTypeCellCardLabelComponentLayout::computeFor(attributes).frame(), c.box);
  }
}

// ---- Heads --------------------------------------------------------------------------------

std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>> headLayout(RelationshipEnd end, K kind) {
  const auto attributes = end == RelationshipEnd::source ? relationshipAttributes(RelationshipLineStyle::solid, kind)
                                                         : relationshipAttributes(RelationshipLineStyle::solid, K::none, kind);
  return RelationshipTypeCellCardHeadComponentLayout::computeFor(end, attributes);
}

const vellox::Path& headPath(const std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>>& layout) {
  return layout->relativeLayout().as<RelationshipTypeCellCardHeadPathComponentLayout>().path();
}

const vellox::Shape& headShape(const std::optional<vellox::AbsoluteLayout<RelationshipTypeCellCardHeadComponentLayout>>& layout) {
  return layout->relativeLayout().as<RelationshipTypeCellCardHeadShapeComponentLayout>().shape();
}

// Through the card's centre.
vellox::Rect mirrored(const vellox::Rect& rect) {
  return vellox::Rect(64 - rect.origin.x - rect.size.width, 64 - rect.origin.y - rect.size.height, rect.size.width,
                      rect.size.height);
}

struct PathHeadCase {
  K kind;
  vellox::Path atSource;
};

TEST(RelationshipTypeCellCardHead, PathHeadsAtTheSourceAndTheirMirrorImagesAtTheTarget) {
  const std::vector<vellox::Path> doubleArrow = {openPolyline({{9, 47}, {15, 51}, {21, 47}}),
                                                 openPolyline({{9, 51}, {15, 55}, {21, 51}})};
  const std::vector<P> arrow = {{9, 45}, {15, 51}, {21, 45}};
  const std::vector<PathHeadCase> cases = {
      {K::arrowOpen, vellox::Path::polylineForPoints(arrow, false)},
      {K::arrowClosed, vellox::Path::polylineForPoints(arrow, true)},
      {K::arrowFilled, vellox::Path::polylineForPoints(arrow, true)},
      {K::doubleArrow, vellox::Path::merging(doubleArrow)},
      {K::halfArrow, openPolyline({{15, 51}, {21, 45}})},
      {K::bar, openPolyline({{9, 51}, {21, 51}})},
      {K::flippedArrow, openPolyline({{9, 51}, {15, 45}, {21, 51}})},
  };
  for (const PathHeadCase& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.kind)));
    const auto source = headLayout(RelationshipEnd::source, c.kind);
    const auto target = headLayout(RelationshipEnd::target, c.kind);
    ASSERT_TRUE(source && target);
    EXPECT_EQ(source->frame(), vellox::Rect(0, 0, 64, 64));
    EXPECT_EQ(target->frame(), vellox::Rect(0, 0, 64, 64));
    EXPECT_EQ(source->relativeLayout().as<RelationshipTypeCellCardHeadPathComponentLayout>().strokeWidth(), 2);
    EXPECT_EQ(headPath(source), c.atSource);
    EXPECT_EQ(headPath(target), c.atSource.scaled(-1, -1, P(32, 32)));
  }
  EXPECT_EQ(headPath(headLayout(RelationshipEnd::target, K::bar)), openPolyline({{55, 13}, {43, 13}}));
  EXPECT_EQ(headPath(headLayout(RelationshipEnd::target, K::flippedArrow)), openPolyline({{55, 13}, {49, 19}, {43, 13}}));
}

// The first and the last point a path reaches.
std::pair<P, P> pathEnds(const vellox::Path& path) {
  const auto pointOf = [](const vellox::PathSection& section) {
    return section.visit([](const auto& value) -> P {
      if constexpr (requires { value.to; })
        return value.to;
      else
        return P(0, 0);
    });
  };
  return {pointOf(path.sections().front()), pointOf(path.sections().back())};
}

TEST(RelationshipTypeCellCardHead, TheHalfCircleOpensAwayFromTheRoute) {
  const vellox::Path source = headPath(headLayout(RelationshipEnd::source, K::halfCircle));
  const vellox::Path target = headPath(headLayout(RelationshipEnd::target, K::halfCircle));
  // The upper half around (15, 51) and the lower half around (49, 13), from left to right.
  EXPECT_EQ(source.boundingRect(), vellox::Rect(10, 46, 10, 5));
  EXPECT_EQ(target.boundingRect(), vellox::Rect(44, 13, 10, 5));
  // Its two ends lie beside the head point, 5 to each side, whichever way the arc runs.
  const auto expectEndsBeside = [](const vellox::Path& path, P left, P right) {
    auto [first, last] = pathEnds(path);
    if (first.x > last.x) std::swap(first, last);
    EXPECT_NEAR(first.x, left.x, 1e-4);
    EXPECT_NEAR(first.y, left.y, 1e-4);
    EXPECT_NEAR(last.x, right.x, 1e-4);
    EXPECT_NEAR(last.y, right.y, 1e-4);
  };
  expectEndsBeside(source, P(10, 51), P(20, 51));
  expectEndsBeside(target, P(44, 13), P(54, 13));
}

struct ShapeHeadCase {
  K kind;
  vellox::Rect frameAtSource;
};

TEST(RelationshipTypeCellCardHead, ShapeHeadsStartHalfAStrokeBeyondTheEnd) {
  const std::vector<ShapeHeadCase> cases = {
      {K::diamond, {8.5f, 39, 13, 13}}, {K::diamondFilled, {8.5f, 39, 13, 13}}, {K::circle, {9.5f, 41, 11, 11}},
      {K::circleFilled, {9.5f, 41, 11, 11}}, {K::rect, {10, 42, 10, 10}}, {K::rectFilled, {10, 42, 10, 10}}};
  for (const ShapeHeadCase& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.kind)));
    const auto source = headLayout(RelationshipEnd::source, c.kind);
    const auto target = headLayout(RelationshipEnd::target, c.kind);
    ASSERT_TRUE(source && target);
    EXPECT_EQ(headShape(source).boundingRect(), c.frameAtSource);
    EXPECT_EQ(headShape(target).boundingRect(), mirrored(c.frameAtSource));
    EXPECT_EQ(source->position(), P(0, 0));
    EXPECT_EQ(source->size(), headShape(source).containerSize());
    EXPECT_EQ(source->relativeLayout().as<RelationshipTypeCellCardHeadShapeComponentLayout>().strokeWidth(), 2);
  }
  EXPECT_EQ(headShape(headLayout(RelationshipEnd::source, K::diamond)),
            vellox::Shape::roundedConvexPolygon(vellox::RoundedConvexPolygon::roundedRhombusIn({8.5f, 39, 13, 13}, 0)));
  EXPECT_EQ(headShape(headLayout(RelationshipEnd::target, K::circle)),
            vellox::Shape::ellipse(vellox::Ellipse(vellox::Rect(43.5f, 12, 11, 11))));
  EXPECT_EQ(headShape(headLayout(RelationshipEnd::target, K::rect)),
            vellox::Shape::roundedRect(vellox::RoundedRect(vellox::Rect(44, 12, 10, 10), 0)));
}

TEST(RelationshipTypeCellCardHead, NoneDrawsNoHead) {
  EXPECT_FALSE(headLayout(RelationshipEnd::source, K::none).has_value());
  EXPECT_FALSE(headLayout(RelationshipEnd::target, K::none).has_value());
  // The other end keeps its head.
  EXPECT_TRUE(RelationshipTypeCellCardHeadComponentLayout::computeFor(
                  RelationshipEnd::target, relationshipAttributes(RelationshipLineStyle::solid, K::none, K::bar))
                  .has_value());
}

struct HeadFillCase {
  K kind;
  std::optional<vellox::Color> fill;
};

TEST(RelationshipTypeCellCardHead, ClosedHeadsFillWithTheHeadColourAndFilledOnesWithTheLineColour) {
  const auto theme = sharedCardTheme();
  const std::shared_ptr<const plexa_model::RelationshipThemeValues> values(theme, &theme->relationshipValues);
  const vellox::Color line = theme_color::velloxColor(values->regularColor);
  const vellox::Color headFill = theme_color::velloxColor(values->headFillColor);
  const vellox::StrokeStyle stroke(line, 2, vellox::LineCap::round, vellox::LineJoin::round(), std::nullopt);
  const std::vector<HeadFillCase> cases = {
      {K::arrowOpen, std::nullopt}, {K::arrowClosed, headFill}, {K::arrowFilled, line},   {K::diamond, headFill},
      {K::diamondFilled, line},     {K::circle, headFill},      {K::circleFilled, line},  {K::rect, headFill},
      {K::rectFilled, line},        {K::doubleArrow, std::nullopt}, {K::halfArrow, std::nullopt},
      {K::bar, std::nullopt},       {K::halfCircle, std::nullopt},  {K::flippedArrow, std::nullopt}};
  for (const HeadFillCase& c : cases) {
    SCOPED_TRACE(std::string(plexa_model::toString(c.kind)));
    const auto layout = headLayout(RelationshipEnd::source, c.kind);
    ASSERT_TRUE(layout.has_value());
    const RelationshipTypeCellCardHeadComponent head(layout->relativeLayout(), c.kind, values);
    if (layout->relativeLayout().is<RelationshipTypeCellCardHeadPathComponentLayout>()) {
      const auto& path = primitiveAs<vellox::PathComponent>(
          customAs<RelationshipTypeCellCardHeadPathComponent>(head.component()).component());
      EXPECT_EQ(path.fillStyle(), c.fill ? std::optional(vellox::FillStyle(*c.fill, vellox::FillRule::nonZero)) : std::nullopt);
      EXPECT_EQ(path.strokeStyle(), stroke);
      EXPECT_EQ(path.size(), vellox::Size(64, 64));
    } else {
      const auto& shape = primitiveAs<vellox::ShapeComponent>(
          customAs<RelationshipTypeCellCardHeadShapeComponent>(head.component()).component());
      EXPECT_EQ(shape.fillStyle(), c.fill ? std::optional(vellox::FillStyle(*c.fill, vellox::FillRule::evenOdd)) : std::nullopt);
      EXPECT_EQ(shape.fillSpan(), vellox::ShapeFillSpan::toMiddleStrokePath);
      EXPECT_EQ(shape.strokeStyle(), stroke);
    }
  }
}

// ---- Content --------------------------------------------------------------------------------

TEST(RelationshipTypeCellCardContent, EveryTypeGivesACardWhoseChildrenLieInsideIt) {
  const vellox::Rect card(0, 0, 64, 64);
  const std::vector<ObjectFontOptions> fontOptions = {
      {}, ObjectFontOptions::code, {ObjectFontOptions::bold, ObjectFontOptions::italic, ObjectFontOptions::underline}};
  for (RelationshipLineStyle lineStyle : allLineStyles)
    for (K source : allHeadKinds)
      for (K target : allHeadKinds)
        for (ObjectFontOptions options : fontOptions) {
          const auto attributes = relationshipAttributes(lineStyle, source, target, options);
          const auto layout = RelationshipTypeCellCardContentComponentLayout::computeFor(attributes);
          SCOPED_TRACE(attributes.debugDescription());
          ASSERT_EQ(layout.size(), vellox::Size(64, 64));
          // Nothing is moved: the children are what their own layouts compute.
          ASSERT_EQ(layout.routeLayout(), RelationshipTypeCellCardRouteComponentLayout::computeFor(attributes));
          ASSERT_EQ(layout.labelLayout(), RelationshipTypeCellCardLabelComponentLayout::computeFor(attributes));
          ASSERT_EQ(layout.sourceHeadLayout(),
                    RelationshipTypeCellCardHeadComponentLayout::computeFor(RelationshipEnd::source, attributes));
          ASSERT_EQ(layout.targetHeadLayout(),
                    RelationshipTypeCellCardHeadComponentLayout::computeFor(RelationshipEnd::target, attributes));
          ASSERT_EQ(layout.sourceHeadLayout().has_value(), source != K::none);
          ASSERT_EQ(layout.targetHeadLayout().has_value(), target != K::none);
          ASSERT_TRUE(card.contains(layout.routeLayout().relativeLayout().path().boundingRect().insetting(-1)));
          ASSERT_TRUE(card.contains(layout.labelLayout().frame()));
          for (const auto& head : {layout.sourceHeadLayout(), layout.targetHeadLayout()}) {
            if (!head) continue;
            ASSERT_TRUE(card.contains(head->frame()));
            if (const auto* path = head->relativeLayout().getIf<RelationshipTypeCellCardHeadPathComponentLayout>()) {
              ASSERT_TRUE(card.contains(path->path().boundingRect().insetting(-1)));
            }
          }
        }
}

const std::vector<vellox::AbsoluteComponent>& relationshipCardChildren(const RelationshipTypeCellCardContentComponent& card) {
  return compositeOf(card.component()).childComponents();
}

RelationshipTypeCellCardContentComponent relationshipCard(const RelationshipTypeAttributes& attributes,
                                                          plexa_model::ThemeKind kind = plexa_model::ThemeKind::light) {
  return RelationshipTypeCellCardContentComponent(RelationshipTypeCellCardContentComponentLayout::computeFor(attributes),
                                                  attributes, sampleStrings(), sharedCardTheme(kind));
}

TEST(RelationshipTypeCellCardContent, DrawsRouteHeadsAndLabelInThatOrder) {
  const auto plain = relationshipCard(relationshipAttributes(RelationshipLineStyle::solid));
  ASSERT_EQ(relationshipCardChildren(plain).size(), 2u);
  EXPECT_NO_THROW(customAs<RelationshipTypeCellCardRouteComponent>(relationshipCardChildren(plain)[0].component()));
  EXPECT_NO_THROW(customAs<RelationshipTypeCellCardLabelComponent>(relationshipCardChildren(plain)[1].component()));

  const auto headed = relationshipCard(relationshipAttributes(RelationshipLineStyle::dashed, K::diamond, K::arrowFilled));
  const auto& children = relationshipCardChildren(headed);
  ASSERT_EQ(children.size(), 4u);
  EXPECT_NO_THROW(customAs<RelationshipTypeCellCardRouteComponent>(children[0].component()));
  EXPECT_EQ(customAs<RelationshipTypeCellCardHeadComponent>(children[1].component()).headKind(), K::diamond);
  EXPECT_EQ(customAs<RelationshipTypeCellCardHeadComponent>(children[2].component()).headKind(), K::arrowFilled);
  EXPECT_NO_THROW(customAs<RelationshipTypeCellCardLabelComponent>(children[3].component()));
  EXPECT_EQ(children[3].frame(), vellox::Rect(23, 22, 18, 18));

  const plexa_model::ThemeValues theme = cardTheme();
  const auto& route = primitiveAs<vellox::PathComponent>(children[0].component().customComponent().component());
  EXPECT_EQ(route.fillStyle(), std::nullopt);
  EXPECT_EQ(route.strokeStyle(),
            vellox::StrokeStyle(theme_color::velloxColor(theme.relationshipValues.regularColor), 2, vellox::LineCap::round,
                                vellox::LineJoin::round(), vellox::LineDashPattern({4, 4.5f}, 1)));
}

struct LabelTextCase {
  ObjectFontOptions options;
  std::string string;
  vellox::FontName fontName;
  float size;
  float letterSpacing;
};

TEST(RelationshipTypeCellCardContent, TheLabelPrintsTheSampleOfItsFontOverTheCanvasColour) {
  const plexa_model::ThemeValues theme = cardTheme();
  const std::vector<LabelTextCase> cases = {
      {{}, "Xy", font_name::firaSans, 11, 0.2f},
      {ObjectFontOptions::bold, "Xy", font_name::firaSansBold, 11, 0.2f},
      {{ObjectFontOptions::italic, ObjectFontOptions::underline}, "Xy", font_name::firaSansItalic, 11, 0.2f},
      {ObjectFontOptions::code, "{Xy}", font_name::firaCode, 10, -0.2f},
      {{ObjectFontOptions::code, ObjectFontOptions::bold, ObjectFontOptions::underline}, "{Xy}", font_name::firaCodeBold,
       10, -0.2f},
  };
  for (const LabelTextCase& c : cases) {
    SCOPED_TRACE(c.options.rawValue);
    const auto card = relationshipCard(relationshipAttributes(RelationshipLineStyle::dotted, K::none, K::none, c.options));
    const vellox::AbsoluteComponent& label = relationshipCardChildren(card).back();
    const auto& box = compositeOf(customAs<RelationshipTypeCellCardLabelComponent>(label.component()).component());
    ASSERT_EQ(box.childComponents().size(), 2u);
    EXPECT_EQ(primitiveAs<vellox::ShapeComponent>(box.childComponents()[0].component()).fillStyle(),
              vellox::FillStyle(theme_color::velloxColor(theme.canvasBackgroundColor), vellox::FillRule::evenOdd));
    const auto& text = primitiveAs<vellox::TextComponent>(box.childComponents()[1].component());
    EXPECT_EQ(text.text().string(), c.string);
    const vellox::TextStyle& style = text.text().style();
    EXPECT_EQ(style.font.name(), c.fontName);
    EXPECT_EQ(style.font.size(), c.size);
    EXPECT_EQ(style.font.letterSpacing(), c.letterSpacing);
    EXPECT_EQ(style.alignment, vellox::TextAlignment::center);
    EXPECT_EQ(style.color, theme_color::velloxColor(theme.relationshipValues.labelCaptionTextColor));
    EXPECT_EQ(style.underlineStyle, vellox::UnderlineStyle::none);
    EXPECT_EQ(style.backgroundColor, std::nullopt);
    EXPECT_EQ(style.lineHeight, vellox::TextLineHeight::exact(18, 14));
    EXPECT_EQ(text.container(), vellox::TextContainer(label.size(), vellox::Size::zero, std::nullopt, std::nullopt,
                                                      vellox::TextContainerTruncationMode::atWordBoundary));
  }
}

TEST(RelationshipTypeCellCardContent, ADarkThemeChangesColoursOnly) {
  const auto attributes = relationshipAttributes(RelationshipLineStyle::dotted, K::circleFilled, K::arrowClosed);
  const auto light = relationshipCard(attributes, plexa_model::ThemeKind::light);
  const auto dark = relationshipCard(attributes, plexa_model::ThemeKind::dark);
  EXPECT_EQ(light.layout(), dark.layout());
  const auto routeOf = [](const RelationshipTypeCellCardContentComponent& card) {
    return primitiveAs<vellox::PathComponent>(relationshipCardChildren(card)[0].component().customComponent().component());
  };
  EXPECT_EQ(routeOf(light).path(), routeOf(dark).path());
  EXPECT_NE(routeOf(light).strokeStyle(), routeOf(dark).strokeStyle());
  EXPECT_FALSE(light.component() == dark.component());
}

}  // namespace relationship_type_cell_card_tests
}  // namespace plexa_core
