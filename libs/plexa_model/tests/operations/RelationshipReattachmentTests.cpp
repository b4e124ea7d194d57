#include "plexa_model/operations/RelationshipReattachment.h"

#include <gtest/gtest.h>

#include "operations/RelationshipOperationsTestSupport.h"
#include "plexa_model/operations/RelationshipEndLockOperation.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;

RelationshipInteractiveAnchorTarget anchorTarget(const ElementId& element, std::optional<GridRectEdge> edge) {
  return {{element, edge ? ElementInteractiveAnchor::edge(ElementAnchor(*edge)) : ElementInteractiveAnchor::center()}};
}

class RelationshipReattachmentTest : public testing::Test {
 protected:
  Diagram diagram = relationshipsDiagram();

  OperationSpecificationPair<RelationshipReattachmentForwardSpecification, RelationshipReattachmentBackwardSpecification>
  edit(RelationshipReattachmentForwardSpecification forward) {
    return {forward, computeBackwardRelationshipReattachmentSpecification(diagram, forward)};
  }
};

TEST_F(RelationshipReattachmentTest, EndKeepsItsAttachmentIdentifierWhileUndoAndRedoMoveItBetweenElements) {
  const Diagram before = diagram;
  auto pair = edit({"r", RelationshipEnd::target, anchorTarget("c", GridRectEdge::left)});

  RelationshipReattachmentEffect effect = reattachRelationship(diagram, pair.forward());
  EXPECT_EQ(effect, (RelationshipReattachmentEffect{"r", "r.target", {"l"}}));
  const Attachment& moved = diagram.loadAttachment("r.target");
  EXPECT_EQ(moved.elementIdentifier, ElementId("c"));
  EXPECT_EQ(moved.kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::left)));
  EXPECT_EQ(diagram.loadRelationship("r").targetAttachmentIdentifier, AttachmentId("r.target"));
  EXPECT_FALSE(diagram.loadElement("b").attachmentIdentifiers.contains("r.target"));
  EXPECT_TRUE(diagram.loadElement("c").attachmentIdentifiers.contains("r.target"));
  // The route now ends at c's left anchor, and r is drawn in front.
  EXPECT_EQ(diagram.loadRelationship("r").geometry.route().targetEndPoint().gridPoint, GridPoint(20, 12));
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()).back(), RelationshipId("r"));
  expectFrameUnionCurrent(diagram);

  reattachRelationship(diagram, pair.backward());
  expectSameDiagram(diagram, before);

  reattachRelationship(diagram, pair.forward());
  EXPECT_EQ(diagram.loadAttachment("r.target").elementIdentifier, ElementId("c"));
  EXPECT_TRUE(diagram.loadElement("c").attachmentIdentifiers.contains("r.target"));
  EXPECT_FALSE(diagram.loadElement("b").attachmentIdentifiers.contains("r.target"));
}

TEST_F(RelationshipReattachmentTest, AnotherEdgeOfTheSameElementChangesTheKindOnly) {
  auto pair = edit({"r", RelationshipEnd::source, anchorTarget("a", GridRectEdge::bottom)});
  const Diagram::AttachmentIdentifierSet aAttachments = diagram.loadElement("a").attachmentIdentifiers;
  reattachRelationship(diagram, pair.forward());
  EXPECT_EQ(diagram.loadAttachment("r.source").kind, AttachmentKind::fixed(ElementAnchor(GridRectEdge::bottom)));
  EXPECT_EQ(diagram.loadElement("a").attachmentIdentifiers, aAttachments);
  EXPECT_EQ(diagram.loadRelationship("r").geometry.route().sourceEndPoint().gridPoint, GridPoint(2, 4));
}

TEST_F(RelationshipReattachmentTest, WhetherADropChangesTheAttachment) {
  struct Case {
    RelationshipId relationship;
    RelationshipEnd end;
    RelationshipInteractiveAnchorTarget target;
    bool changes;
  };
  // r's source is fixed at a's right edge, its target dynamic on b.
  const std::vector<Case> cases{
      {"r", RelationshipEnd::source, anchorTarget("a", GridRectEdge::right), false},
      {"r", RelationshipEnd::source, anchorTarget("a", GridRectEdge::top), true},
      {"r", RelationshipEnd::source, anchorTarget("a", std::nullopt), true},
      {"r", RelationshipEnd::source, anchorTarget("b", GridRectEdge::right), true},
      {"r", RelationshipEnd::target, anchorTarget("b", std::nullopt), false},
      {"r", RelationshipEnd::target, anchorTarget("b", GridRectEdge::left), true},
      {"r", RelationshipEnd::target, anchorTarget("c", std::nullopt), true},
  };
  for (const Case& testCase : cases) {
    SCOPED_TRACE(testCase.target.debugDescription());
    EXPECT_EQ(hasRelationshipReattachmentEffect(diagram, {testCase.relationship, testCase.end, testCase.target}),
              testCase.changes);
  }
}

