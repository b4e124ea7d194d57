#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/operations/ObjectsRemoval.h"

namespace plexa_model {
namespace {

using namespace operationstest;

Diagram emptyDiagram() { return Diagram(Palette::universal()); }

// A: 0, B: 10, C: 20, D: 30, E: 40 along x.
Diagram fiveElements() {
  DiagramBuilder builder;
  for (const char* name : {"A", "B", "C", "D", "E"})
    builder.element(ElementId(name), GridRect(10 * (name[0] - 'A'), 0, 4, 4));
  return builder.build();
}

TEST(ObjectsInsertionTests, ElementsRelationshipAndLabelAreLinkedBothWays) {
  Diagram diagram = emptyDiagram();
  const Route route = routetest::routeThrough({GridPoint(4, 2), GridPoint(7, 2), GridPoint(7, 12)});
  ObjectsInsertionSpecification specification{
      {elementSpecification("E1", GridRect(0, 0, 4, 4)), elementSpecification("E2", GridRect(5, 12, 6, 4))},
      {RelationshipInsertionSpecification(
          "X", relationshipType(),
          AttachmentSpecification("a1", "E1", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))),
          AttachmentSpecification("a2", "E2", AttachmentKind::dynamic()), RelationshipGeometry(route),
          InsertionMode::append())},
      {labelSpecification("L", "X", SubGridPoint(20, -3))}};

  ObjectsInsertionEffect effect = insertObjects(diagram, specification);

  EXPECT_EQ(effect, (ObjectsInsertionEffect{{"E1", "E2"}, {"X"}, {"L"}}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"E1", "E2"}));
  EXPECT_EQ(diagram.loadElement("E1").attachmentIdentifiers, (AttachmentIdSet{"a1"}));
  EXPECT_EQ(diagram.loadElement("E2").attachmentIdentifiers, (AttachmentIdSet{"a2"}));
  expectSameAttachment(diagram.loadAttachment("a1"),
                       Attachment("a1", "X", "E1", AttachmentKind::fixed(ElementAnchor(GridRectEdge::right))));
  expectSameAttachment(diagram.loadAttachment("a2"), Attachment("a2", "X", "E2", AttachmentKind::dynamic()));
  const Relationship& relationship = diagram.loadRelationship("X");
  EXPECT_EQ(relationship.sourceAttachmentIdentifier, AttachmentId("a1"));
  EXPECT_EQ(relationship.targetAttachmentIdentifier, AttachmentId("a2"));
  EXPECT_EQ(relationship.geometry.route(), route);
  EXPECT_EQ(relationship.labelPositionsToIdentifiers, (RelationshipLabelIdentifiersByPosition{{RelationshipLabelPosition::body, "L"}}));
  EXPECT_EQ(diagram.loadRelationshipLabel("L").adjustmentState, RelationshipLabelAdjustmentState::adjusted);
  // E1 (0, 0)-(4, 4), E2 (5, 12)-(11, 16), the route up to x 7, L from half units (18, -4) to (22, -2).
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, -2, 11, 18));
  expectConsistent(diagram);
}

// The insertion above undone step by step: removing E1 takes X, L, a1 and a2 with it, and the
// insertion computed before the removal brings every one of them back.
TEST(ObjectsInsertionTests, RemovingAnInsertedEndAndUndoingItRestoresEverything) {
  Diagram diagram = emptyDiagram();
  insertObjects(diagram, {{elementSpecification("E1", GridRect(0, 0, 4, 4)), elementSpecification("E2", GridRect(5, 12, 6, 4))},
                          {relationshipSpecification("X", "E1", "E2", InsertionMode::append(),
                                                     AttachmentKind::fixed(ElementAnchor(GridRectEdge::right)))},
                          {labelSpecification("L", "X", SubGridPoint(20, -3))}});
  const Diagram inserted = diagram;
  ASSERT_EQ(diagram.boundingRect(), GridRect(0, -2, 11, 18));
  const ObjectsRemovalSpecification removal{{"E1"}, {}, {}};
  const ObjectsInsertionSpecification undo = computeObjectsInsertionSpecification(diagram, removal);

  EXPECT_EQ(removeObjects(diagram, removal), (ObjectsRemovalEffect{{"E1"}, {"X"}, {"L"}}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"E2"}));
  EXPECT_TRUE(diagram.allAttachments().empty());
  EXPECT_TRUE(diagram.loadElement("E2").attachmentIdentifiers.empty());
  EXPECT_EQ(diagram.boundingRect(), GridRect(5, 12, 6, 4));
  expectConsistent(diagram);

  EXPECT_EQ(insertObjects(diagram, undo), (ObjectsInsertionEffect{{"E1"}, {"X"}, {"L"}}));
  expectSameDiagram(diagram, inserted);
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, -2, 11, 18));
  expectConsistent(diagram);
}

