#include "vellox/scene/Canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scene/CanvasTestLayers.h"
#include "vellox/scene/CanvasController.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace vellox {

struct CanvasTesting {
  static std::vector<Rect> updateRootComponents(Canvas& canvas, const std::unordered_set<CanvasContentDiffStep>& steps,
                                                const CanvasContent& newContent) {
    return canvas.updateRootComponents(steps, newContent);
  }
};

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// A square at a position; counts how often its tree is built.
class Tile : public CanvasObject {
 public:
  Tile(std::string identifier, const Point& position, std::shared_ptr<int> provided, float size = 10)
      : identifier_(std::move(identifier)), position_(position), size_(size), provided_(std::move(provided)) {}

  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    ++*provided_;
    return absolute(position_, rect(Size(size_, size_), defaultShapeFillSpan, FillStyle(Color::black, defaultFillRule),
                                    std::nullopt));
  }

 private:
  CanvasObjectIdentifier identifier_;
  Point position_;
  float size_;
  std::shared_ptr<int> provided_;
};

using canvas_test_layers::back;
using canvas_test_layers::front;
const CanvasBackground plain(Color::white, std::nullopt);

class CanvasFixture : public ::testing::Test {
 protected:
  Tile tile(std::string identifier, const Point& position, float size = 10) {
    return Tile(std::move(identifier), position, provided, size);
  }

  // a (0, 0) and b (20, 0) behind c (40, 0).
  CanvasContent threeTiles(const std::string& token = "t1") {
    return CanvasContent([&](CanvasContent& content) {
      content.appendObject(tile("a", Point(0, 0)), back, CanvasChangeToken(token));
      content.appendObject(tile("b", Point(20, 0)), back, CanvasChangeToken(token));
      content.appendObject(tile("c", Point(40, 0)), front, CanvasChangeToken(token));
    });
  }

  std::shared_ptr<int> provided = std::make_shared<int>(0);
};

// The position of each object drawn, from the translate that places its tree.
std::vector<Point> drawnObjects(const std::vector<RenderOperation>& operations) {
  std::vector<Point> positions;
  for (const auto& operation : operations)
    if (const auto* translate = operation.getIf<RenderOperation::Translate>())
      positions.push_back(Point(translate->delta.dx, translate->delta.dy));
  return positions;
}

TEST_F(CanvasFixture, EmptyCanvasDrawsItsBackgroundOnly) {
  const Canvas canvas(plain);
  EXPECT_EQ(canvas.generateRenderOperations({Rect(0, 0, 5, 5)}),
            plain.generateRenderOperations({Rect(0, 0, 5, 5)}));
  EXPECT_TRUE(Canvas(plain, threeTiles()).generateRenderOperations({}).empty());
}

TEST_F(CanvasFixture, DrawsOnlyObjectsThatMeetTheRectanglesBackToFront) {
  const Canvas canvas(plain, threeTiles());
  EXPECT_EQ(*provided, 3);
  const std::vector<Rect> dirty{Rect(45, 5, 1, 1), Rect(0, 0, 1, 1)};
  const auto operations = canvas.generateRenderOperations(dirty);
  const auto background = plain.generateRenderOperations(dirty);
  ASSERT_EQ(operations.size(), background.size() + 2);
  EXPECT_TRUE(std::equal(background.begin(), background.end(), operations.begin()));
  EXPECT_EQ(operations[background.size()],
            RenderOperation::translate(Vector(0, 0), rect(Size(10, 10), defaultShapeFillSpan,
                                                          FillStyle(Color::black, defaultFillRule), std::nullopt)
                                                         .generateRenderOperations()));
  EXPECT_THAT(drawnObjects(operations), ElementsAre(Point(0, 0), Point(40, 0)));
  // Touching an edge counts.
  EXPECT_THAT(drawnObjects(canvas.generateRenderOperations({Rect(30, 10, 5, 5)})), ElementsAre(Point(20, 0)));
  EXPECT_TRUE(drawnObjects(canvas.generateRenderOperations({Rect(12, 0, 5, 5)})).empty());
  EXPECT_EQ(*provided, 3);
}

// Records the objects it visits and how many components each tree gave its visitor.
struct ObjectRecorder {
  struct ComponentVisitor {
    int visited = 0;
    void visitComponent(const Component&, const Point&, bool&) { ++visited; }
  };
  std::vector<std::string> objects;
  std::optional<std::string> stopAt;
  int walks = 1;

