#include "vellox/scene/HitTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "scene/HitTestFixtures.h"

namespace vellox {
namespace {

using namespace hit_test_fixtures;

TEST(HitTestTypeConstraint, MatchesExactTypesOnly) {
  struct Case {
    const char* name;
    AnyHitArea hitArea;
    std::optional<HitTestTypeConstraint> constraint;
    bool satisfied;
  };
  const Case cases[] = {
      {"no constraint", BodyHit{"a"}, std::nullopt, true},
      {"empty list", BodyHit{"a"}, HitTestTypeConstraint({}), false},
      {"listed", BodyHit{"a"}, HitTestTypeConstraint({handleType, bodyType}), true},
      {"listed twice", BodyHit{"a"}, HitTestTypeConstraint({bodyType, bodyType}), true},
      {"not listed", HandleHit{"b"}, HitTestTypeConstraint({bodyType}), false},
      {"derived from a listed type", SpecialBodyHit{{"s"}}, HitTestTypeConstraint({bodyType}), false},
      {"base of a listed type", BodyHit{"a"}, HitTestTypeConstraint({typeid(SpecialBodyHit)}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(satisfies(c.hitArea, c.constraint), c.satisfied) << c.name;
}

TEST(ComponentHitTest, FindsTheFrontInnermostHitAreaUnderThePoint) {
  const AbsoluteComponent root = bodyWithHandle();
  struct Case {
    Point point;
    std::optional<HitTestTypeConstraint> constraint;
    std::string expected;
  };
  const Case cases[] = {
      // (5, 5) in the handle: inside its ellipse.
      {Point(125, 125), std::nullopt, "HandleHit(B)"},
      // (1, 1) in the handle is outside the ellipse: the body behind it is found.
      {Point(121, 121), std::nullopt, "BodyHit(A)"},
      {Point(160, 160), std::nullopt, "none"},
      // Edges count: the right edge of the frame.
      {Point(150, 125), std::nullopt, "BodyHit(A)"},
      // A handle the constraint leaves out does not hide the body behind it.
      {Point(125, 125), HitTestTypeConstraint({bodyType}), "BodyHit(A)"},
      {Point(125, 125), HitTestTypeConstraint({}), "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(hitTest(root, c.point, c.constraint)), c.expected) << c.point.debugDescription();
}

TEST(ComponentHitTest, RectangleFindsEveryHitAreaFrontAndInnerFirst) {
  const AbsoluteComponent root = bodyWithHandle();
  EXPECT_EQ(texts(hitTest(root, Rect(120, 120, 10, 10), std::nullopt)),
            (std::vector<std::string>{"HandleHit(B)", "BodyHit(A)"}));
  EXPECT_EQ(texts(hitTest(root, Rect(120, 120, 10, 10), HitTestTypeConstraint({bodyType}))),
            std::vector<std::string>{"BodyHit(A)"});
  EXPECT_TRUE(hitTest(root, Rect(120, 120, 10, 10), HitTestTypeConstraint({})).empty());
  // Touching the frame's edge counts; beyond it nothing does.
  EXPECT_EQ(texts(hitTest(root, Rect(150, 150, 5, 5), std::nullopt)), std::vector<std::string>{"BodyHit(A)"});
  EXPECT_TRUE(hitTest(root, Rect(151, 100, 5, 5), std::nullopt).empty());
}

TEST(ComponentHitTest, NestedHitAreasReportTheInnerOneFirst) {
  const HitAreaComponent nested = hitArea(BodyHit{"outer"}, hitArea(HandleHit{"inner"}, filledRect(Size(10, 10))));
  EXPECT_EQ(text(hitTest(nested, Point(5, 5), std::nullopt)), "HandleHit(inner)");
  EXPECT_EQ(text(hitTest(nested, Point(5, 5), HitTestTypeConstraint({bodyType}))), "BodyHit(outer)");
  EXPECT_EQ(texts(hitTest(nested, Rect(0, 0, 1, 1), std::nullopt)),
            (std::vector<std::string>{"HandleHit(inner)", "BodyHit(outer)"}));
}

TEST(ComponentHitTest, OnlyDrawnContentInsideAHitAreaCounts) {
  // A circle's corner is in its box but not in the circle.
  const HitAreaComponent circle = hitArea(BodyHit{"circle"}, filledEllipse(Size(10, 10)));
  EXPECT_EQ(text(hitTest(circle, Point(5, 5), std::nullopt)), "BodyHit(circle)");
  EXPECT_EQ(text(hitTest(circle, Point(0.5f, 0.5f), std::nullopt)), "none");

  // Over an empty composite there is nothing to hit.
  const HitAreaComponent empty = hitArea(BodyHit{"empty"}, composite(Size(10, 10), {}));
  EXPECT_EQ(text(hitTest(empty, Point(5, 5), std::nullopt)), "none");
  EXPECT_TRUE(hitTest(empty, Rect(0, 0, 10, 10), std::nullopt).empty());
}

TEST(ComponentHitTest, CarriesThePointThroughAScale) {
  // (10, 10) of the scale is (5, 5) of its child, inside the 2 by 2 target at (4, 4).
  const ScaleComponent scaled =
      scale(2, composite(Size(10, 10), {absolute(Point(4, 4), hitArea(HandleHit{"target"}, filledRect(Size(2, 2))))}));
  EXPECT_EQ(text(hitTest(scaled, Point(10, 10), std::nullopt)), "HandleHit(target)");
  EXPECT_EQ(text(hitTest(scaled, Point(13, 13), std::nullopt)), "none");
}

TEST(ComponentHitTest, ListsAHitAreaEachTimeItIsReached) {
  const HitAreaComponent shared = hitArea(HandleHit{"twin"}, filledRect(Size(4, 4)));
  const CompositeComponent twins(composite(Size(10, 10), {absolute(shared), absolute(Point(5, 5), shared)}));
  EXPECT_EQ(texts(hitTest(twins, Rect(0, 0, 10, 10), std::nullopt)),
            (std::vector<std::string>{"HandleHit(twin)", "HandleHit(twin)"}));
}

}  // namespace
}  // namespace vellox
