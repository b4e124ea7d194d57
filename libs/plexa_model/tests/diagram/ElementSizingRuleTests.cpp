#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/ElementRelativeGeometryTestSupport.h"
#include "plexa_model/diagram/ElementSizingRule.h"

namespace plexa_model {
namespace {

using SizingRule = ElementSizingRule;

using diagramtest::relativeGeometry;

TEST(ElementSizingRule, SnappedWidth) {
  const SizingRule& rect = SizingRule::forShape(ElementShape::rect);
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {
      {1001, 1000}, {3, 4}, {5, 6}, {-7, 4}, {9, 10}, {8, 8}, {999, 1000}, {4, 4}, {1000, 1000}};
  for (auto [width, snapped] : cases) EXPECT_EQ(rect.snappedWidth(width), snapped) << width;
}

TEST(ElementSizingRule, DefaultGeometriesOfEveryShape) {
  struct Case {
    ElementShape shape;
    ElementRelativeGeometry expected;
  };
  const std::vector<Case> cases = {
      {ElementShape::rect, relativeGeometry(8, 4, 2, 3)},          {ElementShape::rounded, relativeGeometry(8, 4, 2, 3)},
      {ElementShape::pill, relativeGeometry(8, 4, 3, 3)},          {ElementShape::ellipse, relativeGeometry(8, 4, 2, 3)},
      {ElementShape::diamond, relativeGeometry(10, 4, 2, 3)},      {ElementShape::hexagon, relativeGeometry(8, 4, 3, 3)},
      {ElementShape::octagon, relativeGeometry(8, 4, 2, 3)},       {ElementShape::parallelogram, relativeGeometry(8, 4, 3, 3)},
      {ElementShape::doubled, relativeGeometry(8, 4, 1, 3)},       {ElementShape::sheet, relativeGeometry(8, 4, 2, 3)},
      {ElementShape::stack, relativeGeometry(8, 4, 2, 3)},         {ElementShape::block, relativeGeometry(8, 4, 2, 3)},
  };
  ASSERT_EQ(cases.size(), allEnumCases<ElementShape>.size());
  for (const Case& c : cases) {
    SCOPED_TRACE(toString(c.shape));
    const SizingRule& rule = SizingRule::forShape(c.shape);
    EXPECT_EQ(rule.defaultRelativeGeometry(), c.expected);
    EXPECT_TRUE(rule.isAdmissible(c.expected));
    EXPECT_EQ(rule.sizingStep(), 2);
    EXPECT_EQ(rule.widthRange(), toolwerk::ClosedRange<GridScalar>(4, 1000));
  }
}

TEST(ElementSizingRule, EllipseWidthsByHeight) {
  const SizingRule& ellipse = SizingRule::forShape(ElementShape::ellipse);
  struct Case {
    std::int64_t width, height;
    bool allowed;
  };
  const std::vector<Case> cases = {
      {4, 4, true},  {4, 6, true},  {4, 8, false}, {4, 10, false}, {6, 4, true},   {6, 8, true},
      {6, 100, true}, {5, 4, false}, {6, 5, false}, {4, 2, false},  {1000, 8, true}, {1002, 8, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ellipse.allows(c.width, c.height), c.allowed) << c.width << "x" << c.height;
  EXPECT_EQ(ellipse.minRelativeGeometry(4), relativeGeometry(4, 4, 2, 3));
  EXPECT_EQ(ellipse.entry(7)->minHeight, 4);
  EXPECT_EQ(ellipse.entry(8)->minHeight, 8);
  EXPECT_EQ(ellipse.entry(3), nullptr);
}

TEST(ElementSizingRule, NoShapeAllowsHeightTwoOrOddLengths) {
  for (ElementShape shape : allEnumCases<ElementShape>) {
    const SizingRule& rule = SizingRule::forShape(shape);
    EXPECT_FALSE(rule.allows(8, 2)) << toString(shape);
    EXPECT_FALSE(rule.allows(7, 4)) << toString(shape);
    EXPECT_FALSE(rule.allows(8, 5)) << toString(shape);
    EXPECT_FALSE(rule.isAdmissible(GridScalar(7)));
    EXPECT_FALSE(rule.isAdmissible(GridScalar(1002)));
    EXPECT_TRUE(rule.isAdmissible(GridScalar(1000)));
  }
}

TEST(ElementSizingRule, CaptionInsetAdmission) {
  struct Case {
    ElementShape shape;
    ElementRelativeGeometry geometry;
    bool admissible;
  };
  const std::vector<Case> cases = {
      {ElementShape::rect, relativeGeometry(8, 4, 2, 3), true},
      {ElementShape::rect, relativeGeometry(8, 4, 2, 4), false},  // no caption area left
      {ElementShape::rect, relativeGeometry(8, 4, 1, 3), false},  // horizontal inset must be the rule's
      {ElementShape::rect, relativeGeometry(8, 4, 2, 0), false},  // below the minimum vertical inset
      {ElementShape::stack, relativeGeometry(8, 4, 2, 0), true},
      {ElementShape::rect, relativeGeometry(8, 6, 2, 5), true},
      {ElementShape::diamond, relativeGeometry(10, 4, 2, 2), false},
      {ElementShape::diamond, relativeGeometry(4, 8, 2, 3), false},  // too narrow at that height
      {ElementShape::doubled, relativeGeometry(4, 4, 1, 1), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SizingRule::forShape(c.shape).isAdmissible(c.geometry), c.admissible)
        << toString(c.shape) << " " << c.geometry.debugDescription();
}

TEST(ElementSizingRule, DistanceToNextStep) {
  const SizingRule& rule = SizingRule::forShape(ElementShape::rect);
  EXPECT_EQ(rule.distanceToNextStep(6, true), 2);
  EXPECT_EQ(rule.distanceToNextStep(7, true), 1);
  EXPECT_EQ(rule.distanceToNextStep(7, false), 1);
  EXPECT_EQ(rule.distanceToNextStep(6, false), 2);
}

TEST(ElementSizingRule, BuildingSortsEntriesAndSpansTheirWidths) {
  SizingRule rule(2, 1, 0, 6, {{10, toolwerk::ClosedRange<GridScalar>(8, 20)}, {2, toolwerk::ClosedRange<GridScalar>(2, 10)}});
  ASSERT_EQ(rule.entries().size(), 2u);
  EXPECT_EQ(rule.entries()[0].minHeight, 2);
  EXPECT_EQ(rule.widthRange(), toolwerk::ClosedRange<GridScalar>(2, 20));
  EXPECT_EQ(rule.minRelativeGeometry(12), relativeGeometry(12, 10, 1, 9));
  EXPECT_EQ(rule.minRelativeGeometry(2), relativeGeometry(2, 2, 1, 1));
}

TEST(ElementSizingRuleDeathTest, BrokenInvariantsStop) {
  using Range = toolwerk::ClosedRange<GridScalar>;
  EXPECT_DEATH(SizingRule(0, 1, 1, 8, {{4, Range(4, 10)}}), "sizing step");
  EXPECT_DEATH(SizingRule(2, 1, 1, 8, {}), "at least one entry");
  EXPECT_DEATH(SizingRule(2, 1, 1, 8, {{4, Range(4, 10)}, {4, Range(6, 10)}}), "distinct");
  EXPECT_DEATH(SizingRule(2, 1, 1, 8, {{4, Range(4, 10)}, {8, Range(12, 20)}}), "chain");
  EXPECT_DEATH(SizingRule(2, 1, 1, 7, {{4, Range(4, 10)}}), "default width");
  EXPECT_DEATH(SizingRule(2, 1, 5, 8, {{4, Range(4, 10)}}), "vertical inset");
}

}  // namespace
}  // namespace plexa_model