  void visitObject(const CanvasObjectIdentifier& identifier, const VisitRootComponent<ComponentVisitor>& visitRootComponent,
                   bool& shouldTerminate) {
    ComponentVisitor visitor;
    for (int walk = 0; walk < walks; ++walk) visitRootComponent(visitor);
    objects.push_back(std::string(identifier.rawValue()) + ":" + std::to_string(visitor.visited));
    shouldTerminate = stopAt == identifier.rawValue();
  }
};

TEST_F(CanvasFixture, TraversalSelectsOrdersAndStops) {
  const Canvas canvas(plain, threeTiles());
  using Scope = CanvasTraversalScope;
  using Ordering = CanvasTraversalSiblingsOrdering;
  struct Case {
    Scope scope;
    Ordering ordering;
    std::optional<std::string> stopAt;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {Scope::whole(), Ordering::backToFront, std::nullopt, {"a:2", "b:2", "c:2"}},
      {Scope::whole(), Ordering::frontToBack, std::nullopt, {"c:2", "b:2", "a:2"}},
      {Scope::whole(), Ordering::frontToBack, "c", {"c:2"}},
      {Scope::layers({back}), Ordering::frontToBack, std::nullopt, {"b:2", "a:2"}},
      {Scope::layers({CanvasLayer(7)}), Ordering::backToFront, std::nullopt, {}},
      {Scope::objects({"c", "a", "x"}), Ordering::backToFront, std::nullopt, {"a:2", "c:2"}},
      {Scope::objects({"a", "c", "b"}), Ordering::frontToBack, std::nullopt, {"c:2", "b:2", "a:2"}},
      {Scope::objects({"b", "a"}), Ordering::frontToBack, "b", {"b:2"}},
      {Scope::objects({"x"}), Ordering::backToFront, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    ObjectRecorder recorder{{}, c.stopAt};
    canvas.traversePostOrder(CanvasTraversalOptions(c.scope, c.ordering, std::nullopt), recorder);
    EXPECT_EQ(recorder.objects, c.expected);
  }

  // The predicate reaches every tree; a visitor may walk a tree more than once.
  ObjectRecorder recorder{{}, std::nullopt, 2};
  canvas.traversePostOrder(
      CanvasTraversalOptions(Scope::whole(), Ordering::backToFront,
                             ComponentTraversalPredicate::containsPoint(Point(25, 5), ComponentTraversalPredicateMode::semantic)),
      recorder);
  EXPECT_EQ(recorder.objects, (std::vector<std::string>{"a:0", "b:4", "c:0"}));
}

TEST_F(CanvasFixture, PrePostOrderTraversalHandsEachTreeToTheComponentVisitor) {
  struct Counter {
    struct ComponentVisitor {
      int leaves = 0;
      void visitPreOrder(const NodeComponent&, const Point&) {}
      void visitPostOrder(const NodeComponent&, const Point&) {}
      void visitLeaf(const PrimitiveComponent&, const Point& position) { leaves += static_cast<int>(position.x); }
    };
    int total = 0;
    void visitObject(const CanvasObjectIdentifier&, const VisitRootComponent<ComponentVisitor>& visitRootComponent, bool&) {
      ComponentVisitor visitor;
      visitRootComponent(visitor);
      total += visitor.leaves;
    }
  } counter;
  Canvas(plain, threeTiles())
      .traversePrePostOrder(CanvasTraversalOptions(CanvasTraversalScope::whole(), CanvasTraversalSiblingsOrdering::backToFront,
                                                   std::nullopt),
                            counter);
  EXPECT_EQ(counter.total, 0 + 20 + 40);
}

struct InvalidationLog {
  std::vector<std::optional<std::vector<Rect>>> received;
  void operator()(const CanvasInvalidation& invalidation) {
    if (const auto* regions = invalidation.getIf<CanvasInvalidation::Regions>())
      received.push_back(regions->rects);
    else
      received.push_back(std::nullopt);
  }
};

TEST_F(CanvasFixture, ControllerRebuildsOnlyChangedObjectsAndSendsTheirFrames) {
  CanvasController controller(plain);
  InvalidationLog log;
  auto observation = controller.didInvalidateSignal().observe(std::ref(log));

  controller.setContent(threeTiles());
  EXPECT_EQ(*provided, 3);
  ASSERT_EQ(log.received.size(), 1u);
  EXPECT_THAT(*log.received[0], UnorderedElementsAre(Rect(0, 0, 10, 10), Rect(20, 0, 10, 10), Rect(40, 0, 10, 10)));

  // The same tokens: nothing is rebuilt and the regions are empty.
  controller.setContent(threeTiles());
  EXPECT_EQ(*provided, 3);
  ASSERT_EQ(log.received.size(), 2u);
  EXPECT_EQ(log.received[1], std::vector<Rect>{});

  // A new token on a moved object: its old frame, then its new one.
  controller.updateContent([&](CanvasContent& content) {
    content.changeUntypedObject("b", CanvasChangeToken("t2"),
                                [&](AnyCanvasObject& object) { object = tile("b", Point(20, 30), 5); });
  });
  EXPECT_EQ(*provided, 4);
  EXPECT_EQ(log.received[2], (std::vector<Rect>{Rect(20, 0, 10, 10), Rect(20, 30, 5, 5)}));

  // A removal: the last frame, and the object is gone from every walk.
  controller.updateContent([](CanvasContent& content) { content.removeObject("a"); });
  EXPECT_EQ(log.received[3], std::vector<Rect>{Rect(0, 0, 10, 10)});
  ObjectRecorder recorder;
  controller.currentCanvas().traversePostOrder(
      CanvasTraversalOptions(CanvasTraversalScope::whole(), CanvasTraversalSiblingsOrdering::backToFront, std::nullopt),
      recorder);
  EXPECT_EQ(recorder.objects, (std::vector<std::string>{"b:2", "c:2"}));
  EXPECT_EQ(*provided, 4);
}

TEST_F(CanvasFixture, ReorderingWithoutNewTokensRedrawsNothingYetDrawsInTheNewOrder) {
  CanvasController controller(plain);
  controller.setContent(threeTiles());
  InvalidationLog log;
  auto observation = controller.didInvalidateSignal().observe(std::ref(log));
  controller.updateContent([](CanvasContent& content) {
    content.removeObject("a");
    content.appendObject(Tile("a", Point(0, 0), std::make_shared<int>()), CanvasLayer(1), CanvasChangeToken("t1"));
    content.sort(back, std::vector<CanvasObjectIdentifier>{}, CanvasChangeToken("unused"));
  });
  EXPECT_EQ(log.received, (std::vector<std::optional<std::vector<Rect>>>{std::vector<Rect>{}}));
  EXPECT_THAT(drawnObjects(controller.currentCanvas().generateRenderOperations({Rect(0, 0, 100, 100)})),
              ElementsAre(Point(20, 0), Point(0, 0), Point(40, 0)));
}

// Bringing one object of a full layer to the front rebuilds that object alone and redraws its
// frame only; the others keep their trees although their positions in the list changed.
TEST_F(CanvasFixture, BringingOneObjectToTheFrontRedrawsItsFrameOnly) {
  CanvasController controller(plain);
  controller.setContent(CanvasContent([&](CanvasContent& content) {
    for (int index = 0; index < 1000; ++index)
      content.appendObject(tile("t" + std::to_string(index), Point(static_cast<float>(index % 40) * 8, static_cast<float>(index / 40) * 8)),
                           back, CanvasChangeToken("t0"));
  }));
  ASSERT_EQ(*provided, 1000);
  InvalidationLog log;
  auto observation = controller.didInvalidateSignal().observe(std::ref(log));
  controller.updateContent([](CanvasContent& content) {
    content.sort(back, std::vector<CanvasObjectIdentifier>{"t45"}, CanvasChangeToken("t1"));
  });
  EXPECT_EQ(*provided, 1001);
  EXPECT_EQ(log.received, (std::vector<std::optional<std::vector<Rect>>>{std::vector<Rect>{Rect(40, 8, 10, 10), Rect(40, 8, 10, 10)}}));
  // t45 now covers its neighbours t44 and t46, which overlap it.
  const auto drawn = drawnObjects(controller.currentCanvas().generateRenderOperations({Rect(40, 8, 10, 10)}));
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back(), Point(40, 8));
}

