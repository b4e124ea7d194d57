#include <random>

#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsRemoval.h"

namespace plexa_model {
namespace {

using namespace operationstest;

// hub in the middle with spokes p: west -> hub and q: hub -> east, each with a label; far off on
// its own.
Diagram hubDiagram() {
  return DiagramBuilder()
      .element("west", GridRect(0, 10, 4, 4))
      .element("hub", GridRect(10, 10, 4, 4))
      .element("east", GridRect(20, 10, 4, 4))
      .element("far", GridRect(40, 0, 4, 4))
      .relationship("p", "west", "hub")
      .relationship("q", "hub", "east", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)))
      .label("lp", "p", SubGridPoint(14, 24))
      .label("lq", "q", SubGridPoint(34, 24))
      .build();
}

TEST(ObjectsRemovalTests, RemovingAnElementTakesItsRelationshipsLabelsAndAttachments) {
  Diagram diagram = hubDiagram();

  ObjectsRemovalEffect effect = removeObjects(diagram, {{"hub"}, {}, {}});

  EXPECT_EQ(effect, (ObjectsRemovalEffect{{"hub"}, {"p", "q"}, {"lp", "lq"}}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"west", "east", "far"}));
  EXPECT_TRUE(diagram.allRelationships().empty());
  EXPECT_TRUE(diagram.allRelationshipLabels().empty());
  EXPECT_TRUE(diagram.allAttachments().empty());
  EXPECT_TRUE(diagram.loadElement("west").attachmentIdentifiers.empty());
  EXPECT_TRUE(diagram.loadElement("east").attachmentIdentifiers.empty());
  expectConsistent(diagram);
}

TEST(ObjectsRemovalTests, RemovingBothEndsRemovesTheRelationshipBetweenThem) {
  Diagram diagram = hubDiagram();
  ObjectsRemovalEffect effect = removeObjects(diagram, {{"west", "hub"}, {}, {}});
  EXPECT_EQ(effect, (ObjectsRemovalEffect{{"west", "hub"}, {"p", "q"}, {"lp", "lq"}}));
  EXPECT_EQ(asVector(diagram.allAttachmentIdentifiers()), std::vector<AttachmentId>{});
  expectConsistent(diagram);
}

TEST(ObjectsRemovalTests, RemovingALabelUnregistersItAndKeepsItsRelationship) {
  Diagram diagram = hubDiagram();
  ObjectsRemovalEffect effect = removeObjects(diagram, {{}, {}, {"lp"}});
  EXPECT_EQ(effect, (ObjectsRemovalEffect{{}, {}, {"lp"}}));
  EXPECT_TRUE(diagram.loadRelationship("p").labelPositionsToIdentifiers.empty());
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"lq"}));
  expectConsistent(diagram);
}

TEST(ObjectsRemovalTests, RemovingARelationshipTakesItsLabelsAndReleasesItsEnds) {
  Diagram diagram = hubDiagram();
  ObjectsRemovalEffect effect = removeObjects(diagram, {{}, {"q"}, {}});
  EXPECT_EQ(effect, (ObjectsRemovalEffect{{}, {"q"}, {"lq"}}));
  EXPECT_EQ(diagram.loadElement("hub").attachmentIdentifiers, (AttachmentIdSet{"p.target"}));
  EXPECT_TRUE(diagram.loadElement("east").attachmentIdentifiers.empty());
  expectConsistent(diagram);
}

TEST(ObjectsRemovalTests, EmptySpecificationChangesNothing) {
  Diagram diagram = hubDiagram();
  const Diagram before = diagram;
  EXPECT_EQ(removeObjects(diagram, {}), ObjectsRemovalEffect{});
  EXPECT_TRUE(diagram.data.elements.sharesStorageWith(before.data.elements));
  EXPECT_TRUE(diagram.data.attachments.sharesStorageWith(before.data.attachments));
  expectSameDiagram(diagram, before);
}

