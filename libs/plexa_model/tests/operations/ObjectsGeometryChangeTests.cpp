#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "plexa_model/operations/ObjectsGeometryChange.h"

namespace plexa_model {
namespace {

using namespace operationstest;

ElementGeometry geometryAt(GridRect frame) { return ElementGeometry(frame, SubGridSize(2, 1)); }

TEST(ObjectsGeometryChangeTests, SnapshotHoldsTheStoredGeometriesOfTheGivenObjectsOnly) {
  Diagram diagram = chainDiagram();
  ObjectsGeometryChange change = makeGeometryChange(diagram, {"a", "c"}, {"s"}, {"l"});

  EXPECT_EQ(change.elementIdentifiers(), (ElementIdSet{"a", "c"}));
  EXPECT_EQ(change.relationshipIdentifiers(), (RelationshipIdSet{"s"}));
  EXPECT_EQ(change.relationshipLabelIdentifiers(), (LabelIdSet{"l"}));
  EXPECT_EQ(change.elementIdentifiersToGeometries().at("a"), diagram.loadElement("a").geometry);
  EXPECT_EQ(change.elementIdentifiersToGeometries().at("c"), diagram.loadElement("c").geometry);
  EXPECT_EQ(change.relationshipIdentifiersToGeometries().at("s").route(), diagram.loadRelationship("s").geometry.route());
  EXPECT_EQ(change.relationshipLabelIdentifiersToGeometries().at("l"), diagram.loadRelationshipLabel("l").geometry);
}

TEST(ObjectsGeometryChangeTests, SnapshotOfAMissingObjectThrowsItsKindsMissingError) {
  Diagram diagram = chainDiagram();
  expectThrows([&] { makeGeometryChange(diagram, {"a", "x"}, {}, {}); }, DiagramError::elementMissing("x"));
  expectThrows([&] { makeGeometryChange(diagram, {"a"}, {"r", "x"}, {}); }, DiagramError::relationshipMissing("x"));
  expectThrows([&] { makeGeometryChange(diagram, {}, {"r"}, {"x"}); }, DiagramError::relationshipLabelMissing("x"));
}

TEST(ObjectsGeometryChangeTests, ApplyingWritesOnlyTheGeometryAndKeepsEverythingElseInPlace) {
  Diagram diagram = chainDiagram();
  const Element before = diagram.loadElement("b");
  const Relationship relationshipBefore = diagram.loadRelationship("s");
  Route newRoute = routetest::routeThrough({GridPoint(12, 2), GridPoint(20, 2), GridPoint(20, 12)});
  RelationshipLabelGeometry newLabelGeometry(SubGridPoint(7, 9), GridSize(3, 2));

  applyGeometryChange(diagram, ObjectsGeometryChange({{"b", ElementGeometry(GridRect(12, 1, 6, 4), SubGridSize(3, 2))}},
                                                     {{"s", RelationshipGeometry(newRoute)}}, {{"l", newLabelGeometry}}));

  const Element& element = diagram.loadElement("b");
  EXPECT_EQ(element.geometry, ElementGeometry(GridRect(12, 1, 6, 4), SubGridSize(3, 2)));
  EXPECT_EQ(element.caption, before.caption);
  EXPECT_EQ(element.typeIdentifier, before.typeIdentifier);
  EXPECT_EQ(element.attachmentIdentifiers, before.attachmentIdentifiers);
  EXPECT_EQ(diagram.indexOfElement("b"), 1);
  const Relationship& relationship = diagram.loadRelationship("s");
  EXPECT_EQ(relationship.geometry.route(), newRoute);
  EXPECT_EQ(relationship.sourceAttachmentIdentifier, relationshipBefore.sourceAttachmentIdentifier);
  EXPECT_EQ(relationship.targetAttachmentIdentifier, relationshipBefore.targetAttachmentIdentifier);
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry, newLabelGeometry);
  EXPECT_EQ(diagram.loadRelationshipLabel("l").caption, RelationshipLabelCaption("label"));
  expectFrameUnionCurrent(diagram);
}

TEST(ObjectsGeometryChangeTests, FrameUnionFollowsTheChangedFrames) {
  // d at (30, 30)-(34, 34) gives the union's far edges; a at the origin its near edges.
  Diagram diagram = chainDiagram();
  ASSERT_EQ(diagram.boundingRect(), GridRect(0, 0, 34, 34));

  applyGeometryChange(diagram, ObjectsGeometryChange({{"d", geometryAt(GridRect(20, 5, 4, 4))}}, {}, {}));
  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 0, 24, 14));

  applyGeometryChange(diagram, ObjectsGeometryChange({}, {}, {{"l", RelationshipLabelGeometry(SubGridPoint(-7, 40), GridSize(2, 1))}}));
  // Half units -9 ... -5 and 39 ... 41: grid -5 ... -2 and 19 ... 21.
  EXPECT_EQ(diagram.boundingRect(), GridRect(-5, 0, 29, 21));
  expectFrameUnionCurrent(diagram);
}