TEST_F(RelationshipReattachmentTest, RoutesRunIntoInnerAnchorsUnlessBothEndsWouldSitDynamicallyOnOneElement) {
  // s: b to c, both dynamic. r: a (fixed right) to b (dynamic).
  using T = RelationshipInteractiveTarget;
  EXPECT_TRUE(shouldExtendRouteToInnerAnchors(diagram, "s", RelationshipEnd::target, T::mousePoint({5, 5})));
  EXPECT_FALSE(shouldExtendRouteToInnerAnchors(diagram, "s", RelationshipEnd::target, T::anchor(anchorTarget("b", std::nullopt))));
  EXPECT_TRUE(shouldExtendRouteToInnerAnchors(diagram, "s", RelationshipEnd::target,
                                              T::anchor(anchorTarget("b", GridRectEdge::top))));
  EXPECT_TRUE(shouldExtendRouteToInnerAnchors(diagram, "r", RelationshipEnd::target, T::anchor(anchorTarget("a", std::nullopt))));
  expectThrows([&] { shouldExtendRouteToInnerAnchors(diagram, "none", RelationshipEnd::target, T::mousePoint({0, 0})); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipReattachmentTest, DragOverEmptyCanvasHangsTheEndAtTheMouse) {
  const Diagram before = diagram;
  RelationshipReattachmentInteractionUpdateEffect update = updateRelationshipReattachmentInteraction(
      diagram, "r", RelationshipEnd::target, RelationshipInteractiveTarget::mousePoint({16, 8}));
  EXPECT_EQ(update.handleTarget.as<RelationshipHandlePointTarget>().as<GridPoint>(), GridPoint(16, 8));
  EXPECT_FALSE(update.highlight);
  ASSERT_EQ(update.endsToAttachmentDescriptors.size(), 1u);
  EXPECT_EQ(update.endsToAttachmentDescriptors.at(RelationshipEnd::target).caseName(), "detached");
  const Route& route = update.geometryChange.relationshipIdentifiersToGeometries().at("r").route();
  EXPECT_EQ(route.targetEndPoint().gridPoint, GridPoint(16, 8));
  EXPECT_EQ(route.sourceEndPoint().gridPoint, GridPoint(4, 2));
  EXPECT_TRUE(update.geometryChange.relationshipLabelIdentifiersToGeometries().contains("l"));
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipReattachmentTest, DragOverAnAnchorAttachesThereAndTheOtherDynamicEndIsDrawnToItsCentre) {
  // s runs b -> c, both dynamic; its target dragged onto a's top edge.
  RelationshipReattachmentInteractionUpdateEffect update = updateRelationshipReattachmentInteraction(
      diagram, "s", RelationshipEnd::target,
      RelationshipInteractiveTarget::anchor(anchorTarget("a", GridRectEdge::top)));
  EXPECT_EQ(update.handleTarget.as<RelationshipHandlePointTarget>().as<RelationshipEndAnchorAttachmentDescriptor>().anchor,
            ElementAnchor(GridRectEdge::top));
  EXPECT_EQ(update.endsToAttachmentDescriptors.at(RelationshipEnd::target).caseName(), "attached");
  EXPECT_EQ(update.endsToAttachmentDescriptors.at(RelationshipEnd::source).caseName(), "extendedToCenter");

  // Over the centre of b, where the source is dynamic: no extension, and the end's descriptor names
  // the edge the route meets.
  RelationshipReattachmentInteractionUpdateEffect onSource = updateRelationshipReattachmentInteraction(
      diagram, "s", RelationshipEnd::target, RelationshipInteractiveTarget::anchor(anchorTarget("b", std::nullopt)));
  ASSERT_EQ(onSource.endsToAttachmentDescriptors.size(), 1u);
  const auto& attached = onSource.endsToAttachmentDescriptors.at(RelationshipEnd::target)
                             .as<RelationshipEndInteractiveAnchorAttachmentDescriptor>();
  EXPECT_TRUE(attached.interactiveAnchor.isEdge());
  const Route& route = onSource.geometryChange.relationshipIdentifiersToGeometries().at("s").route();
  EXPECT_TRUE(liesOnBorder(route.targetEndPoint().gridPoint, GridRect(10, 0, 4, 4)));

  expectThrows([&] {
    updateRelationshipReattachmentInteraction(diagram, "s", RelationshipEnd::target,
                                              RelationshipInteractiveTarget::anchor(anchorTarget("none", std::nullopt)));
  }, DiagramError::elementMissing("none"));
}

TEST_F(RelationshipReattachmentTest, BeginShowsTheEndAtItsAttachmentAndBringsTheRelationshipToTheFront) {
  const Diagram before = diagram;
  RelationshipReattachmentInteractionBeginEffect begin = beginRelationshipReattachmentInteraction(diagram, "r", RelationshipEnd::source);
  EXPECT_EQ(begin.relationshipLabelIdentifiers, LabelIdSet{"l"});
  EXPECT_EQ(begin.initialHandleTarget.as<RelationshipHandlePointTarget>().as<RelationshipEndAnchorAttachmentDescriptor>().anchor,
            ElementAnchor(GridRectEdge::right));
  EXPECT_EQ(begin.orderChange, ObjectsOrderChange({}, {{"r", 2}}, {{"l", 1}}));
  EXPECT_EQ(begin.geometryChange.relationshipIdentifiersToGeometries().at("r").route().sourceEndPoint().gridPoint,
            GridPoint(4, 2));
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipReattachmentTest, RefusedEditsLeaveTheDiagramAsItWas) {
  const Diagram before = diagram;
  auto pair = edit({"r", RelationshipEnd::target, anchorTarget("c", std::nullopt)});
  Diagram withoutC = diagram;
  withoutC.data.elements.mutate().erase("c");
  expectThrows([&] { reattachRelationship(withoutC, pair.forward()); }, DiagramError::elementMissing("c"));

  // An undo whose snapshot names a label that is gone writes nothing, attachment included.
  reattachRelationship(diagram, pair.forward());
  const Diagram after = diagram;
  RelationshipReattachmentBackwardSpecification broken = pair.backwardSpecification();
  ObjectsGeometryChange::RelationshipLabelGeometries labels = broken.geometryChange.relationshipLabelIdentifiersToGeometries();
  labels.emplace("gone", RelationshipLabelGeometry(SubGridPoint(0, 0), GridSize(2, 1)));
  broken.geometryChange = ObjectsGeometryChange(broken.geometryChange.elementIdentifiersToGeometries(),
                                                broken.geometryChange.relationshipIdentifiersToGeometries(), labels);
  expectThrows([&] { reattachRelationship(diagram, RelationshipReattachmentSpecification::backward(broken)); },
               DiagramError::relationshipLabelMissing("gone"));
  expectSameDiagram(diagram, after);
  expectThrows([&] { computeBackwardRelationshipReattachmentSpecification(diagram, {"none", RelationshipEnd::source, anchorTarget("a", std::nullopt)}); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipReattachmentTest, AttachmentIdentifierSetsOfElements) {
  insertAttachmentIdentifier(diagram, "r.target", "b");
  EXPECT_EQ(diagram.loadElement("b").attachmentIdentifiers, (AttachmentIdSet{"r.target", "s.source"}));
  removeAttachmentIdentifier(diagram, "other", "b");
  EXPECT_EQ(diagram.loadElement("b").attachmentIdentifiers, (AttachmentIdSet{"r.target", "s.source"}));
  removeAttachmentIdentifier(diagram, "r.target", "b");
  EXPECT_EQ(diagram.loadElement("b").attachmentIdentifiers, (AttachmentIdSet{"s.source"}));
  expectThrows([&] { insertAttachmentIdentifier(diagram, "r.target", "none"); }, DiagramError::elementMissing("none"));
}

TEST(RelationshipEndLockOperation, TogglesAndUndoesByAttachmentKind) {
  for (GridRectEdge edge : {GridRectEdge::left, GridRectEdge::top}) {
    EXPECT_EQ(relationshipEndLockOperationForTransitionFrom(AttachmentKind::fixed(ElementAnchor(edge))),
              RelationshipEndLockOperation::unlock);
    EXPECT_EQ(relationshipEndLockOperationForTransitionTo(AttachmentKind::fixed(ElementAnchor(edge))),
              RelationshipEndLockOperation::lock);
  }
  EXPECT_EQ(relationshipEndLockOperationForTransitionFrom(AttachmentKind::dynamic()), RelationshipEndLockOperation::lock);
  EXPECT_EQ(relationshipEndLockOperationForTransitionTo(AttachmentKind::dynamic()), RelationshipEndLockOperation::unlock);
}

}  // namespace
}  // namespace plexa_model