TEST(ObjectsRemovalTests, FrameUnionShrinksOnlyWhenAnEdgeFrameGoes) {
  // far alone gives the union's right and top edges.
  Diagram diagram = hubDiagram();
  ASSERT_EQ(diagram.boundingRect(), GridRect(0, 0, 44, 14));

  removeObjects(diagram, {{}, {}, {"lp"}});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 44, 14));
  removeObjects(diagram, {{"far"}, {}, {}});
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 10, 24, 4));
  removeObjects(diagram, {{"west", "hub", "east"}, {}, {}});
  EXPECT_EQ(diagram.objectFramesUnionSet.unionRect(), std::nullopt);
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 0, 0));
}

TEST(ObjectsRemovalTests, UndoSpecificationListsEachKindByAscendingFormerPosition) {
  Diagram diagram = DiagramBuilder()
                        .element("first", GridRect(0, 0, 4, 4))
                        .element("middle", GridRect(10, 0, 4, 4))
                        .element("last", GridRect(20, 0, 4, 4))
                        .build();
  ObjectsInsertionSpecification insertion = computeObjectsInsertionSpecification(diagram, {{"last", "first"}, {}, {}});
  ASSERT_EQ(insertion.elementSpecifications.size(), 2u);
  EXPECT_EQ(insertion.elementSpecifications[0],
            ElementInsertionSpecification(diagram.loadElement("first"), InsertionMode::insertAt(0)));
  EXPECT_EQ(insertion.elementSpecifications[1],
            ElementInsertionSpecification(diagram.loadElement("last"), InsertionMode::insertAt(2)));
}

TEST(ObjectsRemovalTests, UndoSpecificationCarriesAttachmentsAndLabelSlots) {
  Diagram diagram = hubDiagram();
  ObjectsInsertionSpecification insertion = computeObjectsInsertionSpecification(diagram, {{"east"}, {}, {}});

  ASSERT_EQ(insertion.relationshipSpecifications.size(), 1u);
  const RelationshipInsertionSpecification& relationship = insertion.relationshipSpecifications[0];
  EXPECT_EQ(relationship.identifier, RelationshipId("q"));
  EXPECT_EQ(relationship.sourceAttachmentSpecification,
            AttachmentSpecification("q.source", "hub", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))));
  EXPECT_EQ(relationship.targetAttachmentSpecification, AttachmentSpecification("q.target", "east", AttachmentKind::dynamic()));
  EXPECT_EQ(relationship.insertionMode, InsertionMode::insertAt(1));
  ASSERT_EQ(insertion.relationshipLabelSpecifications.size(), 1u);
  EXPECT_EQ(insertion.relationshipLabelSpecifications[0],
            RelationshipLabelInsertionSpecification(diagram.loadRelationshipLabel("lq"), RelationshipLabelPosition::body,
                                                    InsertionMode::insertAt(1)));
}

TEST(ObjectsRemovalTests, RemovingThenInsertingTheUndoSpecificationRestoresTheDiagram) {
  Diagram diagram = hubDiagram();
  const Diagram before = diagram;
  const ObjectsRemovalSpecification removal{{"hub"}, {}, {}};
  ObjectsInsertionSpecification undo = computeObjectsInsertionSpecification(diagram, removal);

  removeObjects(diagram, removal);
  insertObjects(diagram, undo);

  expectSameDiagram(diagram, before);
  expectConsistent(diagram);
}

TEST(ObjectsRemovalTests, UnknownIdentifierFailsBothOperationsWithoutChanges) {
  struct Case {
    const char* name;
    ObjectsRemovalSpecification specification;
    DiagramError error;
  };
  const std::vector<Case> cases = {
      {"element", {{"hub", "x"}, {}, {}}, DiagramError::elementMissing("x")},
      {"relationship", {{"hub"}, {"x"}, {}}, DiagramError::relationshipMissing("x")},
      {"label", {{}, {"p"}, {"lq", "x"}}, DiagramError::relationshipLabelMissing("x")},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = hubDiagram();
    const Diagram before = diagram;
    expectThrows([&] { computeObjectsInsertionSpecification(diagram, testCase.specification); }, testCase.error);
    expectThrows([&] { removeObjects(diagram, testCase.specification); }, testCase.error);
    expectSameDiagram(diagram, before);
  }
}

