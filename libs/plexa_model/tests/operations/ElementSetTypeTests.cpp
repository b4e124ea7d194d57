#include "plexa_model/operations/ElementSetType.h"

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::expectSameDiagram;

class ElementSetTypeTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  const ElementTypeIdentifier rect = diagram.loadElement("a").typeIdentifier;
  const ElementTypeIdentifier diamond = elementTypeWithShape(diagram, ElementShape::diamond);
  const ElementTypeIdentifier pill = elementTypeWithShape(diagram, ElementShape::pill);
  LineProber prober;

  ElementSetTypeEffect setForward(const ElementIdSet& elements, const ElementTypeIdentifier& type) {
    return setElementType(diagram, ElementSetTypeOperationSpecification::forward({elements, type}), prober);
  }
};

TEST_F(ElementSetTypeTest, ADiamondNeedingHeightEightOnAFourWideElementBecomesSixWideShiftedLeftByOne) {
  setElementGeometry(diagram, "d", elementGeometry(40, 40, 4, 4, 2, 3));
  HeightProber eightHigh(8);
  setElementType(diagram, ElementSetTypeOperationSpecification::forward({{"d"}, diamond}), eightHigh);
  EXPECT_EQ(diagram.loadElement("d").geometry.frame, GridRect(39, 40, 6, 8));
  EXPECT_EQ(diagram.loadElement("d").typeIdentifier, diamond);
}

TEST_F(ElementSetTypeTest, TheSameTypeStillNamesEveryElementAndEverythingAttached) {
  const ElementSetTypeEffect effect = setForward({"a", "d"}, rect);
  EXPECT_EQ(effect.elementIdentifiers, (ElementIdSet{"a", "d"}));
  EXPECT_EQ(effect.relationshipIdentifiers, (RelationshipIdSet{"r", "u", "v"}));
  EXPECT_EQ(effect.relationshipLabelIdentifiers, (LabelIdSet{"l", "n"}));
  EXPECT_EQ(diagram.loadElement("a").geometry, elementGeometry(0, 0, 8, 4, 2, 3));
}

TEST_F(ElementSetTypeTest, AWideElementKeepsItsSnappedWidthButDropsToTheSmallestFittingHeight) {
  setElementGeometry(diagram, "c", elementGeometry(20, 20, 15, 10, 2, 1));
  setForward({"c"}, pill);
  // The pill's inset width is 3; 15 snaps up to 16, half a unit left of the old centre, truncated.
  EXPECT_EQ(diagram.loadElement("c").geometry, elementGeometry(20, 20, 16, 4, 3, 3));
}

TEST_F(ElementSetTypeTest, NoElementsWriteNothingEvenForAMissingType) {
  const Diagram before = diagram;
  EXPECT_EQ(setForward({}, ElementTypeIdentifier("gone")), ElementSetTypeEffect{});
  expectSameDiagram(diagram, before);
}

TEST_F(ElementSetTypeTest, UndoGivesEveryElementItsOwnFormerType) {
  setForward({"b"}, pill);
  const Diagram before = diagram;
  const ElementSetTypeForwardSpecification forward{{"a", "b", "c"}, diamond};
  const ElementSetTypeBackwardSpecification backward = computeBackwardElementSetTypeSpecification(diagram, forward);
  setElementType(diagram, ElementSetTypeOperationSpecification::forward(forward), prober);
  EXPECT_EQ(diagram.loadElement("b").typeIdentifier, diamond);
  const ElementSetTypeEffect undone = setElementType(diagram, ElementSetTypeOperationSpecification::backward(backward), prober);
  expectSameDiagram(diagram, before);
  EXPECT_EQ(diagram.loadElement("a").typeIdentifier, rect);
  EXPECT_EQ(diagram.loadElement("b").typeIdentifier, pill);
  EXPECT_EQ(undone, (ElementSetTypeEffect{{{"a", "b", "c"}, {"r", "s", "u", "v"}, {"l", "m", "n"}}}));
}

TEST_F(ElementSetTypeTest, FailuresLeaveTheDiagramAsItWas) {
  const Diagram before = diagram;
  const ElementTypeIdentifier gone("gone");
  expectThrows([&] { setForward({"a"}, gone); }, DiagramError::elementTypeMissing(gone));
  expectThrows([&] { setForward({"a", "nothing"}, diamond); }, DiagramError::elementMissing(ElementId("nothing")));
  expectThrows([&] { computeBackwardElementSetTypeSpecification(diagram, {{"nothing"}, diamond}); },
               DiagramError::elementMissing(ElementId("nothing")));
  ElementSetTypeBackwardSpecification backward = computeBackwardElementSetTypeSpecification(diagram, {{"a", "b"}, diamond});
  backward.elementIdentifiersToTypeIdentifiers.at(ElementId("b")) = gone;
  setElementGeometry(diagram, "a", elementGeometry(0, 0, 20, 4, 2, 3));
  const Diagram moved = diagram;
  expectThrows([&] { setElementType(diagram, ElementSetTypeOperationSpecification::backward(backward), prober); },
               DiagramError::elementTypeMissing(gone));
  expectSameDiagram(diagram, moved);
  setElementGeometry(diagram, "a", before.loadElement("a").geometry);
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
