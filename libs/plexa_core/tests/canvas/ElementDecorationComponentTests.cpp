#include "plexa_core/canvas/ElementDecorationComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/CompositeComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace plexa_core {
namespace {

using plexa_model::ElementShape;
using plexa_model::GridRect;
using plexa_model::ThemeColor;

// Told apart by their red component: border 0.4, border highlight 0.5.
const plexa_model::ElementThemeValues decorationTestColors{
    ThemeColor(0.1, 0, 0, 1), ThemeColor(0.2, 0, 0, 1), ThemeColor(0.3, 0, 0, 1), ThemeColor(0.4, 0, 0, 1),
    ThemeColor(0.5, 0, 0, 1), ThemeColor(0.6, 0, 0, 0.5), ThemeColor(0.7, 0, 0, 0.25)};

const GridRect decorationTestFrame(0, 0, 6, 4);

// The points a path runs through, in order (a rounded corner by its tangent points), and the
// radii of its arcs.
struct DecorationTestPathPoints {
  std::vector<vellox::Point> points;
  std::vector<float> radii;
};

DecorationTestPathPoints decorationTestPoints(const vellox::Path& path) {
  DecorationTestPathPoints result;
  for (const vellox::PathSection& section : path.sections()) {
    if (const auto* move = section.getIf<vellox::PathSection::MoveCase>()) result.points.push_back(move->to);
    if (const auto* line = section.getIf<vellox::PathSection::LineCase>()) result.points.push_back(line->to);
    if (const auto* arc = section.getIf<vellox::PathSection::CircularArcCase>()) {
      result.points.push_back(arc->tangent1End);
      result.radii.push_back(arc->radius);
    }
  }
  return result;
}

void expectDecorationPoints(const vellox::Path& path, const std::vector<vellox::Point>& expected) {
  const std::vector<vellox::Point> points = decorationTestPoints(path).points;
  ASSERT_EQ(points.size(), expected.size()) << path.debugDescription();
  for (std::size_t index = 0; index < points.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_NEAR(points[index].x, expected[index].x, 1e-4);
    EXPECT_NEAR(points[index].y, expected[index].y, 1e-4);
  }
}

TEST(ElementDecorationComponentLayout, OnlyDoubledSheetAndBlockHaveOne) {
  for (std::int64_t raw = 0; raw < plexa_model::recordEnumCaseCount(ElementShape::rect); ++raw) {
    const auto shape = static_cast<ElementShape>(raw);
    SCOPED_TRACE(std::string(toString(shape)));
    const auto layout = ElementDecorationComponentLayout::computeFor(decorationTestFrame, shape, CanvasScaleContext::forExport(1));
    const bool decorated = shape == ElementShape::doubled || shape == ElementShape::sheet || shape == ElementShape::block;
    EXPECT_EQ(layout.has_value(), decorated);
  }
}

TEST(ElementDecorationComponentLayout, DoubledBarsSitInsideTheSides) {
  struct Case {
    float factor;
    vellox::Point position;
    vellox::Size size;
    vellox::Rect left;
    vellox::Rect right;
  };
  // Body frame (-2, -2, 112, 76) at 1; (-4, -4, 224, 152) at 2.
  for (const Case& c : {Case{1, {7, -2}, {94, 76}, {0, 0, 3, 76}, {91, 0, 3, 76}},
                        Case{2, {14, -4}, {188, 152}, {0, 0, 6, 152}, {182, 0, 6, 152}}}) {
    SCOPED_TRACE(c.factor);
    const auto layout = ElementDecorationComponentLayout::computeFor(decorationTestFrame, ElementShape::doubled,
                                                                     CanvasScaleContext::forExport(c.factor));
    ASSERT_TRUE(layout.has_value());
    EXPECT_EQ(layout->position(), c.position);
    EXPECT_EQ(layout->size(), c.size);
    const auto* doubled = layout->relativeLayout().getIf<ElementDecorationDoubledShapeComponentLayout>();
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->leftRect(), c.left);
    EXPECT_EQ(doubled->rightRect(), c.right);
  }
}

TEST(ElementDecorationComponentLayout, SheetFoldsTheTopRightCorner) {
  const auto layout = ElementDecorationComponentLayout::computeFor(decorationTestFrame, ElementShape::sheet,
                                                                   CanvasScaleContext::forExport(1));
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->frame(), vellox::Rect(-2, -2, 112, 76));
  const auto* sheet = layout->relativeLayout().getIf<ElementDecorationSheetShapeComponentLayout>();
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->strokeWidth(), 3);
  expectDecorationPoints(sheet->fillPath(), {{95.5f, 4.0857865f}, {95.5f, 16.5f}, {107.91421f, 16.5f}});
  // Down to the fold corner, rounded, and on to near the right edge.
  const DecorationTestPathPoints fold = decorationTestPoints(sheet->strokePath());
  expectDecorationPoints(sheet->strokePath(), {{95.5f, 3}, {95.5f, 16.5f}, {109, 16.5f}});
  EXPECT_EQ(fold.radii, std::vector<float>{2.5f});
}

