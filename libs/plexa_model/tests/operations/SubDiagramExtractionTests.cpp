#include "plexa_model/operations/SubDiagramExtraction.h"

#include <gtest/gtest.h>

#include "operations/SubDiagramTestSupport.h"

namespace plexa_model {
namespace {

using namespace operationstest;
using InclusionRule = SubDiagramTypesInclusionRule;
using Strings = std::vector<std::string>;

TEST(SubDiagramExtractionTest, TakesEnclosedSelectedRelationshipsWithTheirLabelsAndKeepsEveryIdentifier) {
  const Diagram source = subDiagramSource();
  const Diagram before = source;
  const Diagram result =
      subDiagram(source, SubDiagramSelection{{"a", "b"}, {"r1", "r2", "r3"}}, InclusionRule::usedOnly);

  EXPECT_EQ(keysInOrder(result.data.elements), (Strings{"a", "b"}));
  EXPECT_EQ(keysInOrder(result.data.relationships), (Strings{"r1", "r3"}));
  EXPECT_EQ(keysInOrder(result.data.relationshipLabels), (Strings{"l1"}));
  // The types of what was taken only: rt2 belonged to r2 alone, which has an end on c.
  EXPECT_EQ(keysInOrder(result.data.elementTypes), (Strings{"et1"}));
  EXPECT_EQ(keysInOrder(result.data.relationshipTypes), (Strings{"rt1"}));
  EXPECT_EQ(result.data.elementTypes->at("et1"), source.data.elementTypes->at("et1"));

  // Objects as they are in the source, except the links to what stayed behind.
  for (const RelationshipId& identifier : {RelationshipId("r1"), RelationshipId("r3")})
    expectSameRelationship(result.loadRelationship(identifier), source.loadRelationship(identifier));
  expectSameRelationshipLabel(result.loadRelationshipLabel("l1"), source.loadRelationshipLabel("l1"));
  for (const AttachmentId& identifier : {AttachmentId("r1s"), AttachmentId("r1t"), AttachmentId("r3s"), AttachmentId("r3t")})
    expectSameAttachment(result.loadAttachment(identifier), source.loadAttachment(identifier));
  EXPECT_FALSE(result.containsAttachment("r2t"));
  Element a = source.loadElement("a");
  a.attachmentIdentifiers = {"r1s"};
  expectSameElement(result.loadElement("a"), a);
  expectSameElement(result.loadElement("b"), source.loadElement("b"));
  expectConsistent(result);
  EXPECT_EQ(result.boundingRect(), *unionOfCurrentFrames(result));

  expectSameDiagram(source, before);
}

TEST(SubDiagramExtractionTest, SelectionsAndRules) {
  struct Case {
    const char* name;
    SubDiagramSelection selection;
    InclusionRule rule;
    Strings elements, relationships, labels, elementTypes, relationshipTypes;
  };
  const Case cases[] = {
      {"nothing, used types", {{}, {}}, InclusionRule::usedOnly, {}, {}, {}, {}, {}},
      {"nothing, all types", {{}, {}}, InclusionRule::all, {}, {}, {}, {"et1", "et2"}, {"rt1", "rt2"}},
      {"elements whose relationship is not selected", {{"a", "b"}, {}}, InclusionRule::usedOnly, {"a", "b"}, {}, {}, {"et1"}, {}},
      {"relationship with one end outside", {{"a"}, {"r1"}}, InclusionRule::usedOnly, {"a"}, {}, {}, {"et1"}, {}},
      {"a loop on a selected element", {{"b"}, {"r3", "r1"}}, InclusionRule::usedOnly, {"b"}, {"r3"}, {}, {"et1"}, {"rt1"}},
      {"everything, in the source's order", {{"b", "c", "a"}, {"r3", "r2", "r1"}}, InclusionRule::usedOnly,
       {"c", "a", "b"}, {"r1", "r2", "r3"}, {"l1"}, {"et1", "et2"}, {"rt1", "rt2"}},
      {"a relationship identifier that names nothing", {{"a", "b"}, {"r1", "gone"}}, InclusionRule::all, {"a", "b"}, {"r1"},
       {"l1"}, {"et1", "et2"}, {"rt1", "rt2"}},
  };
  const Diagram source = subDiagramSource();
  for (const Case& c : cases) {
    const Diagram result = subDiagram(source, c.selection, c.rule);
    EXPECT_EQ(keysInOrder(result.data.elements), c.elements) << c.name;
    EXPECT_EQ(keysInOrder(result.data.relationships), c.relationships) << c.name;
    EXPECT_EQ(keysInOrder(result.data.relationshipLabels), c.labels) << c.name;
    EXPECT_EQ(keysInOrder(result.data.elementTypes), c.elementTypes) << c.name;
    EXPECT_EQ(keysInOrder(result.data.relationshipTypes), c.relationshipTypes) << c.name;
    expectConsistent(result);
  }
}

TEST(SubDiagramExtractionTest, ASelectedElementThatIsNotStoredIsRefused) {
  const Diagram source = subDiagramSource();
  expectThrows([&] { subDiagram(source, SubDiagramSelection{{"a", "gone"}, {"r1"}}, InclusionRule::usedOnly); },
               DiagramError::elementMissing("gone"));
}

TEST(SubDiagramExtractionTest, InsertionSpecificationOfAllOrOfNamedObjects) {
  const Diagram source = subDiagramSource();

  const ObjectsInsertionSpecification all = makeObjectsInsertionSpecification(source);
  ASSERT_EQ(all.elementSpecifications.size(), 3u);
  EXPECT_EQ(all.elementSpecifications[0], ElementInsertionSpecification(source.loadElement("c"), InsertionMode::append()));
  EXPECT_EQ(all.elementSpecifications[2].identifier, ElementId("b"));
  ASSERT_EQ(all.relationshipSpecifications.size(), 3u);
  const RelationshipInsertionSpecification& r1 = all.relationshipSpecifications[0];
  EXPECT_EQ(r1.identifier, RelationshipId("r1"));
  EXPECT_EQ(r1.typeIdentifier, toolwerk::IdentifierOf<RelationshipType>("rt1"));
  EXPECT_EQ(r1.sourceAttachmentSpecification,
            AttachmentSpecification("r1s", "a", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))));
  EXPECT_EQ(r1.targetAttachmentSpecification, AttachmentSpecification("r1t", "b", AttachmentKind::dynamic()));
  EXPECT_EQ(r1.geometry.route(), source.loadRelationship("r1").geometry.route());
  EXPECT_EQ(r1.insertionMode, InsertionMode::append());
  EXPECT_EQ(all.relationshipSpecifications[2].identifier, RelationshipId("r3"));
  ASSERT_EQ(all.relationshipLabelSpecifications.size(), 1u);
  EXPECT_EQ(all.relationshipLabelSpecifications[0],
            RelationshipLabelInsertionSpecification(source.loadRelationshipLabel("l1"), RelationshipLabelPosition::body,
                                                    InsertionMode::append()));

