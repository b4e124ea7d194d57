#include "vellox/scene/Component.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "scene/ComponentTestSupport.h"
#include "vellox/scene/RenderOperation.h"

namespace vellox {
namespace {

using component_test_support::redRect;

// An application component whose body is decided when it is made.
class Badge : public CustomComponentOf<Badge> {
 public:
  static constexpr std::string_view debugTypeName = "Badge";
  explicit Badge(const Size& size) : CustomComponentOf(redRect(size)) {}
};

// One whose body is another custom component.
class Frame : public CustomComponentOf<Frame> {
 public:
  static constexpr std::string_view debugTypeName = "Frame";
  explicit Frame(const Size& size) : CustomComponentOf(Badge(size)) {}
};

// Counts how often its body is built.
class Counted : public CustomComponentOf<Counted> {
 public:
  static constexpr std::string_view debugTypeName = "Counted";
  explicit Counted(int& builds) : CustomComponentOf(makeBody(builds)) {}

 private:
  static RelativeComponent makeBody(int& builds) {
    ++builds;
    return redRect(Size(3, 4));
  }
};

// The protocols each kind adopts, and those it does not.
static_assert(RelativeComponentProtocol<ShapeComponent> && !NodeComponentProtocol<ShapeComponent>);
static_assert(RelativeComponentProtocol<ShadowComponent> && NodeComponentProtocol<ShadowComponent>);
static_assert(RelativeComponentProtocol<CompositeComponent> && NodeComponentProtocol<CompositeComponent>);
static_assert(NodeComponentProtocol<AbsoluteComponent> && !RelativeComponentProtocol<AbsoluteComponent>);
static_assert(RelativeComponentProtocol<Badge> && NodeComponentProtocol<Badge>);
static_assert(RelativeComponentProtocol<RelativeComponent> && !NodeComponentProtocol<RelativeComponent>);
static_assert(ComponentProtocol<Component> && !RelativeComponentProtocol<Component>);

TEST(AbsoluteComponent, SizeFrameAndBounds) {
  const AbsoluteComponent component = absolute(Point(100, 50), redRect(Size(10, 20)));
  EXPECT_EQ(component.size(), Size(10, 20));
  EXPECT_EQ(component.frame(), Rect(100, 50, 10, 20));
  EXPECT_EQ(component.bounds(), Rect(0, 0, 10, 20));
  EXPECT_EQ(absolute(redRect(Size(10, 20))).position(), Point::zero);
}

TEST(AbsoluteComponent, ConvertsIntoAndOutOfItsChild) {
  const AbsoluteComponent component = absolute(Point(2, 3), redRect(Size(1, 1)));
  EXPECT_EQ(component.convertPointToChild(Point(5, 5)), Point(3, 2));
  EXPECT_EQ(component.convertPointFromChild(Point::zero), Point(2, 3));
  EXPECT_EQ(component.convertRectToChild(Rect(10, 10, -4, 6)), Rect(4, 7, 4, 6)) << "standardized, then moved";
  EXPECT_EQ(component.convertRectFromChild(Rect(4, 7, 4, 6)), Rect(6, 10, 4, 6));
  EXPECT_EQ(component.convertRectToChild(Rect::null), Rect::null);
  EXPECT_EQ(component.convertRectFromChild(Rect::null), Rect::null);
  EXPECT_FALSE(component.requiresRenderOfChildSubtree());
}

TEST(AbsoluteComponent, RenderOperationAndText) {
  const AbsoluteComponent component = absolute(Point(100, 50), redRect(Size(10, 20)));
  EXPECT_EQ(component.generateRenderOperation({}), RenderOperation::translate(Vector(100, 50), {}));
  EXPECT_EQ(component.debugDescription(), "absolute(position=(100.0, 50.0))");
}

TEST(CustomComponent, IsAsLargeAsItsBodyThroughNestedCustomComponents) {
  const Frame frame(Size(30, 40));
  EXPECT_EQ(frame.size(), Size(30, 40));
  EXPECT_EQ(frame.bounds(), Rect(0, 0, 30, 40));
  EXPECT_EQ(RelativeComponent(frame).size(), Size(30, 40));
  EXPECT_EQ(absolute(Point(1, 1), frame).frame(), Rect(1, 1, 30, 40));
}

TEST(CustomComponent, BodyIsBuiltOnceAndKept) {
  int builds = 0;
  const Counted counted(builds);
  const RelativeComponent boxed = counted;
  const AbsoluteComponent placed = absolute(Point(5, 5), boxed);
  EXPECT_EQ(placed.size(), Size(3, 4));
  EXPECT_EQ(counted.asComponent().size(), Size(3, 4));
  EXPECT_EQ(boxed.customComponent().component().size(), Size(3, 4));
  EXPECT_EQ(builds, 1);
}

TEST(CustomComponent, ViewsAndText) {
  const Badge badge(Size(2, 2));
  EXPECT_EQ(badge.debugDescription(), "Badge");
  EXPECT_EQ(badge.asRelativeComponent().debugDescription(), "Badge");
  EXPECT_TRUE(badge.asRelativeComponent().isCustom());
  EXPECT_TRUE(badge.asNodeComponent().isCustom());
  EXPECT_EQ(badge.asNodeComponent().asComponent(), badge.asComponent());
  EXPECT_TRUE(badge.asComponent().is<RelativeComponent>());
  EXPECT_EQ(badge.asComponent(), Component::relative(RelativeComponent(Badge(Size(2, 2)))))
      << "custom components compare by type and body";
  EXPECT_NE(badge.asComponent(), Component::relative(RelativeComponent(Badge(Size(2, 3)))));
  EXPECT_NE(RelativeComponent(Badge(Size(2, 2))), RelativeComponent(Frame(Size(2, 2))));
}

TEST(ComponentViews, EveryKindIsWrappedOnceOnEachLevel) {
  const ShapeComponent shape = redRect(Size(4, 4));
  const TransparentComponent transparent(0.5, shape);
  const CompositeComponent composite(Size(5, 5), CompositeComponentLabel::composite, {absolute(shape)});
  const AbsoluteComponent placed = absolute(Point(1, 2), shape);

  EXPECT_EQ(shape.asComponent(), Component::relative(RelativeComponent::builtin(BuiltinRelativeComponent::primitive(
                                     PrimitiveComponent::shape(shape)))));
  EXPECT_EQ(transparent.asComponent(), Component::relative(RelativeComponent::builtin(BuiltinRelativeComponent::container(
                                           ContainerComponent::transparent(transparent)))));
  EXPECT_EQ(transparent.asNodeComponent(),
            NodeComponent::builtin(BuiltinNodeComponent::nodeOfOne(
                BuiltinNodeOfOneComponent::container(ContainerComponent::transparent(transparent)))));
  EXPECT_EQ(composite.asComponent(),
            Component::relative(RelativeComponent::builtin(BuiltinRelativeComponent::composite(composite))));
  EXPECT_EQ(composite.asNodeComponent(), NodeComponent::builtin(BuiltinNodeComponent::composite(composite)));
  EXPECT_EQ(placed.asComponent(), Component::absolute(placed));
  EXPECT_EQ(placed.asNodeComponent(),
            NodeComponent::builtin(BuiltinNodeComponent::nodeOfOne(BuiltinNodeOfOneComponent::absolute(placed))));

  // A node's component view is the component itself, whatever level it is taken from.
  EXPECT_EQ(transparent.asNodeComponent().asComponent(), transparent.asComponent());
  EXPECT_EQ(composite.asNodeComponent().asComponent(), composite.asComponent());
  EXPECT_EQ(placed.asNodeComponent().asComponent(), placed.asComponent());
  // Lifting again gives an equal tree.
  EXPECT_EQ(RelativeComponent(transparent).asComponent(), transparent.asComponent());
  EXPECT_EQ(transparent.asContainerComponent().asRelativeComponent().asComponent(), transparent.asComponent());
}

TEST(ComponentViews, UnionsAnswerWithTheirPayload) {
  const InsetComponent inset = InsetComponent::margin(EdgeInsets(1, 2, 3, 4), redRect(Size(10, 10)));
  const BuiltinNodeOfOneComponent node = inset.asBuiltinNodeOfOneComponent();
  EXPECT_EQ(node.size(), Size(16, 14));
  EXPECT_EQ(node.convertPointToChild(Point(5, 5)), Point(1, 4));
  EXPECT_EQ(node.convertRectFromChild(Rect(0, 0, 1, 1)), Rect(4, 1, 1, 1));
  EXPECT_EQ(node.component(), inset.component());
  EXPECT_EQ(node.debugDescription(), inset.debugDescription());
  EXPECT_EQ(inset.asContainerComponent().debugDescription(), inset.debugDescription());
  EXPECT_EQ(inset.asComponent().debugDescription(), inset.debugDescription());
  EXPECT_EQ(inset.asNodeComponent().size(), Size(16, 14));

  const BuiltinNodeOfOneComponent absoluteNode = absolute(Point(7, 8), inset).asBuiltinNodeOfOneComponent();
  EXPECT_EQ(absoluteNode.convertPointFromChild(Point::zero), Point(7, 8));
  EXPECT_EQ(absoluteNode.generateRenderOperation({}), RenderOperation::translate(Vector(7, 8), {}));
  EXPECT_EQ(Component::absolute(absolute(Point(7, 8), inset)).size(), Size(16, 14));
}

TEST(ComponentViews, CopiesShareTheBox) {
  const RelativeComponent boxed = redRect(Size(1, 1));
  const RelativeComponent copy = boxed;
  EXPECT_EQ(&copy.builtinComponent(), &boxed.builtinComponent());
}

// A union read out of a component's box and copied keeps the box alive on its own, and boxing
// it again shares that box rather than making another.
TEST(ComponentViews, UnionsCopiedOutOfABoxOutliveItAndShareIt) {
  const auto primitiveOutlivingItsComponent = [] {
    const RelativeComponent boxed = redRect(Size(2, 3));
    return boxed.builtinComponent().as<PrimitiveComponent>();
  };
  const PrimitiveComponent primitive = primitiveOutlivingItsComponent();
  EXPECT_EQ(primitive.size(), Size(2, 3));
  EXPECT_EQ(primitive, PrimitiveComponent::shape(redRect(Size(2, 3))));
  const RelativeComponent reboxed = primitive;
  EXPECT_EQ(&reboxed.builtinComponent().as<PrimitiveComponent>().as<ShapeComponent>(),
            &primitive.as<ShapeComponent>());

  const auto containerOutlivingItsComponent = [] {
    const RelativeComponent boxed = InsetComponent::margin(EdgeInsets(1, 1, 1, 1), redRect(Size(2, 2)));
    return boxed.builtinComponent().as<ContainerComponent>();
  };
  const ContainerComponent container = containerOutlivingItsComponent();
  EXPECT_EQ(container.size(), Size(4, 4));
  EXPECT_EQ(container.component(), RelativeComponent(redRect(Size(2, 2))));
  const RelativeComponent reboxedContainer = container;
  EXPECT_EQ(reboxedContainer.builtinComponent().as<ContainerComponent>().getIf<InsetComponent>(),
            container.getIf<InsetComponent>());
  EXPECT_NE(reboxedContainer, RelativeComponent(redRect(Size(4, 4))));

  const auto compositeOutlivingItsComponent = [] {
    const RelativeComponent boxed = CompositeComponent(Size(3, 3), CompositeComponentLabel::overlay,
                                                       {absolute(Point(1, 1), redRect(Size(2, 2)))});
    return boxed.builtinComponent().as<CompositeComponent>();
  };
  const CompositeComponent composite = compositeOutlivingItsComponent();
  EXPECT_EQ(composite.size(), Size(3, 3));
  EXPECT_EQ(composite.label(), CompositeComponentLabel::overlay);
  ASSERT_EQ(composite.childComponents().size(), 1u);
  EXPECT_EQ(composite.childComponents().front(), absolute(Point(1, 1), redRect(Size(2, 2))));
  const RelativeComponent reboxedComposite = composite;
  EXPECT_EQ(&reboxedComposite.builtinComponent().as<CompositeComponent>().childComponents(),
            &composite.childComponents());
  const CompositeComponent copy = composite;
  EXPECT_EQ(&copy.childComponents(), &composite.childComponents()) << "copies share the child list";
  // Composites made apart compare by size, label and children.
  EXPECT_EQ(reboxedComposite, RelativeComponent(CompositeComponent(Size(3, 3), CompositeComponentLabel::overlay,
                                                                   {absolute(Point(1, 1), redRect(Size(2, 2)))})));
  EXPECT_NE(composite, CompositeComponent(Size(3, 3), CompositeComponentLabel::stack,
                                          {absolute(Point(1, 1), redRect(Size(2, 2)))}));
  EXPECT_NE(composite, CompositeComponent(Size(3, 3), CompositeComponentLabel::overlay, {}));
}

TEST(CompositeComponent, ChildrenInEitherOrderAndClipToTheBox) {
  const CompositeComponent composite(Size(5, 5), CompositeComponentLabel::stack,
                                     {absolute(Point(0, 0), redRect(Size(1, 1))),
                                      absolute(Point(1, 0), redRect(Size(1, 1))),
                                      absolute(Point(2, 0), redRect(Size(1, 1)))});
  std::vector<float> backToFront, frontToBack;
  for (const auto& child : composite.childComponents(ComponentTraversalSiblingsOrdering::backToFront))
    backToFront.push_back(child.position().x);
  for (const auto& child : composite.childComponents(ComponentTraversalSiblingsOrdering::frontToBack))
    frontToBack.push_back(child.position().x);
  EXPECT_EQ(backToFront, (std::vector<float>{0, 1, 2}));
  EXPECT_EQ(frontToBack, (std::vector<float>{2, 1, 0}));

  EXPECT_EQ(composite.size(), Size(5, 5)) << "never derived from the children";
  EXPECT_EQ(composite.generateRenderOperation({}), RenderOperation::clip(Mask::rect(Rect(0, 0, 5, 5)), {}));
  EXPECT_EQ(composite.debugDescription(), "stack(bounds=(x=0.0, y=0.0, w=5.0, h=5.0), childrenCount=3)");
}

TEST(BuildBuilders, RunOnlyWhatIsSelected) {
  int runs = 0;
  auto make = [&] {
    ++runs;
    return redRect(Size(1, 1));
  };
  EXPECT_EQ(build(make).size(), Size(1, 1));
  EXPECT_FALSE(build(false, make).has_value());
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(build(true, make).has_value());
  EXPECT_EQ(runs, 2);

  auto never = [&]() -> AbsoluteComponent {
    ADD_FAILURE() << "the other branch ran";
    return absolute(redRect(Size(9, 9)));
  };
  EXPECT_EQ(build(true, [] { return absolute(redRect(Size(2, 2))); }, never).size(), Size(2, 2));
  // Branches of different kinds meet as a relative component.
  const RelativeComponent chosen =
      build(false, [] { return redRect(Size(1, 1)); }, [] { return TransparentComponent(1, redRect(Size(3, 3))); });
  EXPECT_EQ(chosen.size(), Size(3, 3));
}

}  // namespace
}  // namespace vellox