TEST(ElementDecorationComponentLayout, BlockDrawsTheBoxEdges) {
  const auto layout = ElementDecorationComponentLayout::computeFor(decorationTestFrame, ElementShape::block,
                                                                   CanvasScaleContext::forExport(1));
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->frame(), vellox::Rect(-2, -2, 112, 76));
  const auto* block = layout->relativeLayout().getIf<ElementDecorationBlockShapeComponentLayout>();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->strokeWidth(), 3);
  expectDecorationPoints(block->path(), {{3, 9.5f}, {102.5f, 9.5f}, {102.5f, 73}, {109, 3}, {102.5f, 9.5f}});
  const auto doubled = ElementDecorationComponentLayout::computeFor(decorationTestFrame, ElementShape::block,
                                                                    CanvasScaleContext::forExport(2));
  EXPECT_EQ(doubled->relativeLayout().getIf<ElementDecorationBlockShapeComponentLayout>()->strokeWidth(), 6);
}

// The colours of everything a decoration draws, back to front.
std::vector<vellox::Color> decorationTestColorsDrawn(const vellox::RelativeComponent& component) {
  std::vector<vellox::Color> colors;
  const auto collect = [&](const auto& self, const vellox::RelativeComponent& node) -> void {
    if (node.isCustom()) return self(self, node.customComponent().component());
    const auto& builtin = node.builtinComponent();
    if (const auto* composite = builtin.getIf<vellox::CompositeComponent>()) {
      for (const vellox::AbsoluteComponent& child : composite->childComponents()) self(self, child.component());
      return;
    }
    const auto& primitive = builtin.as<vellox::PrimitiveComponent>();
    const auto take = [&](const auto& fill, const auto& stroke) {
      if (fill) colors.push_back(fill->shading().template as<vellox::Color>());
      if (stroke) colors.push_back(stroke->color());
    };
    if (const auto* shape = primitive.getIf<vellox::ShapeComponent>()) take(shape->fillStyle(), shape->strokeStyle());
    if (const auto* path = primitive.getIf<vellox::PathComponent>()) take(path->fillStyle(), path->strokeStyle());
  };
  collect(collect, component);
  return colors;
}

TEST(ElementDecorationComponent, TheBorderAppearanceColoursEverythingButTheSheetTriangle) {
  const vellox::Color border(0.4, 0, 0, 1);
  const vellox::Color highlight(0.5, 0, 0, 1);
  const vellox::Color translucentWhite = vellox::Color::white.withAlpha(0.2);
  struct Case {
    ElementShape shape;
    ElementShapeAppearance appearance;
    std::vector<vellox::Color> colors;
  };
  using Background = ElementShapeBackgroundAppearance;
  using Border = ElementShapeBorderAppearance;
  const std::vector<Case> cases = {
      {ElementShape::doubled, {Background::regular, Border::regular}, {border, border}},
      {ElementShape::doubled, {Background::edit, Border::highlight}, {highlight, highlight}},
      {ElementShape::sheet, {Background::highlight, Border::regular}, {translucentWhite, border}},
      {ElementShape::sheet, {Background::regular, Border::highlight}, {translucentWhite, highlight}},
      {ElementShape::block, {Background::edit, Border::regular}, {border}},
      {ElementShape::block, {Background::regular, Border::highlight}, {highlight}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(toString(c.shape)) + "/" + std::string(toString(c.appearance.borderAppearance)));
    const auto layout =
        ElementDecorationComponentLayout::computeFor(decorationTestFrame, c.shape, CanvasScaleContext::forExport(1));
    const ElementDecorationComponent component(layout->relativeLayout(), c.appearance, decorationTestColors);
    EXPECT_EQ(component.size(), layout->size());
    EXPECT_EQ(decorationTestColorsDrawn(component.component()), c.colors);
  }
}

TEST(ElementDecorationComponent, DoubledBarsAreFilledRectanglesAtTheirPlaces) {
  const auto layout = ElementDecorationComponentLayout::computeFor(decorationTestFrame, ElementShape::doubled,
                                                                   CanvasScaleContext::forExport(1));
  const ElementDecorationDoubledShapeComponent doubled(
      *layout->relativeLayout().getIf<ElementDecorationDoubledShapeComponentLayout>(),
      ElementShapeAppearance::forTypedPreview, decorationTestColors);
  const auto& composite = doubled.component().builtinComponent().as<vellox::CompositeComponent>();
  ASSERT_EQ(composite.childComponents().size(), 2u);
  EXPECT_EQ(composite.childComponents()[0].frame(), vellox::Rect(0, 0, 3, 76));
  EXPECT_EQ(composite.childComponents()[1].frame(), vellox::Rect(91, 0, 3, 76));
  const auto& bar = composite.childComponents()[1].component().builtinComponent().as<vellox::PrimitiveComponent>().as<vellox::ShapeComponent>();
  EXPECT_FALSE(bar.strokeStyle().has_value());
}

}  // namespace
}  // namespace plexa_core