TEST(ObjectsGeometryChangeTests, LabelFrameIsTheWholeUnitRectangleAroundItsHalfUnitBox) {
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(100, 100, 4, 4))
                        .element("b", GridRect(110, 100, 4, 4))
                        .relationship("r", "a", "b")
                        .label("l", "r", SubGridPoint(206, 204))
                        .build();
  diagram.removeObjectFrames(std::vector<ElementId>{"a", "b"}, std::vector<RelationshipId>{"r"}, std::vector<LabelId>{});

  applyGeometryChange(diagram, ObjectsGeometryChange({}, {}, {{"l", RelationshipLabelGeometry(SubGridPoint(3, 3), GridSize(2, 1))}}));

  EXPECT_EQ(diagram.boundingRect(), GridRect(0, 1, 3, 1));
}

TEST(ObjectsGeometryChangeTests, EmptyChangeWritesNothing) {
  Diagram diagram = chainDiagram();
  const Diagram before = diagram;

  applyGeometryChange(diagram, ObjectsGeometryChange::empty());

  EXPECT_TRUE(diagram.data.elements.sharesStorageWith(before.data.elements));
  EXPECT_TRUE(diagram.data.relationships.sharesStorageWith(before.data.relationships));
  EXPECT_TRUE(diagram.data.relationshipLabels.sharesStorageWith(before.data.relationshipLabels));
  expectSameDiagram(diagram, before);
}

TEST(ObjectsGeometryChangeTests, MissingObjectFailsBeforeAnyGeometryIsWritten) {
  struct Case {
    const char* name;
    ObjectsGeometryChange change;
    DiagramError error;
  };
  const Route route = routetest::routeThrough({GridPoint(0, 0), GridPoint(5, 0)});
  const RelationshipLabelGeometry labelGeometry(SubGridPoint(0, 0), GridSize(2, 1));
  const std::vector<Case> cases = {
      {"element", ObjectsGeometryChange({{"a", geometryAt(GridRect(50, 50, 4, 4))}, {"x", geometryAt(GridRect(0, 0, 4, 4))}},
                                        {}, {}),
       DiagramError::elementMissing("x")},
      {"relationship", ObjectsGeometryChange({{"a", geometryAt(GridRect(50, 50, 4, 4))}}, {{"x", RelationshipGeometry(route)}}, {}),
       DiagramError::relationshipMissing("x")},
      {"label", ObjectsGeometryChange({{"a", geometryAt(GridRect(50, 50, 4, 4))}}, {{"r", RelationshipGeometry(route)}},
                                      {{"x", labelGeometry}}),
       DiagramError::relationshipLabelMissing("x")},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    Diagram diagram = chainDiagram();
    const Diagram before = diagram;
    expectThrows([&] { applyGeometryChange(diagram, testCase.change); }, testCase.error);
    expectSameDiagram(diagram, before);
  }
}

TEST(ObjectsGeometryChangeTests, OverlayPrefersTheChangesEntryOverTheStoredGeometry) {
  Diagram diagram = chainDiagram();
  ObjectsGeometryChange change({{"a", geometryAt(GridRect(50, 50, 4, 4))}}, {}, {});

  EXPECT_EQ(change.elementGeometry(diagram, "a"), geometryAt(GridRect(50, 50, 4, 4)));
  EXPECT_EQ(change.elementGeometry(diagram, "b"), diagram.loadElement("b").geometry);
  EXPECT_EQ(change.relationshipGeometry(diagram, "r").route(), diagram.loadRelationship("r").geometry.route());
  EXPECT_EQ(change.relationshipLabelGeometry(diagram, "l"), diagram.loadRelationshipLabel("l").geometry);
  expectThrows([&] { change.elementGeometry(diagram, "x"); }, DiagramError::elementMissing("x"));
}

// Copies share the maps instead of copying every geometry; a moved-from change is still the
// same value, and an assigned one takes the other's maps.
TEST(ObjectsGeometryChangeTests, CopiesShareTheMapsAndMovedFromChangesKeepTheirValue) {
  Diagram diagram = chainDiagram();
  const ObjectsGeometryChange original = makeGeometryChange(diagram, {"a", "c"}, {"s"}, {"l"});

  const ObjectsGeometryChange copy = original;
  EXPECT_EQ(&copy.elementIdentifiersToGeometries(), &original.elementIdentifiersToGeometries());
  EXPECT_EQ(&copy.relationshipIdentifiersToGeometries(), &original.relationshipIdentifiersToGeometries());
  EXPECT_EQ(&copy.relationshipLabelIdentifiersToGeometries(), &original.relationshipLabelIdentifiersToGeometries());

  ObjectsGeometryChange source = original;
  const ObjectsGeometryChange moved = std::move(source);
  EXPECT_EQ(moved.elementIdentifiers(), (ElementIdSet{"a", "c"}));
  EXPECT_EQ(source.elementIdentifiers(), (ElementIdSet{"a", "c"}));  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(source.relationshipLabelIdentifiers(), (LabelIdSet{"l"}));  // NOLINT(bugprone-use-after-move)

  ObjectsGeometryChange assigned({{"b", geometryAt(GridRect(50, 50, 4, 4))}}, {}, {});
  assigned = original;
  EXPECT_EQ(assigned.elementIdentifiers(), (ElementIdSet{"a", "c"}));
  EXPECT_TRUE(assigned.relationshipIdentifiersToGeometries().contains(Diagram::RelationshipIdentifier("s")));
  assigned = ObjectsGeometryChange({}, {}, {});
  EXPECT_TRUE(assigned.elementIdentifiers().empty());
  EXPECT_EQ(original.elementIdentifiers(), (ElementIdSet{"a", "c"}));
}

}  // namespace
}  // namespace plexa_model