TEST(ObjectsInsertionTests, EmptySpecificationChangesNothing) {
  Diagram diagram = chainDiagram();
  const Diagram before = diagram;

  EXPECT_EQ(insertObjects(diagram, {}), ObjectsInsertionEffect{});

  EXPECT_TRUE(diagram.data.elements.sharesStorageWith(before.data.elements));
  EXPECT_TRUE(diagram.data.attachments.sharesStorageWith(before.data.attachments));
  expectSameDiagram(diagram, before);
}

TEST(ObjectsInsertionTests, PositionsCountTheObjectsPresentWhenEachGoesIn) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, InsertionMode>> insertions;
    std::vector<ElementId> order;
  };
  const std::vector<Case> cases = {
      {"first", {{"n", InsertionMode::insertAt(0)}}, {"n", "A", "B", "C", "D", "E"}},
      {"at the count is last", {{"n", InsertionMode::insertAt(5)}}, {"A", "B", "C", "D", "E", "n"}},
      {"append", {{"n", InsertionMode::append()}}, {"A", "B", "C", "D", "E", "n"}},
      {"ascending positions", {{"m", InsertionMode::insertAt(1)}, {"n", InsertionMode::insertAt(3)}},
       {"A", "m", "B", "n", "C", "D", "E"}},
      {"the same position twice", {{"m", InsertionMode::insertAt(2)}, {"n", InsertionMode::insertAt(2)}},
       {"A", "B", "n", "m", "C", "D", "E"}},
      {"position reached only after the first", {{"m", InsertionMode::append()}, {"n", InsertionMode::insertAt(6)}},
       {"A", "B", "C", "D", "E", "m", "n"}},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = fiveElements();
    ObjectsInsertionSpecification specification;
    for (const auto& [name, mode] : testCase.insertions)
      specification.elementSpecifications.push_back(elementSpecification(ElementId(name), GridRect(0, 20, 4, 4), mode));
    insertObjects(diagram, specification);
    EXPECT_EQ(asVector(diagram.allElementIdentifiers()), testCase.order);
  }
}

TEST(ObjectsInsertionTests, ReinsertingRemovedElementsAtTheirFormerPositionsRestoresTheOrder) {
  Diagram diagram = fiveElements();
  const Diagram before = diagram;
  const Element b = diagram.loadElement("B");
  const Element d = diagram.loadElement("D");
  removeObjects(diagram, {{"B", "D"}, {}, {}});

  insertObjects(diagram, {{ElementInsertionSpecification(b, InsertionMode::insertAt(1)),
                           ElementInsertionSpecification(d, InsertionMode::insertAt(3))},
                          {},
                          {}});

  expectSameDiagram(diagram, before);
}

TEST(ObjectsInsertionTests, RelationshipsMayUseElementsOfTheSameCallAndOneElementTwice) {
  Diagram diagram = chainDiagram();
  insertObjects(diagram, {{elementSpecification("n", GridRect(40, 0, 4, 4))},
                          {relationshipSpecification("loop", "n", "n"), relationshipSpecification("x", "a", "n")},
                          {}});

  EXPECT_EQ(diagram.loadElement("n").attachmentIdentifiers, (AttachmentIdSet{"loop.source", "loop.target", "x.target"}));
  EXPECT_EQ(diagram.loadElement("a").attachmentIdentifiers, (AttachmentIdSet{"r.source", "x.source"}));
  expectConsistent(diagram);
}

