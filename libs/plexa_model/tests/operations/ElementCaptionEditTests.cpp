#include "plexa_model/operations/ElementCaptionEdit.h"

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::asVector;
using operationstest::expectSameDiagram;

// Editing a, which r and u are attached to (labels l and n).
class ElementCaptionEditTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  LineProber prober;

  ElementCaptionEditEffect editForward(const std::string& caption) {
    return editElementCaption(diagram, ElementCaptionEditOperationSpecification::forward({"a", ElementCaption(caption)}),
                              prober);
  }
};

TEST_F(ElementCaptionEditTest, BeginShowsTheStartingCaptionsGeometryInFront) {
  const Diagram before = diagram;
  const ElementCaptionEditInteractionBeginEffect begin =
      beginElementCaptionEditInteraction(diagram, "a", ElementCaption(captionOfLines(1)), prober);
  expectSameDiagram(diagram, before);
  // Still the smallest geometry for the caption.
  EXPECT_EQ(begin.geometryChange.elementIdentifiersToGeometries().at(ElementId("a")), diagram.loadElement("a").geometry);
  EXPECT_EQ(begin.geometryChange.relationshipIdentifiers(), (RelationshipIdSet{"r", "u"}));
  EXPECT_EQ(begin.geometryChange.relationshipLabelIdentifiers(), (LabelIdSet{"l", "n"}));
  EXPECT_EQ(begin.orderChange, makeBringToFrontOrderChange(diagram, {"a"}, {}, {}));
  EXPECT_EQ(begin.orderChange.elementIdentifiersToIndices(), (ObjectsOrderChange::ElementIndices{{"a", 3}}));
}

TEST_F(ElementCaptionEditTest, UpdateGrowsTheElementDownwardsAndShrinksItBack) {
  const ObjectsGeometryChange grown =
      updateElementCaptionEditInteraction(diagram, "a", ElementCaption(captionOfLines(6)), prober).geometryChange;
  const ElementGeometry& tall = grown.elementIdentifiersToGeometries().at(ElementId("a"));
  EXPECT_EQ(tall.frame.origin, GridPoint(0, 0));
  EXPECT_EQ(tall.frame.size.width.value, 8);
  EXPECT_GT(tall.frame.size.height.value, 4);
  // r leaves a's right anchor, which moved down with the taller frame.
  const Route& r = grown.relationshipIdentifiersToGeometries().at(RelationshipId("r")).route();
  EXPECT_EQ(r.sourceEndPoint().gridPoint, GridPoint(8, tall.frame.size.height.value / 2));

  setElementGeometry(diagram, "a", tall);
  const ObjectsGeometryChange shrunk =
      updateElementCaptionEditInteraction(diagram, "a", ElementCaption("x"), prober).geometryChange;
  EXPECT_EQ(shrunk.elementIdentifiersToGeometries().at(ElementId("a")), elementGeometry(0, 0, 8, 4, 2, 3));
}

TEST_F(ElementCaptionEditTest, ForwardWritesCaptionGeometryAndOrderAndNamesWhatItWrote) {
  const ElementCaptionEditEffect effect = editForward(captionOfLines(6));
  EXPECT_EQ(diagram.loadElement("a").caption, ElementCaption(captionOfLines(6)));
  EXPECT_GT(diagram.loadElement("a").geometry.frame.size.height.value, 4);
  EXPECT_EQ(diagram.indexOfElement("a"), 3);
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()), (std::vector<RelationshipId>{"s", "v", "r", "u"}));
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"m", "l", "n"}));
  EXPECT_EQ(effect.elementIdentifiers, (ElementIdSet{"a"}));
  EXPECT_EQ(effect.relationshipIdentifiers, (RelationshipIdSet{"r", "u"}));
  EXPECT_EQ(effect.relationshipLabelIdentifiers, (LabelIdSet{"l", "n"}));
  operationstest::expectFrameUnionCurrent(diagram);
}

TEST_F(ElementCaptionEditTest, AnUnchangedTextStillNamesEverythingAttachedAndBringsItToTheFront) {
  const ElementCaptionEditEffect effect = editForward(captionOfLines(1));
  EXPECT_EQ(effect.relationshipIdentifiers, (RelationshipIdSet{"r", "u"}));
  EXPECT_EQ(effect.relationshipLabelIdentifiers, (LabelIdSet{"l", "n"}));
  EXPECT_EQ(diagram.indexOfElement("a"), 3);
}

TEST_F(ElementCaptionEditTest, AnElementWithoutRelationshipsNamesOnlyItself) {
  Diagram lone = DiagramBuilder().element("e", GridRect(0, 0, 8, 4), "E").build();
  const ElementCaptionEditEffect effect =
      editElementCaption(lone, ElementCaptionEditOperationSpecification::forward({"e", ElementCaption("EE")}), prober);
  EXPECT_EQ(effect.elementIdentifiers, (ElementIdSet{"e"}));
  EXPECT_TRUE(effect.relationshipIdentifiers.empty());
  EXPECT_TRUE(effect.relationshipLabelIdentifiers.empty());
}

TEST_F(ElementCaptionEditTest, UndoRestoresCaptionGeometriesAndPositionsAndNamesTheSnapshot) {
  const Diagram before = diagram;
  const ElementCaptionEditForwardSpecification forward{"a", ElementCaption(captionOfLines(6))};
  const ElementCaptionEditBackwardSpecification backward = computeBackwardElementCaptionEditSpecification(diagram, forward);
  EXPECT_EQ(backward.caption, ElementCaption(captionOfLines(1)));
  editElementCaption(diagram, ElementCaptionEditOperationSpecification::forward(forward), prober);
  const ElementCaptionEditEffect undone =
      editElementCaption(diagram, ElementCaptionEditOperationSpecification::backward(backward), prober);
  expectSameDiagram(diagram, before);
  EXPECT_EQ(undone, ElementCaptionEditEffect::fromGeometryChange(backward.geometryChange));
}

TEST_F(ElementCaptionEditTest, FailuresLeaveTheDiagramAsItWas) {
  const Diagram before = diagram;
  expectThrows([&] { editElementCaption(diagram, ElementCaptionEditOperationSpecification::forward({"gone", "x"}), prober); },
               DiagramError::elementMissing(ElementId("gone")));
  expectThrows([&] { computeBackwardElementCaptionEditSpecification(diagram, {"gone", "x"}); },
               DiagramError::elementMissing(ElementId("gone")));
  expectThrows([&] { beginElementCaptionEditInteraction(diagram, "gone", "x", prober); },
               DiagramError::elementMissing(ElementId("gone")));
  // A snapshot of an element that has gone writes neither geometries nor positions.
  ElementCaptionEditBackwardSpecification backward = computeBackwardElementCaptionEditSpecification(diagram, {"a", "x"});
  backward.elementIdentifier = ElementId("gone");
  expectThrows([&] { editElementCaption(diagram, ElementCaptionEditOperationSpecification::backward(backward), prober); },
               DiagramError::elementMissing(ElementId("gone")));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
