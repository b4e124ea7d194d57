#include "vellox/scene/CanvasHitTest.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "scene/CanvasTestLayers.h"
#include "scene/HitTestFixtures.h"
#include "vellox/scene/CanvasContent.h"

namespace vellox {
namespace {

using namespace hit_test_fixtures;

TEST(HitTestConstraint, AbsentArgumentsLeaveTheirConstraintAbsent) {
  const HitTestConstraint none;
  EXPECT_FALSE(none.layerConstraint);
  EXPECT_FALSE(none.typeConstraint);

  const HitTestConstraint both(std::unordered_set{CanvasLayer(2)}, std::vector{bodyType});
  ASSERT_TRUE(both.layerConstraint);
  EXPECT_EQ(both.layerConstraint->allowedLayers, std::unordered_set{CanvasLayer(2)});
  ASSERT_TRUE(both.typeConstraint);
  EXPECT_EQ(both.typeConstraint->allowedTypes(), std::vector{bodyType});
}

// An object whose tree is given.
class HitTestObject : public CanvasObject {
 public:
  HitTestObject(std::string identifier, AbsoluteComponent root) : identifier_(std::move(identifier)), root_(std::move(root)) {}
  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override { return root_; }

 private:
  CanvasObjectIdentifier identifier_;
  AbsoluteComponent root_;
};

const CanvasChangeToken token("t");
using canvas_test_layers::back;
using canvas_test_layers::front;

AbsoluteComponent square(const std::string& name, const Point& position) {
  return absolute(position, hitArea(BodyHit{name}, filledRect(Size(20, 20))));
}

// Overlapping squares: "low" and "high" of the back layer (high drawn over low), and "top" in
// the front layer.
Canvas overlappingSquares() {
  return Canvas(CanvasBackground(std::nullopt, std::nullopt), CanvasContent([](CanvasContent& content) {
                  content.appendObject(HitTestObject("top", square("top", Point(10, 10))), front, token);
                  content.appendObject(HitTestObject("low", square("low", Point(0, 0))), back, token);
                  content.appendObject(HitTestObject("high", square("high", Point(5, 5))), back, token);
                }));
}

TEST(CanvasHitTest, FindsTheHitAreaOfTheFrontMostObject) {
  const Canvas canvas = overlappingSquares();
  struct Case {
    Point point;
    HitTestConstraint constraint;
    std::string expected;
  };
  const Case cases[] = {
      {Point(12, 12), HitTestConstraint(), "BodyHit(top)"},
      {Point(12, 12), HitTestConstraint(std::unordered_set{back}), "BodyHit(high)"},
      {Point(2, 2), HitTestConstraint(), "BodyHit(low)"},
      {Point(12, 12), HitTestConstraint(std::unordered_set<CanvasLayer>{}), "none"},
      {Point(12, 12), HitTestConstraint(std::nullopt, std::vector{handleType}), "none"},
      {Point(40, 40), HitTestConstraint(), "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(hitTest(canvas, c.point, c.constraint)), c.expected) << c.point.debugDescription();
}

TEST(CanvasHitTest, RectangleListsTheFrontMostObjectsHitAreasFirst) {
  const Canvas canvas = overlappingSquares();
  EXPECT_EQ(texts(hitTest(canvas, Rect(12, 12, 1, 1), HitTestConstraint())),
            (std::vector<std::string>{"BodyHit(top)", "BodyHit(high)", "BodyHit(low)"}));
  EXPECT_EQ(texts(hitTest(canvas, Rect(12, 12, 1, 1), HitTestConstraint(std::unordered_set{back}))),
            (std::vector<std::string>{"BodyHit(high)", "BodyHit(low)"}));
  EXPECT_TRUE(hitTest(canvas, Rect(12, 12, 1, 1), HitTestConstraint(std::unordered_set<CanvasLayer>{})).empty());
}

TEST(CanvasHitTest, WorkedExampleInCanvasCoordinates) {
  const Canvas canvas(CanvasBackground(std::nullopt, std::nullopt), CanvasContent([](CanvasContent& content) {
                        content.appendObject(HitTestObject("element", bodyWithHandle()), back, token);
                      }));
  EXPECT_EQ(text(hitTest(canvas, Point(125, 125), HitTestConstraint())), "HandleHit(B)");
  EXPECT_EQ(text(hitTest(canvas, Point(121, 121), HitTestConstraint())), "BodyHit(A)");
  EXPECT_EQ(text(hitTest(canvas, Point(160, 160), HitTestConstraint())), "none");
  EXPECT_EQ(texts(hitTest(canvas, Rect(120, 120, 10, 10), HitTestConstraint())),
            (std::vector<std::string>{"HandleHit(B)", "BodyHit(A)"}));
}

TEST(CanvasHitTest, AnObjectIsFoundOnlyInsideItsRootFrame) {
  // The content overhangs the 10 by 10 root; where it overhangs, the object is not searched.
  const Canvas canvas(CanvasBackground(std::nullopt, std::nullopt), CanvasContent([](CanvasContent& content) {
                        content.appendObject(
                            HitTestObject("overhang", absolute(composite(Size(10, 10), {square("inside", Point(0, 0))}))), back,
                            token);
                      }));
  EXPECT_EQ(text(hitTest(canvas, Point(5, 5), HitTestConstraint())), "BodyHit(inside)");
  EXPECT_EQ(text(hitTest(canvas, Point(15, 15), HitTestConstraint())), "none");
  EXPECT_TRUE(hitTest(canvas, Rect(12, 12, 2, 2), HitTestConstraint()).empty());
}

TEST(CanvasHitTest, AnEmptyCanvasHasNothingToHit) {
  const Canvas canvas(CanvasBackground(std::nullopt, std::nullopt));
  EXPECT_EQ(hitTest(canvas, Point(0, 0), HitTestConstraint()), std::nullopt);
  EXPECT_TRUE(hitTest(canvas, Rect(-100, -100, 200, 200), HitTestConstraint()).empty());
}

}  // namespace
}  // namespace vellox