TEST(ObjectsInsertionTests, LabelsMayUseRelationshipsOfTheSameCallOrStoredOnes) {
  Diagram diagram = chainDiagram();
  ObjectsInsertionEffect effect = insertObjects(
      diagram, {{}, {relationshipSpecification("x", "c", "d")}, {labelSpecification("lx", "x"), labelSpecification("ls", "s")}});

  EXPECT_EQ(effect, (ObjectsInsertionEffect{{}, {"x"}, {"lx", "ls"}}));
  EXPECT_EQ(diagram.loadRelationship("s").identifierOfLabel(RelationshipLabelPosition::body), LabelId("ls"));
  EXPECT_EQ(diagram.loadRelationship("x").identifierOfLabel(RelationshipLabelPosition::body), LabelId("lx"));
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"l", "lx", "ls"}));
  expectConsistent(diagram);
}

TEST(ObjectsInsertionTests, RefusedSpecificationLeavesTheDiagramAsItWas) {
  struct Case {
    const char* name;
    ObjectsInsertionSpecification specification;
    DiagramError error;
  };
  const ElementInsertionSpecification newElement = elementSpecification("n", GridRect(40, 0, 4, 4));
  ElementInsertionSpecification untypedElement = newElement;
  untypedElement.typeIdentifier = toolwerk::IdentifierOf<ElementType>("no such type");
  RelationshipInsertionSpecification untypedRelationship = relationshipSpecification("x", "a", "b");
  untypedRelationship.typeIdentifier = toolwerk::IdentifierOf<RelationshipType>("no such type");
  RelationshipInsertionSpecification sharedEnds = relationshipSpecification("x", "a", "b");
  sharedEnds.targetAttachmentSpecification.identifier = AttachmentId("x.source");
  RelationshipInsertionSpecification takenAttachment = relationshipSpecification("x", "a", "b");
  takenAttachment.sourceAttachmentSpecification.identifier = AttachmentId("r.source");
  RelationshipLabelInsertionSpecification secondIdentifier = labelSpecification("ly", "x");

  const std::vector<Case> cases = {
      {"stored element, later lists valid",
       {{newElement, elementSpecification("a", GridRect(0, 0, 4, 4))}, {relationshipSpecification("x", "a", "n")}, {}},
       DiagramError::elementAlreadyExists("a")},
      {"element given twice", {{newElement, newElement}, {}, {}}, DiagramError::elementAlreadyExists("n")},
      {"element type before relationship type", {{untypedElement}, {untypedRelationship}, {}},
       DiagramError::elementTypeMissing("no such type")},
      {"relationship type", {{newElement}, {untypedRelationship}, {}},
       DiagramError::relationshipTypeMissing("no such type")},
      {"stored relationship", {{}, {relationshipSpecification("r", "a", "b")}, {}}, DiagramError::relationshipAlreadyExists("r")},
      {"relationship given twice", {{}, {relationshipSpecification("x", "a", "b"), relationshipSpecification("x", "b", "c")}, {}},
       DiagramError::relationshipAlreadyExists("x")},
      {"stored label", {{}, {}, {labelSpecification("l", "s")}}, DiagramError::relationshipLabelAlreadyExists("l")},
      {"label given twice",
       {{}, {relationshipSpecification("x", "a", "b"), relationshipSpecification("y", "a", "b")},
        {labelSpecification("lx", "x"), labelSpecification("lx", "y")}},
       DiagramError::relationshipLabelAlreadyExists("lx")},
      {"element position past the count", {{newElement, elementSpecification("m", GridRect(0, 0, 4, 4), InsertionMode::insertAt(6))}, {}, {}},
       DiagramError::elementInsertionAtInvalidIndex(6)},
      {"negative element position", {{elementSpecification("m", GridRect(0, 0, 4, 4), InsertionMode::insertAt(-1))}, {}, {}},
       DiagramError::elementInsertionAtInvalidIndex(-1)},
      {"attachment in use", {{}, {takenAttachment}, {}}, DiagramError::attachmentAlreadyExists("r.source")},
      {"one attachment for both ends", {{}, {sharedEnds}, {}}, DiagramError::attachmentAlreadyExists("x.source")},
      {"attachment given by two relationships",
       {{}, {relationshipSpecification("x", "a", "b"), [] {
               RelationshipInsertionSpecification second = relationshipSpecification("y", "a", "b");
               second.targetAttachmentSpecification.identifier = AttachmentId("x.target");
               return second;
             }()}, {}},
       DiagramError::attachmentAlreadyExists("x.target")},
      {"end on no element", {{newElement}, {relationshipSpecification("x", "n", "nowhere")}, {}},
       DiagramError::elementMissing("nowhere")},
      {"relationship position past the count",
       {{}, {relationshipSpecification("x", "a", "b", InsertionMode::insertAt(3))}, {}},
       DiagramError::relationshipInsertionAtInvalidIndex(3)},
      {"label on no relationship", {{}, {}, {labelSpecification("lx", "nowhere")}}, DiagramError::relationshipMissing("nowhere")},
      {"slot of a stored relationship taken", {{}, {}, {labelSpecification("lx", "r")}},
       DiagramError::relationshipLabelAlreadyPresentAtPosition("r", RelationshipLabelPosition::body)},
      {"slot taken earlier in the call", {{}, {relationshipSpecification("x", "a", "b")}, {labelSpecification("lx", "x"), secondIdentifier}},
       DiagramError::relationshipLabelAlreadyPresentAtPosition("x", RelationshipLabelPosition::body)},
      {"label position past the count",
       {{}, {}, {labelSpecification("ls", "s", SubGridPoint(0, 0), InsertionMode::insertAt(2))}},
       DiagramError::relationshipLabelInsertionAtInvalidIndex(2)},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = chainDiagram();
    const Diagram before = diagram;
    expectThrows([&] { insertObjects(diagram, testCase.specification); }, testCase.error);
    expectSameDiagram(diagram, before);
  }
}

