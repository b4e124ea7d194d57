#include "vellox/scene/ComponentTraversal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "vellox/geometry/Ellipse.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/ContainerComponent.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {
namespace {

using Mode = ComponentTraversalPredicateMode;

// A leaf that names itself through its size: w × 1.
ShapeComponent leaf(float width) { return rect(Size(width, 1), defaultShapeFillSpan, std::nullopt, std::nullopt); }
// A circle of diameter 10: its box's corners lie outside it.
ShapeComponent circle() { return ellipse(Size(10, 10), defaultShapeFillSpan, std::nullopt, std::nullopt); }

class Wrapper : public CustomComponentOf<Wrapper> {
 public:
  static constexpr std::string_view debugTypeName = "Wrapper";
  explicit Wrapper(RelativeComponent body) : CustomComponentOf(std::move(body)) {}
};

std::string describe(const NodeComponent& node) {
  if (node.isCustom()) return std::string(node.customComponent().typeName());
  return node.builtinComponent().visit([](const auto& builtin) {
    using Builtin = std::remove_cvref_t<decltype(builtin)>;
    if constexpr (std::same_as<Builtin, CompositeComponent>)
      return std::string("composite");
    else
      return builtin.visit([](const auto& one) {
        using One = std::remove_cvref_t<decltype(one)>;
        if constexpr (std::same_as<One, AbsoluteComponent>)
          return std::string("absolute");
        else
          return std::string(one.debugDescription().substr(0, one.debugDescription().find('(')));
      });
  });
}

std::string describe(const PrimitiveComponent& primitive) {
  return primitive.visit([](const auto& leaf) {
    if constexpr (requires { leaf.shape(); })
      return (leaf.shape().template is<Rect>() ? "leaf" : "circle") + std::string("@") +
             toolwerk::debugText(leaf.size().width);
    else
      return std::string("primitive");
  });
}

std::string at(const std::string& text, const Point& position) {
  return text + " " + toolwerk::debugText(position.x) + "," + toolwerk::debugText(position.y);
}

// Records every visit as "pre|post|leaf <what> <x>,<y>".
struct RecordingPrePostVisitor {
  std::vector<std::string> visits;
  void visitPreOrder(const NodeComponent& node, const Point& position) { visits.push_back(at("pre " + describe(node), position)); }
  void visitPostOrder(const NodeComponent& node, const Point& position) {
    visits.push_back(at("post " + describe(node), position));
  }
  void visitLeaf(const PrimitiveComponent& leaf, const Point& position) {
    visits.push_back(at("leaf " + describe(leaf), position));
  }
  std::vector<std::string> leaves() const {
    std::vector<std::string> result;
    for (const auto& visit : visits)
      if (visit.starts_with("leaf")) result.push_back(visit);
    return result;
  }
};

std::string describe(const Component& component) {
  if (component.getIf<AbsoluteComponent>() != nullptr) return "absolute";
  const RelativeComponent& relative = component.as<RelativeComponent>();
  if (relative.isCustom()) return std::string(relative.customComponent().typeName());
  const auto& builtin = relative.builtinComponent();
  if (const auto* primitive = builtin.getIf<PrimitiveComponent>()) return describe(*primitive);
  if (builtin.is<CompositeComponent>()) return "composite";
  const std::string text = builtin.as<ContainerComponent>().debugDescription();
  return text.substr(0, text.find('('));
}

// Records every post-order visit; ends the walk at the visit named `terminateAt`.
struct RecordingPostOrderVisitor {
  std::vector<std::string> visits;
  std::optional<std::string> terminateAt;
  void visitComponent(const Component& component, const Point& position, bool& shouldTerminate) {
    EXPECT_FALSE(shouldTerminate);
    visits.push_back(at(describe(component), position));
    if (terminateAt && visits.back() == *terminateAt) shouldTerminate = true;
  }
};

std::vector<std::string> prePost(const Component& component, std::optional<ComponentTraversalPredicate> predicate,
                                 ComponentTraversalSiblingsOrdering ordering = ComponentTraversalSiblingsOrdering::backToFront) {
  RecordingPrePostVisitor visitor;
  traversePrePostOrder(component, ordering, predicate, visitor);
  return visitor.visits;
}

std::vector<std::string> postOrder(const Component& component, std::optional<ComponentTraversalPredicate> predicate,
                                   ComponentTraversalSiblingsOrdering ordering = ComponentTraversalSiblingsOrdering::backToFront,
                                   std::optional<std::string> terminateAt = std::nullopt) {
  RecordingPostOrderVisitor visitor{{}, std::move(terminateAt)};
  traversePostOrder(component, ordering, predicate, visitor);
  return visitor.visits;
}

// absolute (10, 20) > composite 30 × 30 > absolute (5, 5) > circle.
Component nestedCircle() {
  return absolute(Point(10, 20), composite(Size(30, 30), {absolute(Point(5, 5), circle())})).asComponent();
}

TEST(ComponentPrePostOrderWalk, PassesAbsolutePositionsAndNestsEveryVisit) {
  EXPECT_EQ(prePost(nestedCircle(), std::nullopt),
            (std::vector<std::string>{"pre absolute 0.0,0.0", "pre composite 10.0,20.0", "pre absolute 10.0,20.0",
                                      "leaf circle@10.0 15.0,25.0", "post absolute 10.0,20.0",
                                      "post composite 10.0,20.0", "post absolute 0.0,0.0"}));
}

TEST(ComponentPrePostOrderWalk, CarriesPointsIntoEachChildAndJudgesLeavesByMode) {
  struct Case {
    Point point;
    Mode mode;
    bool leafVisited;
  };
  // (16, 26) reaches the circle as (1, 1): inside its box, outside the circle itself.
  const Case cases[] = {
      {Point(16, 26), Mode::semantic, false},
      {Point(16, 26), Mode::render, true},
      {Point(20, 30), Mode::semantic, true},
      // Right and bottom edges of the inner frame (15 ... 25, 25 ... 35) are inside it.
      {Point(25, 35), Mode::render, true},
      {Point(25.5f, 35), Mode::render, false},
  };
  for (const Case& c : cases) {
    RecordingPrePostVisitor visitor;
    traversePrePostOrder(nestedCircle(), ComponentTraversalSiblingsOrdering::backToFront,
                         ComponentTraversalPredicate::containsPoint(c.point, c.mode), visitor);
    EXPECT_EQ(visitor.leaves().size(), c.leafVisited ? 1u : 0u) << c.point.x << "," << c.point.y;
  }
}

TEST(ComponentPrePostOrderWalk, PrunesChildrenOutsideTheirCompositeEvenWhenTheirFrameWouldPass) {
  const Component tree =
      composite(Size(10, 10), {absolute(Point(0, 0), leaf(2)), absolute(Point(20, 20), leaf(3))}).asComponent();
  EXPECT_TRUE(prePost(tree, ComponentTraversalPredicate::containsPoint(Point(21, 20.5f), Mode::render)).empty());
  EXPECT_EQ(prePost(tree, ComponentTraversalPredicate::containsPoint(Point(1, 0.5f), Mode::render)),
            (std::vector<std::string>{"pre composite 0.0,0.0", "pre absolute 0.0,0.0", "leaf leaf@2.0 0.0,0.0",
                                      "post absolute 0.0,0.0", "post composite 0.0,0.0"}));
}

TEST(ComponentPrePostOrderWalk, FrontToBackReversesOnlySiblings) {
  const Component tree = absolute(Point(1, 1), composite(Size(10, 10), {absolute(Point(0, 0), leaf(1)),
                                                                        absolute(Point(0, 2), leaf(2)),
                                                                        absolute(Point(0, 4), leaf(3))}))
                             .asComponent();
  const auto visits = prePost(tree, std::nullopt, ComponentTraversalSiblingsOrdering::frontToBack);
  EXPECT_EQ(visits.front(), "pre absolute 0.0,0.0");
  EXPECT_EQ(visits.back(), "post absolute 0.0,0.0");
  RecordingPrePostVisitor visitor{visits};
  EXPECT_EQ(visitor.leaves(),
            (std::vector<std::string>{"leaf leaf@3.0 1.0,5.0", "leaf leaf@2.0 1.0,3.0", "leaf leaf@1.0 1.0,1.0"}));
}

TEST(ComponentPrePostOrderWalk, AddsOffsetsButNeverScalesPositions) {
  // A scale by 2 holding a composite with a leaf at (10, 10): the leaf's position stays
  // (10, 10), while a point predicate is halved on its way in.
  const Component tree =
      absolute(ScaleComponent(2, Size(60, 60), composite(Size(30, 30), {absolute(Point(10, 10), leaf(10))})))
          .asComponent();
  RecordingPrePostVisitor visitor;
  traversePrePostOrder(tree, ComponentTraversalSiblingsOrdering::backToFront,
                       ComponentTraversalPredicate::containsPoint(Point(30, 21), Mode::semantic), visitor);
  EXPECT_EQ(visitor.leaves(), std::vector<std::string>{"leaf leaf@10.0 10.0,10.0"});
  EXPECT_TRUE(
      RecordingPrePostVisitor{prePost(tree, ComponentTraversalPredicate::containsPoint(Point(15, 10.5f), Mode::semantic))}
          .leaves()
          .empty());

  // Inset and shadow containers move their child by their left and top room.
  const Component inset = absolute(Point(10, 0), InsetComponent::margin(EdgeInsets(0, 0, 0, 3), leaf(4))).asComponent();
  EXPECT_EQ(RecordingPrePostVisitor{prePost(inset, std::nullopt)}.leaves(),
            std::vector<std::string>{"leaf leaf@4.0 13.0,0.0"});
}

// A clip holding a composite whose second child lies far from the predicate's rectangle.
Component clipped(bool clip) {
  const CompositeComponent content =
      composite(Size(100, 100), {absolute(Point(0, 0), leaf(10)), absolute(Point(80, 80), leaf(11))});
  if (clip) return absolute(ClipComponent(Mask::rect(Rect(0, 0, 100, 100)), content)).asComponent();
  return absolute(TransparentComponent(0.5, content)).asComponent();
}

TEST(ComponentPrePostOrderWalk, RenderModeTakesTheWholeSubtreeOfClipsAndShadows) {
  const auto corner = [](Mode mode) { return ComponentTraversalPredicate::intersectsRect(Rect(0, 0, 5, 5), mode); };
  EXPECT_EQ(RecordingPrePostVisitor{prePost(clipped(true), corner(Mode::render))}.leaves().size(), 2u);
  EXPECT_EQ(RecordingPrePostVisitor{prePost(clipped(true), corner(Mode::semantic))}.leaves().size(), 1u);
  EXPECT_EQ(RecordingPrePostVisitor{prePost(clipped(false), corner(Mode::render))}.leaves().size(), 1u);

  // The shadow's own room around its child passes, its child's frame does not.
  const Component shadowed =
      absolute(ShadowComponent(Shadow(ShadowLayout(Vector(0, 0), 4), Color::black), leaf(10))).asComponent();
  const auto inShadow = [](Mode mode) { return ComponentTraversalPredicate::intersectsRect(Rect(0, 0, 1, 1), mode); };
  EXPECT_EQ(RecordingPrePostVisitor{prePost(shadowed, inShadow(Mode::render))}.leaves().size(), 1u);
  EXPECT_EQ(RecordingPrePostVisitor{prePost(shadowed, inShadow(Mode::semantic))}.leaves().size(), 0u);
}

TEST(ComponentTraversalPredicate, CompoundRulesCombineInOrder) {
  using Rule = ComponentTraversalPredicateRule;
  const auto point = [](float x, float y) {
    return Rule::primitive(ComponentTraversalPredicatePrimitiveRule::containsPoint(Point(x, y)));
  };
  const auto and_ = [](std::vector<Rule> rules) { return Rule::compound(ComponentTraversalPredicateCompoundRule::and_(std::move(rules))); };
  const auto or_ = [](std::vector<Rule> rules) { return Rule::compound(ComponentTraversalPredicateCompoundRule::or_(std::move(rules))); };
  struct Case {
    const char* name;
    Rule rule;
    bool visited;
  };
  const Case cases[] = {
      {"empty and", and_({}), true},
      {"empty or", or_({}), false},
      {"and of inside and outside", and_({point(1, 0.5f), point(50, 50)}), false},
      {"or of outside and inside", or_({point(50, 50), point(1, 0.5f)}), true},
      {"nested", and_({or_({point(50, 50), point(1, 0.5f)}), and_({})}), true},
      {"nested failing", or_({and_({point(1, 0.5f), or_({})}), point(60, 0)}), false},
  };
  const Component tree = absolute(Point(0, 0), leaf(4)).asComponent();
  for (const Case& c : cases) {
    for (Mode mode : {Mode::semantic, Mode::render}) {
      RecordingPrePostVisitor visitor;
      traversePrePostOrder(tree, ComponentTraversalSiblingsOrdering::backToFront, ComponentTraversalPredicate(c.rule, mode),
                           visitor);
      EXPECT_EQ(visitor.leaves().size(), c.visited ? 1u : 0u) << c.name;
    }
  }
}

TEST(ComponentTraversalPredicate, AnyRectIsAnOrOfOneRectangleRulePerRectangle) {
  const auto predicate = ComponentTraversalPredicate::intersectsAnyRect({Rect(0, 0, 1, 1), Rect(5, 5, 1, 1)}, Mode::render);
  EXPECT_EQ(predicate.mode(), Mode::render);
  const auto& compound = predicate.rule().as<ComponentTraversalPredicateCompoundRule>();
  EXPECT_EQ(compound.kind(), ComponentTraversalPredicateCompoundRule::Kind::or_);
  ASSERT_EQ(compound.rules().size(), 2u);
  EXPECT_EQ(compound.rules()[1], ComponentTraversalPredicateRule::primitive(
                                     ComponentTraversalPredicatePrimitiveRule::intersectsRect(Rect(5, 5, 1, 1))));
  EXPECT_TRUE(prePost(nestedCircle(), ComponentTraversalPredicate::intersectsAnyRect({}, Mode::render)).empty());
}

TEST(ComponentPostOrderWalk, VisitsChildrenFirstAndAbsoluteComponentsWithTheirParentsPosition) {
  // The point (15, 5) reaches the inset's child as (2, 5).
  const Component tree =
      absolute(Point(10, 0), InsetComponent::margin(EdgeInsets(0, 0, 0, 3), rect(Size(4, 6), defaultShapeFillSpan,
                                                                                  std::nullopt, std::nullopt)))
          .asComponent();
  const std::vector<std::string> expected{"leaf@4.0 13.0,0.0", "margin 10.0,0.0", "absolute 0.0,0.0"};
  EXPECT_EQ(postOrder(tree, ComponentTraversalPredicate::containsPoint(Point(15, 5), Mode::semantic)), expected);
  EXPECT_EQ(postOrder(tree, std::nullopt), expected);
  // Inside the margin, outside its child: the child is pruned, and with it the margin.
  EXPECT_TRUE(postOrder(tree, ComponentTraversalPredicate::containsPoint(Point(11, 5), Mode::semantic)).empty());
}

TEST(ComponentPostOrderWalk, SkipsEmptyCompositesAndEveryAncestorWithNothingElseBelow) {
  const Component tree = absolute(composite(Size(10, 10), {absolute(TransparentComponent(1, composite(Size(5, 5), {}))),
                                                           absolute(Point(1, 1), leaf(2))}))
                             .asComponent();
  EXPECT_EQ(postOrder(tree, std::nullopt),
            (std::vector<std::string>{"leaf@2.0 1.0,1.0", "absolute 0.0,0.0", "composite 0.0,0.0", "absolute 0.0,0.0"}));
  EXPECT_TRUE(postOrder(absolute(TransparentComponent(1, composite(Size(5, 5), {}))).asComponent(), std::nullopt).empty());
}

TEST(ComponentPostOrderWalk, TerminationEndsTheWholeWalkAtOnce) {
  const Component tree = absolute(composite(Size(10, 10), {absolute(leaf(1)), absolute(leaf(2)), absolute(leaf(3))}))
                             .asComponent();
  EXPECT_EQ(postOrder(tree, std::nullopt, ComponentTraversalSiblingsOrdering::backToFront, "leaf@1.0 0.0,0.0"),
            std::vector<std::string>{"leaf@1.0 0.0,0.0"});
  // Front to back, the last child comes first.
  EXPECT_EQ(postOrder(tree, std::nullopt, ComponentTraversalSiblingsOrdering::frontToBack, "absolute 0.0,0.0"),
            (std::vector<std::string>{"leaf@3.0 0.0,0.0", "absolute 0.0,0.0"}));
}

TEST(ComponentPostOrderWalk, VisitsCustomComponentsOnlyAfterSomethingInTheirBody) {
  const Component tree = absolute(Wrapper(composite(Size(10, 10), {absolute(Point(2, 0), leaf(3))}))).asComponent();
  EXPECT_EQ(postOrder(tree, std::nullopt),
            (std::vector<std::string>{"leaf@3.0 2.0,0.0", "absolute 0.0,0.0", "composite 0.0,0.0", "Wrapper 0.0,0.0",
                                      "absolute 0.0,0.0"}));
  EXPECT_TRUE(postOrder(tree, ComponentTraversalPredicate::containsPoint(Point(9, 9), Mode::semantic)).empty());
  // The pre/post-order walk announces a custom component like any node.
  EXPECT_EQ(prePost(tree, std::nullopt)[1], "pre Wrapper 0.0,0.0");
}

struct KindRecorder : ComponentPostOrderAtomicVisitor<KindRecorder> {
  std::vector<std::string> kinds;
  void visitAbsoluteComponent(const AbsoluteComponent&, const Point&, bool&) { kinds.push_back("absolute"); }
  void visitCustomComponent(const CustomComponent& custom, const Point&, bool&) {
    kinds.push_back(std::string(custom.typeName()));
  }
  void visitCompositeComponent(const CompositeComponent&, const Point&, bool&) { kinds.push_back("composite"); }
  void visitContainerComponent(const ContainerComponent&, const Point&, bool& shouldTerminate) {
    kinds.push_back("container");
    shouldTerminate = true;
  }
  void visitPrimitiveComponent(const PrimitiveComponent&, const Point&, bool&) { kinds.push_back("primitive"); }
};

TEST(ComponentPostOrderAtomicVisitor, DispatchesByKindAndPassesTheFlagOn) {
  const auto tree = absolute(composite(
      Size(10, 10), {absolute(Wrapper(leaf(1))), absolute(TransparentComponent(1, leaf(2))), absolute(leaf(3))}));
  KindRecorder recorder;
  traversePostOrder(tree, ComponentTraversalSiblingsOrdering::backToFront, std::nullopt, recorder);
  EXPECT_EQ(recorder.kinds, (std::vector<std::string>{"primitive", "Wrapper", "absolute", "primitive", "container"}));
}

TEST(ComponentTreeDescription, PrintsOneNodePerLeafAndPerNodeWithALeafBelow) {
  const auto shape = rect(Size(4, 3), defaultShapeFillSpan, std::nullopt, std::nullopt);
  const auto tree =
      absolute(Point(1, 2), composite(Size(10, 10), {absolute(Point(0, 0), shape), absolute(Point(5, 5), shape),
                                                     absolute(composite(Size(1, 1), {}))}));
  EXPECT_EQ(treeDescription(tree),
            "absolute(position=(1.0, 2.0))\n"
            "└ composite(bounds=(x=0.0, y=0.0, w=10.0, h=10.0), childrenCount=3)\n"
            "  ├ absolute(position=(0.0, 0.0))\n"
            "  │ └ rect((x=0.0, y=0.0, w=4.0, h=3.0), fillSpan=toInnerStrokePath)\n"
            "  └ absolute(position=(5.0, 5.0))\n"
            "    └ rect((x=0.0, y=0.0, w=4.0, h=3.0), fillSpan=toInnerStrokePath)");
  EXPECT_EQ(treeDescription(shape), shape.debugDescription());
  EXPECT_EQ(treeDescription(TransparentComponent(1, composite(Size(5, 5), {}))), "empty");
  EXPECT_EQ(treeDescription(Wrapper(leaf(2))), "Wrapper\n└ " + leaf(2).debugDescription());
}

TEST(ComponentPrePostOrderVisitorStack, LevelsAndTexts) {
  ComponentPrePostOrderVisitorStack<RenderOperation> stack;
  const auto layer = RenderOperation::layer({});
  stack.appendToTop(layer);
  stack.pushLevel();
  stack.appendToTop(std::vector<RenderOperation>{layer, layer});
  EXPECT_EQ(stack.debugDescription(), "[[layer(layer)], [layer(layer), layer(layer)]]");
  EXPECT_EQ(stack.treeDescriptionNode().treeDescription(),
            "[stack]\n├ [group=0]\n│ └ layer(layer)\n└ [group=1]\n  ├ layer(layer)\n  └ layer(layer)");
  EXPECT_EQ(stack.popLevel().size(), 2u);
  EXPECT_EQ(std::move(stack).joined(), std::vector<RenderOperation>{layer});
}

// A popped level goes to whoever takes it, and the next level opened keeps its storage: a walk
// allocates levels as deep as its tree, not one for every node.
TEST(ComponentPrePostOrderVisitorStack, PoppedLevelsLendTheirStorage) {
  ComponentPrePostOrderVisitorStack<RenderOperation> stack;
  const auto layer = RenderOperation::layer({});
  stack.pushLevel();
  stack.appendToTop(std::vector<RenderOperation>{layer, layer, layer});
  const RenderOperation* storage = stack.levels().back().data();
  const std::size_t taken = stack.popLevelInto([&](std::vector<RenderOperation>& level) {
    const std::size_t size = level.size();
    RenderOperation::Operations list(std::move(level));
    EXPECT_EQ(list.size(), 3u);
    return size;
  });
  EXPECT_EQ(taken, 3u);
  EXPECT_FALSE(stack.hasLevels());
  stack.pushLevel();
  EXPECT_TRUE(stack.levels().back().empty());
  EXPECT_EQ(stack.levels().back().data(), storage);
  stack.appendToTop(layer);
  EXPECT_EQ(stack.levels().back().data(), storage);
  EXPECT_EQ(stack.debugDescription(), "[[layer(layer)]]");
}

}  // namespace
}  // namespace vellox