  // Named subsets in drawing order, identifiers that name nothing passed over.
  const ObjectsInsertionSpecification some =
      makeObjectsInsertionSpecification(source, ElementIdSet{"b", "gone", "c"}, RelationshipIdSet{"r3", "r2"}, LabelIdSet{});
  ASSERT_EQ(some.elementSpecifications.size(), 2u);
  EXPECT_EQ(some.elementSpecifications[0].identifier, ElementId("c"));
  EXPECT_EQ(some.elementSpecifications[1].identifier, ElementId("b"));
  ASSERT_EQ(some.relationshipSpecifications.size(), 2u);
  EXPECT_EQ(some.relationshipSpecifications[0].identifier, RelationshipId("r2"));
  EXPECT_EQ(some.relationshipSpecifications[1].identifier, RelationshipId("r3"));
  EXPECT_TRUE(some.relationshipLabelSpecifications.empty());
}

TEST(SubDiagramExtractionTest, BrokenReferencesOfTheSourceArePassedOn) {
  DiagramParts parts = subDiagramSourceParts();
  std::erase_if(parts.attachments, [](const Attachment& attachment) { return attachment.identifier == "r1t"; });
  const Diagram broken = parts.assembled();
  expectThrows([&] { makeObjectsInsertionSpecification(broken); }, DiagramError::attachmentMissing("r1t"));
  expectThrows([&] { subDiagram(broken, SubDiagramSelection{{"a", "b"}, {"r1"}}, InclusionRule::all); },
               DiagramError::attachmentMissing("r1t"));
}

}  // namespace
}  // namespace plexa_model
