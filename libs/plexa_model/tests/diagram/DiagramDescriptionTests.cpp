#include "plexa_model/diagram/DiagramDescription.h"

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"

namespace plexa_model {
namespace {

using namespace diagramtest;
using toolwerk::TreeDescriptionNode;

std::vector<std::string> values(const std::vector<TreeDescriptionNode>& nodes) {
  std::vector<std::string> result;
  for (const auto& node : nodes) result.push_back(node.value);
  return result;
}

TEST(DiagramDescriptionTest, EmptyDiagramWithEmptyPaletteHasFiveEmptySections) {
  Diagram diagram{Palette({}, {})};
  TreeDescriptionNode root = treeDescriptionNode(diagram);
  EXPECT_EQ(root.value, "Diagram");
  EXPECT_EQ(values(root.children),
            (std::vector<std::string>{"elementTypes", "relationshipTypes", "elements", "relationships", "attachments"}));
  for (const auto& section : root.children) EXPECT_TRUE(section.children.empty()) << section.value;
  EXPECT_EQ(treeDescription(diagram), root.treeDescription());
  EXPECT_EQ(debugDescription(diagram), "Diagram(boundingRect=" + toolwerk::debugText(GridRect(0, 0, 0, 0)) +
                                           ", elementsCount=0, relationshipsCount=0)");
}

TEST(DiagramDescriptionTest, ListsTypesInPaletteOrderAndObjectsWithTheirReferences) {
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .element("lonely", GridRect(30, 30, 2, 2))
                        .relationship("r", "a", "b")
                        .label("l", "r", SubGridPoint(14, 4))
                        .build();
  TreeDescriptionNode root = treeDescriptionNode(diagram);
  ASSERT_EQ(root.children.size(), 5u);

  std::vector<std::string> elementTypes, relationshipTypes;
  for (const auto& type : Palette::universal().elementTypes()) elementTypes.push_back(type.identifier.rawIdentifier());
  for (const auto& type : Palette::universal().relationshipTypes())
    relationshipTypes.push_back(type.identifier.rawIdentifier());
  EXPECT_EQ(values(root.children[0].children), elementTypes);
  EXPECT_EQ(values(root.children[1].children), relationshipTypes);

  const std::string elementType = elementTypes.front();
  const auto& elements = root.children[2].children;
  EXPECT_EQ(values(elements), (std::vector<std::string>{"a", "b", "lonely"}));
  EXPECT_EQ(values(elements[0].children),
            (std::vector<std::string>{"type=" + elementType, "frame=" + toolwerk::debugText(GridRect(0, 0, 4, 4)),
                                      "attachments=[r.source]"}));
  EXPECT_EQ(elements[2].children[2].value, "attachments=[]");
  for (const auto& element : elements)
    for (const auto& child : element.children) EXPECT_TRUE(child.children.empty());

  const auto& relationships = root.children[3].children;
  ASSERT_EQ(values(relationships), std::vector<std::string>{"r"});
  const auto& r = relationships[0].children;
  ASSERT_EQ(r.size(), 4u);
  // The ends name attachments, not elements.
  EXPECT_EQ(values(r).at(0), "type=" + relationshipTypes.front());
  EXPECT_EQ(r[1].value, "source=r.source");
  EXPECT_EQ(r[2].value, "target=r.target");
  EXPECT_EQ(r[3].value, "route");
  EXPECT_EQ(r[3].children, diagram.loadRelationship("r").geometry.route().treeDescriptionNode().children);
  EXPECT_FALSE(r[3].children.empty());

  auto attachments = root.children[4].children;
  std::ranges::sort(attachments, {}, &TreeDescriptionNode::value);
  ASSERT_EQ(values(attachments), (std::vector<std::string>{"r.source", "r.target"}));
  EXPECT_EQ(values(attachments[0].children), (std::vector<std::string>{"relationship=r", "element=a"}));
  EXPECT_EQ(values(attachments[1].children), (std::vector<std::string>{"relationship=r", "element=b"}));

  // Labels show nowhere, and are not counted as relationships.
  EXPECT_EQ(root.treeDescription().find("l\n"), std::string::npos);
  EXPECT_EQ(debugDescription(diagram), "Diagram(boundingRect=" + toolwerk::debugText(diagram.boundingRect()) +
                                           ", elementsCount=3, relationshipsCount=1)");
}

TEST(DiagramDescriptionTest, RendersAsIndentedText) {
  Diagram diagram = DiagramBuilder(Palette({}, {})).build();
  EXPECT_EQ(treeDescription(diagram),
            "Diagram\n├ elementTypes\n├ relationshipTypes\n├ elements\n├ relationships\n└ attachments");
}

}  // namespace
}  // namespace plexa_model