// Sending the front object of a layer to the back shifts all the others by one place; the
// canvas still draws the layer back to front in its new order.
TEST_F(CanvasFixture, SendingAnObjectToTheBackDrawsTheLayerInItsNewOrder) {
  CanvasController controller(plain);
  controller.setContent(CanvasContent([&](CanvasContent& content) {
    for (int index = 0; index < 20; ++index)
      content.appendObject(tile("t" + std::to_string(index), Point(static_cast<float>(index), 0)), back,
                           CanvasChangeToken("t0"));
  }));
  controller.updateContent([](CanvasContent& content) {
    std::vector<CanvasObjectIdentifier> order{"t19"};
    for (int index = 0; index < 19; ++index) order.emplace_back("t" + std::to_string(index));
    content.sort(back, order, CanvasChangeToken("t1"));
  });
  const auto drawn = drawnObjects(controller.currentCanvas().generateRenderOperations({Rect(0, 0, 40, 10)}));
  ASSERT_EQ(drawn.size(), 20u);
  EXPECT_EQ(drawn.front(), Point(19, 0));
  EXPECT_EQ(drawn[1], Point(0, 0));
  EXPECT_EQ(drawn.back(), Point(18, 0));
}

TEST_F(CanvasFixture, BackgroundChangesKeepTheTreesAndInvalidateTheWholeCanvas) {
  CanvasController controller(plain);
  controller.setContent(threeTiles());
  const Canvas before = controller.currentCanvas();
  InvalidationLog log;
  auto observation = controller.didInvalidateSignal().observe(std::ref(log));

  controller.setBackground(plain);
  controller.updateBackground([](CanvasBackground& background) { background.color = std::nullopt; });
  EXPECT_EQ(log.received, (std::vector<std::optional<std::vector<Rect>>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(*provided, 3);
  const Canvas after = controller.currentCanvas();
  EXPECT_EQ(after.background(), CanvasBackground(std::nullopt, std::nullopt));
  EXPECT_EQ(after.content().allObjectIdentifiers(), before.content().allObjectIdentifiers());
  EXPECT_EQ(drawnObjects(after.generateRenderOperations({Rect(0, 0, 100, 100)})),
            drawnObjects(before.generateRenderOperations({Rect(0, 0, 100, 100)})));
  // A canvas read earlier keeps what it had.
  EXPECT_EQ(before.background(), plain);
}

TEST_F(CanvasFixture, ObserversSeeTheNewCanvasAndOnlyLaterInvalidations) {
  CanvasController controller(plain);
  const auto& property = controller.currentCanvasProperty();
  EXPECT_EQ(&property, &controller.currentCanvasProperty());
  const Canvas empty = controller.currentCanvas();

  std::vector<std::size_t> objectCounts;
  auto early = controller.didInvalidateSignal().observe([&](const CanvasInvalidation&) {
    objectCounts.push_back(controller.currentCanvas().content().allObjectIdentifiers().size());
  });
  controller.setContent(threeTiles());
  InvalidationLog late;
  auto observation = controller.didInvalidateSignal().observe(std::ref(late));
  EXPECT_TRUE(late.received.empty());
  controller.updateContent([](CanvasContent& content) { content.removeObject("c"); });

  EXPECT_EQ(objectCounts, (std::vector<std::size_t>{3, 2}));
  EXPECT_EQ(late.received.size(), 1u);
  EXPECT_EQ(property.value().content().allObjectIdentifiers().size(), 2u);
  EXPECT_TRUE(empty.content().allObjectIdentifiers().empty());
  EXPECT_TRUE(drawnObjects(empty.generateRenderOperations({Rect(0, 0, 100, 100)})).empty());
}

using CanvasDeathTest = CanvasFixture;

TEST_F(CanvasDeathTest, StopsWhenTheCanvasIsOutOfStepWithTheContent) {
  Canvas canvas(plain, threeTiles());
  const std::unordered_set<CanvasContentDiffStep> missingObject{{CanvasObjectIdentifier("x"), CanvasContentDiffStep::Kind::change}};
  EXPECT_DEATH(CanvasTesting::updateRootComponents(canvas, {{CanvasObjectIdentifier("x"), CanvasContentDiffStep::Kind::insertion}},
                                                   threeTiles()),
               "The new content has to contain an object with identifier: CanvasObjectIdentifier\\(rawValue: \"x\"\\)");
  EXPECT_DEATH(CanvasTesting::updateRootComponents(canvas, missingObject, threeTiles()),
               "Unable to load component for object identifier: CanvasObjectIdentifier\\(rawValue: \"x\"\\)");
  EXPECT_DEATH(CanvasTesting::updateRootComponents(canvas, {{CanvasObjectIdentifier("a"), CanvasContentDiffStep::Kind::change}},
                                                   CanvasContent()),
               "The new content has to contain an object with identifier: CanvasObjectIdentifier\\(rawValue: \"a\"\\)");
}

}  // namespace
}  // namespace vellox