// Broken links are found before anything changes, even when other labels or attachments of the
// same removal would already have been released.
TEST(ObjectsRemovalTests, BrokenLinksFailBeforeAnyChange) {
  struct Case {
    const char* name;
    void (*breakLink)(Diagram&);
    ObjectsRemovalSpecification specification;
    DiagramError error;
  };
  const std::vector<Case> cases = {
      {"label its relationship does not list",
       [](Diagram& diagram) { diagram.data.relationships.mutate().at(RelationshipId("q")).labelPositionsToIdentifiers.clear(); },
       {{}, {}, {"lp", "lq"}},
       DiagramError::relationshipLabelMissing("lq")},
      {"surviving element of a removed relationship is gone",
       [](Diagram& diagram) { diagram.data.elements.mutate().erase(ElementId("east")); },
       {{}, {"p", "q"}, {}},
       DiagramError::elementMissing("east")},
      {"attachment of a removed relationship is gone",
       [](Diagram& diagram) { diagram.data.attachments.mutate().erase(AttachmentId("q.target")); },
       {{}, {"p", "q"}, {}},
       DiagramError::attachmentMissing("q.target")},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = hubDiagram();
    testCase.breakLink(diagram);
    const Diagram before = diagram;
    expectThrows([&] { removeObjects(diagram, testCase.specification); }, testCase.error);
    expectSameDiagram(diagram, before);
  }
}

TEST(ObjectsRemovalTests, OneObjectShorthandsRemoveThroughTheSameOperation) {
  Diagram diagram = hubDiagram();
  EXPECT_EQ(diagram.removeRelationshipLabel("lq"), (ObjectsRemovalEffect{{}, {}, {"lq"}}));
  EXPECT_EQ(diagram.removeRelationship("p"), (ObjectsRemovalEffect{{}, {"p"}, {"lp"}}));
  EXPECT_EQ(diagram.removeElement("hub"), (ObjectsRemovalEffect{{"hub"}, {"q"}, {}}));
  expectThrows([&] { diagram.removeElement("hub"); }, DiagramError::elementMissing("hub"));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"west", "east", "far"}));
  expectConsistent(diagram);
}

// Random small diagrams: the undo specification computed before a removal brings back every
// object, link and position, and the diagram stays consistent in between.
TEST(ObjectsRemovalTests, RandomRemovalsAreUndoneExactly) {
  std::mt19937 random(4242);
  for (int round = 0; round < 80; ++round) {
    SCOPED_TRACE(round);
    const Diagram original = randomDiagram(random, randomBetween(random, 1, 9), randomBetween(random, 0, 10));
    Diagram diagram = original;
    const ObjectsRemovalSpecification removal{randomSubset(random, diagram.allElementIdentifiers()),
                                              randomSubset(random, diagram.allRelationshipIdentifiers()),
                                              randomSubset(random, diagram.allRelationshipLabelIdentifiers())};
    const ObjectsInsertionSpecification undo = computeObjectsInsertionSpecification(diagram, removal);

    const ObjectsRemovalEffect effect = removeObjects(diagram, removal);
    expectConsistent(diagram);
    EXPECT_EQ(effect.elementIdentifiers.size() + diagram.allElements().size(), original.allElements().size());
    EXPECT_EQ(effect.relationshipIdentifiers.size() + diagram.allRelationships().size(), original.allRelationships().size());
    for (const ElementId& element : effect.elementIdentifiers) EXPECT_FALSE(diagram.containsElement(element));

    const ObjectsInsertionEffect inserted = insertObjects(diagram, undo);
    EXPECT_EQ(inserted, (ObjectsInsertionEffect{effect.elementIdentifiers, effect.relationshipIdentifiers,
                                                effect.relationshipLabelIdentifiers}));
    expectSameDiagram(diagram, original);
    expectConsistent(diagram);
  }
}

}  // namespace
}  // namespace plexa_model
