#include "toolwerk/DebugDescription.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using toolwerk::DebugDescriptionBuilder;
using toolwerk::TreeDescriptionNode;

enum class Compass { north, south, unnamed };

std::string_view toString(Compass c) {
  switch (c) {
    case Compass::north: return "north";
    case Compass::south: return "south";
    default: return "";
  }
}

struct Shape {
  static constexpr std::string_view debugTypeName = "Shape";
  std::string_view caseName() const { return "circle"; }
};

struct Outer {
  struct Inner {
    static constexpr std::string_view debugTypeName = "Inner";
    std::string debugDescription() const {
      return DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("n", 1).build();
    }
  };
};

TEST(DebugDescriptionBuilder, WorkedExample) {
  Shape shape;
  std::optional<std::string> label;
  auto text = DebugDescriptionBuilder()
                  .addLabelComponentTypeIdentifierFor(shape)
                  .addLabelComponentEnumCaseFor(shape)
                  .addBodyComponent("radius", 2.5)
                  .addBodyComponent("label", label)
                  .addBodyComponent(7)
                  .build();
  EXPECT_EQ(text, "Shape.circle(radius=2.5, label=nil, 7)");
}

TEST(DebugDescriptionBuilder, ShapesOfLabelAndBody) {
  struct Case {
    DebugDescriptionBuilder builder;
    std::string expected;
  };
  std::vector<Case> cases = {
      {DebugDescriptionBuilder(), "()"},
      {DebugDescriptionBuilder().addLabelComponentEnumCaseFor(Compass::north), "north"},
      {DebugDescriptionBuilder().addLabelComponent("midPoint").addBodyComponent(3), "midPoint(3)"},
      {DebugDescriptionBuilder().addLabelComponent("a").addLabelComponent("b"), "a.b"},
      {DebugDescriptionBuilder().addBodyComponent("x", 1), "(x=1)"},
      {DebugDescriptionBuilder().addBodyComponent("s", std::optional<std::string>("a, b c")), "(s=a, b c)"},
      {DebugDescriptionBuilder().addBodyComponent("flag", true).addBodyComponent(4.0), "(flag=true, 4.0)"},
      {DebugDescriptionBuilder().addBodyComponent(std::vector<int>{1, 2}), "([1, 2])"},
      {DebugDescriptionBuilder().addBodyComponent(std::vector<std::string>{"a"}), "([\"a\"])"},
      {DebugDescriptionBuilder().addBodyComponent("inner", Outer::Inner()), "(inner=Inner(n=1))"},
      {DebugDescriptionBuilder().addBodyComponent(Compass::south), "(south)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.builder.build(), c.expected);
    EXPECT_EQ(c.builder.build(), c.expected) << "building twice gives the same text";
  }
}

TEST(DebugDescriptionBuilder, KeepsTheValueAsItWasWhenAdded) {
  int n = 1;
  DebugDescriptionBuilder builder;
  builder.addBodyComponent("n", n);
  n = 2;
  EXPECT_EQ(builder.build(), "(n=1)");
}

TEST(DebugDescriptionBuilder, FloatingPointTexts) {
  EXPECT_EQ(toolwerk::debugText(2.5), "2.5");
  EXPECT_EQ(toolwerk::debugText(4.0), "4.0");
  EXPECT_EQ(toolwerk::debugText(-0.1), "-0.1");
  EXPECT_EQ(toolwerk::debugText(1.6666666f), "1.6666666");
  EXPECT_EQ(toolwerk::debugText(0.0f), "0.0");
}

TEST(DebugDescriptionBuilderDeathTest, UnnamedEnumCaseStops) {
  DebugDescriptionBuilder builder;
  builder.addLabelComponentEnumCaseFor(Compass::unnamed);
  EXPECT_DEATH(builder.build(), "Fatal error: Cannot create enum case representation");
}

TEST(TreeDescription, DrawsBranches) {
  TreeDescriptionNode tree("A", {TreeDescriptionNode("B", {TreeDescriptionNode("D"), TreeDescriptionNode("E")}),
                                 TreeDescriptionNode("C", {TreeDescriptionNode("F")})});
  EXPECT_EQ(tree.treeDescription(),
            "A\n"
            "├ B\n"
            "│ ├ D\n"
            "│ └ E\n"
            "└ C\n"
            "  └ F");
}

TEST(TreeDescription, LeafAndSingleChild) {
  EXPECT_EQ(TreeDescriptionNode("leaf").treeDescription(), "leaf");
  TreeDescriptionNode tree("root", {TreeDescriptionNode("only", {TreeDescriptionNode("deep")})});
  EXPECT_EQ(toolwerk::treeDescription(tree), "root\n└ only\n  └ deep");
}

TEST(TreeDescription, ChildrenFromConformingValues) {
  struct Leaf {
    std::string name;
    TreeDescriptionNode treeDescriptionNode() const { return TreeDescriptionNode(name); }
  };
  std::vector<Leaf> leaves = {{"x"}, {"y"}};
  EXPECT_EQ(TreeDescriptionNode::withChildren("r", leaves).treeDescription(), "r\n├ x\n└ y");
}

}  // namespace
