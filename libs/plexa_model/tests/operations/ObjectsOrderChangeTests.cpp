#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_model {
namespace {

using namespace operationstest;

// Elements a, b, c, d, e; relationships p: a -> b, q: c -> a, t: d -> e, each with a label.
Diagram fanDiagram() {
  return DiagramBuilder()
      .element("a", GridRect(0, 0, 4, 4))
      .element("b", GridRect(10, 0, 4, 4))
      .element("c", GridRect(0, 10, 4, 4))
      .element("d", GridRect(10, 10, 4, 4))
      .element("e", GridRect(20, 10, 4, 4))
      .relationship("p", "a", "b")
      .relationship("q", "c", "a")
      .relationship("t", "d", "e")
      .label("lp", "p", SubGridPoint(14, 4))
      .label("lq", "q", SubGridPoint(4, 14))
      .label("lt", "t", SubGridPoint(34, 24))
      .build();
}

TEST(ObjectsOrderChangeTests, SnapshotHoldsCurrentPositions) {
  Diagram diagram = fanDiagram();
  EXPECT_EQ(makeOrderChange(diagram, {"b", "e"}, {"t"}, {"lq"}),
            ObjectsOrderChange({{"b", 1}, {"e", 4}}, {{"t", 2}}, {{"lq", 1}}));
  expectThrows([&] { makeOrderChange(diagram, {"x"}, {}, {}); }, DiagramError::elementMissing("x"));
  expectThrows([&] { makeOrderChange(diagram, {}, {"x"}, {}); }, DiagramError::relationshipMissing("x"));
  expectThrows([&] { makeOrderChange(diagram, {}, {}, {"x"}); }, DiagramError::relationshipLabelMissing("x"));
}

TEST(ObjectsOrderChangeTests, BringToFrontKeepsTheRelativeOrderOfTheBroughtElements) {
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(0, 0, 4, 4))
                        .element("c", GridRect(0, 0, 4, 4))
                        .element("d", GridRect(0, 0, 4, 4))
                        .build();
  ObjectsOrderChange change = makeBringToFrontOrderChange(diagram, {"d", "b"}, {}, {});
  EXPECT_EQ(change, ObjectsOrderChange({{"b", 2}, {"d", 3}}, {}, {}));

  applyOrderChange(diagram, change);

  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"a", "c", "b", "d"}));
}

TEST(ObjectsOrderChangeTests, BringToFrontTakesAttachedRelationshipsAndTheirLabels) {
  Diagram diagram = fanDiagram();
  applyOrderChange(diagram, makeBringToFrontOrderChange(diagram, {"a"}, {}, {}));

  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"b", "c", "d", "e", "a"}));
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()), (std::vector<RelationshipId>{"t", "p", "q"}));
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"lt", "lp", "lq"}));
}

TEST(ObjectsOrderChangeTests, BringToFrontOfOneLabelMovesOnlyThatLabel) {
  Diagram diagram = fanDiagram();
  ObjectsOrderChange change = makeBringToFrontOrderChange(diagram, {}, {}, {"lp", "gone"});
  EXPECT_EQ(change, ObjectsOrderChange({}, {}, {{"lp", 2}}));

  applyOrderChange(diagram, change);

  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()), (std::vector<RelationshipId>{"p", "q", "t"}));
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"lq", "lt", "lp"}));
}

TEST(ObjectsOrderChangeTests, BringingTheFrontMostLoneElementToFrontChangesNothing) {
  Diagram diagram = DiagramBuilder().element("a", GridRect(0, 0, 4, 4)).element("b", GridRect(9, 0, 4, 4)).build();
  const Diagram before = diagram;
  ObjectsOrderChange change = makeBringToFrontOrderChange(diagram, {"b"}, {}, {});
  EXPECT_EQ(change, ObjectsOrderChange({{"b", 1}}, {}, {}));

  applyOrderChange(diagram, change);

  expectSameDiagram(diagram, before);
}

TEST(ObjectsOrderChangeTests, BringToFrontReportsWhatItCannotLoad) {
  Diagram diagram = fanDiagram();
  expectThrows([&] { makeBringToFrontOrderChange(diagram, {"x"}, {}, {}); }, DiagramError::elementMissing("x"));
  expectThrows([&] { makeBringToFrontOrderChange(diagram, {}, {"x"}, {}); }, DiagramError::relationshipMissing("x"));
  diagram.data.attachments.mutate().erase(AttachmentId("t.source"));
  expectThrows([&] { makeBringToFrontOrderChange(diagram, {"d"}, {}, {}); }, DiagramError::attachmentMissing("t.source"));
}

TEST(ObjectsOrderChangeTests, SnapshotUndoesABringToFront) {
  Diagram diagram = fanDiagram();
  const Diagram before = diagram;
  const ElementIdSet elements{"c", "a"};
  const RelationshipIdSet relationships{"p", "q"};
  const LabelIdSet labels{"lp", "lq"};
  ObjectsOrderChange snapshot = makeOrderChange(diagram, elements, relationships, labels);

  applyOrderChange(diagram, makeBringToFrontOrderChange(diagram, elements, {}, {}));
  ASSERT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"b", "d", "e", "a", "c"}));
  applyOrderChange(diagram, snapshot);

  expectSameDiagram(diagram, before);
}

TEST(ObjectsOrderChangeTests, TargetsAreTakenInAscendingOrderAmongTheObjectsThenPresent) {
  // Out of a, b, c, d, e: d to 0 and a to 3 leaves b, c, e; d goes first, then a at 3.
  Diagram diagram = fanDiagram();
  applyOrderChange(diagram, ObjectsOrderChange({{"a", 3}, {"d", 0}}, {}, {}));
  EXPECT_EQ(asVector(diagram.allElementIdentifiers()), (std::vector<ElementId>{"d", "b", "c", "a", "e"}));
}

TEST(ObjectsOrderChangeTests, InvalidChangeFailsWithoutMovingAnything) {
  struct Case {
    const char* name;
    ObjectsOrderChange change;
  };
  const std::vector<Case> cases = {
      {"element target beyond the count", ObjectsOrderChange({{"a", 5}}, {}, {})},
      {"negative target", ObjectsOrderChange({{"a", -1}}, {}, {})},
      {"target beyond the count once earlier ones are back", ObjectsOrderChange({{"a", 2}, {"b", 3}, {"c", 5}}, {}, {})},
      {"missing element", ObjectsOrderChange({{"a", 1}, {"x", 0}}, {}, {})},
      {"missing relationship after a valid element move", ObjectsOrderChange({{"a", 4}}, {{"x", 0}}, {})},
      {"label target beyond the count after valid moves", ObjectsOrderChange({{"a", 4}}, {{"p", 2}}, {{"lp", 3}})},
      {"relationship identifier given as a label", ObjectsOrderChange({}, {}, {{"p", 0}})},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = fanDiagram();
    const Diagram before = diagram;
    expectThrows([&] { applyOrderChange(diagram, testCase.change); }, DiagramError::orderChangeFailure());
    expectSameDiagram(diagram, before);
  }
}

}  // namespace
}  // namespace plexa_model
