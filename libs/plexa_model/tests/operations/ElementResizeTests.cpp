#include "plexa_model/operations/ElementResize.h"

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::expectSameDiagram;

const ElementResizeParameters widenRight(ElementResizeHandle::right, ElementResizeVerticalAlignment::oppositeEdge, 4);

// Resizing b, which r, s and v are attached to (labels l and m).
class ElementResizeTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  LineProber prober;
};

TEST_F(ElementResizeTest, BeginOnlyBringsTheElementAndWhatIsAttachedToTheFront) {
  const ElementResizeInteractionBeginEffect begin = beginElementResizeInteraction(diagram, "b");
  EXPECT_EQ(begin.orderChange, makeBringToFrontOrderChange(diagram, {"b"}, {}, {}));
  EXPECT_EQ(begin.orderChange.relationshipIdentifiersToIndices().size(), 3u);
  expectThrows([&] { beginElementResizeInteraction(diagram, "gone"); }, DiagramError::elementMissing(ElementId("gone")));
}

TEST_F(ElementResizeTest, UpdateComputesFromTheStoredGeometryAndChangesNothing) {
  const Diagram before = diagram;
  const ObjectsGeometryChange first = updateElementResizeInteraction(diagram, "b", widenRight, prober).geometryChange;
  const ObjectsGeometryChange again = updateElementResizeInteraction(diagram, "b", widenRight, prober).geometryChange;
  expectSameDiagram(diagram, before);
  EXPECT_EQ(first.elementIdentifiersToGeometries().at(ElementId("b")), elementGeometry(20, 0, 12, 4, 2, 3));
  EXPECT_EQ(again.elementIdentifiersToGeometries().at(ElementId("b")), elementGeometry(20, 0, 12, 4, 2, 3));
  EXPECT_EQ(first.relationshipIdentifiers(), (RelationshipIdSet{"r", "s", "v"}));
  EXPECT_EQ(first.relationshipLabelIdentifiers(), (LabelIdSet{"l", "m"}));
}

TEST_F(ElementResizeTest, ADeltaThatSnapsBackStillRecomputesTheHeightAndNamesEverythingAttached) {
  setElementGeometry(diagram, "b", elementGeometry(20, 0, 8, 10, 2, 1));
  const ElementResizeEffect effect = resizeElement(
      diagram,
      ElementResizeOperationSpecification::forward(
          {"b", ElementResizeParameters(ElementResizeHandle::left, ElementResizeVerticalAlignment::oppositeEdge, 1)}),
      prober);
  EXPECT_EQ(diagram.loadElement("b").geometry, elementGeometry(20, 0, 8, 4, 2, 3));
  EXPECT_EQ(effect, (ElementResizeEffect{{{"b"}, {"r", "s", "v"}, {"l", "m"}}}));
  EXPECT_EQ(diagram.indexOfElement("b"), 3);
}

TEST_F(ElementResizeTest, UndoRestoresAndNamesTheSnapshot) {
  const Diagram before = diagram;
  const ElementResizeForwardSpecification forward{"b", widenRight};
  const ElementResizeBackwardSpecification backward = computeBackwardElementResizeSpecification(diagram, forward);
  resizeElement(diagram, ElementResizeOperationSpecification::forward(forward), prober);
  EXPECT_EQ(diagram.loadElement("b").caption, before.loadElement("b").caption);
  const ElementResizeEffect undone = resizeElement(diagram, ElementResizeOperationSpecification::backward(backward), prober);
  expectSameDiagram(diagram, before);
  EXPECT_EQ(undone, (ElementResizeEffect{{{"b"}, {"r", "s", "v"}, {"l", "m"}}}));
}

TEST_F(ElementResizeTest, FailuresLeaveTheDiagramAsItWas) {
  const Diagram before = diagram;
  expectThrows([&] { resizeElement(diagram, ElementResizeOperationSpecification::forward({"gone", widenRight}), prober); },
               DiagramError::elementMissing(ElementId("gone")));
  expectThrows([&] { computeBackwardElementResizeSpecification(diagram, {"gone", widenRight}); },
               DiagramError::elementMissing(ElementId("gone")));
  const ElementResizeBackwardSpecification broken{
      ObjectsGeometryChange({{"b", elementGeometry(0, 0, 40, 4, 2, 3)}}, {}, {}),
      ObjectsOrderChange({}, {{"gone", 0}}, {})};
  expectThrows([&] { resizeElement(diagram, ElementResizeOperationSpecification::backward(broken), prober); },
               DiagramError::orderChangeFailure());
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
