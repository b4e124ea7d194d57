#include "vellox/scene/Renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "scene/ComponentTestSupport.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace vellox {
namespace {

struct Recording {
  std::vector<RenderOperation> operations;
};

// Keeps every operation it is handed, in its context.
class RecordingRenderer : public Renderer<Recording> {
 public:
  using Renderer<Recording>::render;
  void render(const RenderOperation& operation, Recording& context) override { context.operations.push_back(operation); }
};

class Body : public CustomComponentOf<Body> {
 public:
  static constexpr std::string_view debugTypeName = "Body";
  explicit Body(RelativeComponent body) : CustomComponentOf(std::move(body)) {}
};

using component_test_support::redFill;

struct Marker {
  static constexpr std::string_view debugTypeName = "Marker";
  std::string debugDescription() const { return "Marker"; }
  bool operator==(const Marker&) const = default;
};

ShapeComponent filled(const Size& size) { return rect(size, defaultShapeFillSpan, redFill, std::nullopt); }
// Draws nothing: neither fill nor stroke.
PathComponent blank() { return path(Path(), Size(5, 5), std::nullopt, std::nullopt); }

std::vector<RenderOperation> drawn(const auto& component) {
  RecordingRenderer renderer;
  Recording recording;
  renderer.renderComponent(component, recording);
  return recording.operations;
}

TEST(Renderer, SequencesRunInOrderAndPositionedOnesInOneTranslate) {
  RecordingRenderer renderer;
  Recording recording;
  const std::array operations{RenderOperation::layer({}), RenderOperation::alpha(0.5, {})};
  renderer.render(operations, recording);
  EXPECT_EQ(recording.operations, std::vector<RenderOperation>(operations.begin(), operations.end()));

  for (const Point position : {Point(3, 4), Point::zero}) {
    recording.operations.clear();
    renderer.render(operations, position, recording);
    EXPECT_EQ(recording.operations,
              std::vector<RenderOperation>{RenderOperation::translate(
                  Vector(position.x, position.y), std::vector<RenderOperation>(operations.begin(), operations.end()))});
    recording.operations.clear();
    renderer.render(std::vector<RenderOperation>{}, position, recording);
    EXPECT_EQ(recording.operations,
              std::vector<RenderOperation>{RenderOperation::translate(Vector(position.x, position.y), {})});
  }
}

TEST(Renderer, ComponentsNestTheirOperationsInPaintingOrder) {
  const auto a = filled(Size(4, 4));
  const auto b = filled(Size(6, 6));
  // An absolute component around a primitive: one translate around its operations.
  EXPECT_EQ(drawn(absolute(Point(10, 20), a)),
            std::vector<RenderOperation>{RenderOperation::translate(Vector(10, 20), a.generateRenderOperations())});
  // A primitive root: its own operations.
  EXPECT_EQ(drawn(a), a.generateRenderOperations());
  // Siblings back to front, each in its own translate, inside the composite's clip.
  const auto tree = composite(Size(20, 20), {absolute(Point(1, 1), a), absolute(Point(2, 2), b)});
  EXPECT_EQ(drawn(tree), std::vector<RenderOperation>{RenderOperation::clip(
                             Mask::rect(Rect(0, 0, 20, 20)),
                             {RenderOperation::translate(Vector(1, 1), a.generateRenderOperations()),
                              RenderOperation::translate(Vector(2, 2), b.generateRenderOperations())})});
}

TEST(Renderer, EmptySubtreesLeaveNoWrapperAndCustomComponentsNoLevel) {
  EXPECT_TRUE(drawn(TransparentComponent(0.5, blank())).empty());
  EXPECT_EQ(drawn(composite(Size(9, 9), {absolute(TransparentComponent(0.5, blank())), absolute(Point(1, 0), filled(Size(2, 2)))})),
            std::vector<RenderOperation>{RenderOperation::clip(
                Mask::rect(Rect(0, 0, 9, 9)),
                {RenderOperation::translate(Vector(1, 0), filled(Size(2, 2)).generateRenderOperations())})});
  EXPECT_EQ(drawn(Body(filled(Size(3, 3)))), filled(Size(3, 3)).generateRenderOperations());
  EXPECT_EQ(drawn(absolute(Body(filled(Size(3, 3))))),
            std::vector<RenderOperation>{
                RenderOperation::translate(Vector(0, 0), filled(Size(3, 3)).generateRenderOperations())});
}

// Each kind generates its own operation, also where it changes nothing (a translation by
// nothing, a scale of one, a clip inside the same clip, a shape that draws nothing): what
// that costs is the renderer's to save, not the tree's to leave out.
TEST(Renderer, EachComponentGivesItsOwnOperation) {
  using Operations = std::vector<RenderOperation>;
  const StrokeStyle stroke(Color::black, 2, LineCap::butt, LineJoin::default_(), std::nullopt);
  const Operations square = filled(Size(4, 4)).generateRenderOperations();
  const Mask box = Mask::rect(Rect(0, 0, 4, 4));
  const auto translate = [](const Vector& delta, Operations operations) {
    return RenderOperation::translate(delta, std::move(operations));
  };
  struct Case {
    const char* name;
    Operations made;
    Operations expected;
  };
  const Case cases[] = {
      {"absolute at the origin", drawn(absolute(filled(Size(4, 4)))), {translate(Vector(0, 0), square)}},
      {"absolute away from it", drawn(absolute(Point(10, 20), filled(Size(4, 4)))), {translate(Vector(10, 20), square)}},
      {"absolute around an empty list", {absolute(Point(5, 6), filled(Size(4, 4))).generateRenderOperation({})},
       {translate(Vector(5, 6), {})}},
      {"two children of a composite",
       drawn(composite(Size(8, 8), {absolute(filled(Size(4, 4))), absolute(Point(4, 4), filled(Size(4, 4)))})),
       {RenderOperation::clip(Mask::rect(Rect(0, 0, 8, 8)),
                              {translate(Vector(0, 0), square), translate(Vector(4, 4), square)})}},
      {"scale 1", drawn(scale(1, filled(Size(4, 4)))), {RenderOperation::scale(1, square)}},
      {"scale 2", drawn(scale(2, filled(Size(4, 4)))), {RenderOperation::scale(2, square)}},
      {"a clip inside the same clip", drawn(clip(box, clip(box, filled(Size(4, 4))))),
       {RenderOperation::clip(box, {RenderOperation::clip(box, square)})}},
      {"a composite's clip inside a clip", drawn(clip(box, composite(Size(4, 4), {absolute(filled(Size(4, 4)))}))),
       {RenderOperation::clip(box, {RenderOperation::clip(box, {translate(Vector(0, 0), square)})})}},
      {"a shape with a fill", drawn(rect(Size(10, 8), defaultShapeFillSpan, redFill, std::nullopt)),
       {RenderOperation::layer({RenderOperation::fillRect(Rect(0, 0, 10, 8), redFill)})}},
      {"a shape with a stroke", drawn(rect(Size(10, 8), defaultShapeFillSpan, std::nullopt, stroke)),
       {RenderOperation::layer({RenderOperation::strokeRect(Rect(1, 1, 8, 6), stroke)})}},
      {"a shape with both", drawn(rect(Size(10, 8), defaultShapeFillSpan, redFill, stroke)),
       {RenderOperation::layer({RenderOperation::fillRect(Rect(2, 2, 6, 4), redFill),
                                RenderOperation::strokeRect(Rect(1, 1, 8, 6), stroke)})}},
      {"a shape with neither", drawn(rect(Size(10, 8), defaultShapeFillSpan, std::nullopt, std::nullopt)),
       {RenderOperation::layer({})}},
      {"containers around a shape with neither",
       drawn(absolute(hitArea(AnyHitArea(Marker{}), rect(Size(4, 4), defaultShapeFillSpan, std::nullopt, std::nullopt)))),
       {translate(Vector(0, 0), {RenderOperation::clip(box, {RenderOperation::layer({})})})}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.made, c.expected) << c.name;
}

TEST(RenderComponentVisitor, ReportsEveryStackChange) {
  std::vector<std::size_t> levelCounts;
  RenderComponentVisitor visitor([&](const RenderComponentVisitor::Stack& stack) { levelCounts.push_back(stack.levels().size()); });
  traversePrePostOrder(absolute(Body(composite(Size(9, 9), {absolute(filled(Size(1, 1)))}))),
                       ComponentTraversalSiblingsOrdering::backToFront, std::nullopt, visitor);
  // Pushes for the outer absolute, the composite and the inner absolute, the leaf, then three
  // pops; the custom component changes nothing.
  EXPECT_EQ(levelCounts, (std::vector<std::size_t>{1, 2, 3, 3, 2, 1, 1}));
  EXPECT_EQ(visitor.stack().levels().front().size(), 1u);
}

}  // namespace
}  // namespace vellox