TEST(ObjectsInsertionTests, RemovalForAnInsertionTakesExactlyTheInsertedObjectsOut) {
  Diagram diagram = chainDiagram();
  const Diagram before = diagram;
  ObjectsInsertionSpecification insertion{{elementSpecification("n", GridRect(-20, -20, 4, 4), InsertionMode::insertAt(0))},
                                          {relationshipSpecification("x", "n", "b", InsertionMode::insertAt(1))},
                                          {labelSpecification("lx", "x", SubGridPoint(90, 90), InsertionMode::insertAt(0)),
                                           labelSpecification("ls", "s")}};
  const ObjectsRemovalSpecification removal = computeObjectsRemovalSpecification(insertion);
  EXPECT_EQ(removal, (ObjectsRemovalSpecification{{"n"}, {"x"}, {"lx", "ls"}}));

  insertObjects(diagram, insertion);
  EXPECT_EQ(diagram.boundingRect(), GridRect(-20, -20, 66, 66));
  removeObjects(diagram, removal);

  expectSameDiagram(diagram, before);
  expectConsistent(diagram);
}

TEST(ObjectsInsertionTests, OneObjectShorthandsInsertThroughTheSameOperation) {
  Diagram diagram = chainDiagram();
  EXPECT_EQ(diagram.insertElement(elementSpecification("n", GridRect(0, 40, 4, 4), InsertionMode::insertAt(1))),
            (ObjectsInsertionEffect{{"n"}, {}, {}}));
  EXPECT_EQ(diagram.insertRelationship(relationshipSpecification("x", "n", "d")), (ObjectsInsertionEffect{{}, {"x"}, {}}));
  EXPECT_EQ(diagram.insertRelationshipLabel(labelSpecification("lx", "x")), (ObjectsInsertionEffect{{}, {}, {"lx"}}));
  expectThrows([&] { diagram.insertElement(elementSpecification("n", GridRect(0, 40, 4, 4))); },
               DiagramError::elementAlreadyExists("n"));

  EXPECT_EQ(diagram.indexOfElement("n"), 1);
  EXPECT_EQ(diagram.loadRelationship("x").identifierOfLabel(RelationshipLabelPosition::body), LabelId("lx"));
  expectConsistent(diagram);
}

}  // namespace
}  // namespace plexa_model
