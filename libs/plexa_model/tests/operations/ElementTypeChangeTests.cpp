#include "plexa_model/operations/ElementTypeChange.h"

#include <gtest/gtest.h>

#include "operations/ElementEditTestSupport.h"
#include "operations/OperationsTestSupport.h"

namespace plexa_model {
namespace {

using namespace elementedittest;
using operationstest::expectSameDiagram;

// The fixture's elements all have the palette's first type, a rectangle.
class ElementTypeChangeTest : public ::testing::Test {
 protected:
  Diagram diagram = editFixture();
  const ElementTypeIdentifier type = diagram.loadElement("a").typeIdentifier;
  LineProber prober;

  ElementTypeValues valuesWithShape(ElementShape shape) const {
    ElementTypeValues values = loadElementType(diagram, type).values;
    values.attributes.shape = shape;
    return values;
  }
  ElementTypeChangeEffect changeForward(const ElementTypeValues& values) {
    return changeElementType(diagram, ElementTypeChangeOperationSpecification::forward({type, values}), prober);
  }
};

TEST_F(ElementTypeChangeTest, ADiamondNeedingHeightEightOnAFourWideElementBecomesSixWideShiftedLeftByOne) {
  setElementGeometry(diagram, "d", elementGeometry(40, 40, 4, 4, 2, 3));
  HeightProber eightHigh(8);
  changeElementType(diagram, ElementTypeChangeOperationSpecification::forward({type, valuesWithShape(ElementShape::diamond)}),
                    eightHigh);
  const ElementGeometry& d = diagram.loadElement("d").geometry;
  EXPECT_EQ(d.frame, GridRect(39, 40, 6, 8));
  EXPECT_EQ(d.captionInset.width.value, 2);
  EXPECT_GE(d.captionInset.height.value, 3);
  EXPECT_EQ(loadElementType(diagram, type).attributes().shape, ElementShape::diamond);
}

TEST_F(ElementTypeChangeTest, ATitleOnlyChangeWritesNoGeometryButNamesEveryElementOfTheType) {
  ElementTypeValues values = loadElementType(diagram, type).values;
  values.title = "Renamed";
  const Diagram before = diagram;
  const ElementTypeChangeEffect effect = changeForward(values);
  const ElementIdSet all{"a", "b", "c", "d"};
  EXPECT_EQ(effect, (ElementTypeChangeEffect{all, all, {}, {}}));
  EXPECT_EQ(loadElementType(diagram, type).title(), std::optional<std::string>("Renamed"));
  EXPECT_EQ(diagram.loadElement("a").geometry, before.loadElement("a").geometry);
}

TEST_F(ElementTypeChangeTest, AWideElementKeepsItsSnappedWidthButDropsToTheSmallestFittingHeight) {
  setElementGeometry(diagram, "b", elementGeometry(20, 0, 16, 10, 2, 1));
  const ElementTypeChangeEffect effect = changeForward(valuesWithShape(ElementShape::ellipse));
  EXPECT_EQ(diagram.loadElement("b").geometry, elementGeometry(20, 0, 16, 4, 2, 3));
  EXPECT_TRUE(effect.identifiersOfAffectedRelationships.contains(RelationshipId("v")));
  EXPECT_TRUE(effect.identifiersOfAffectedRelationshipLabels.contains(LabelId("m")));
}

TEST_F(ElementTypeChangeTest, ATypeWithoutElementsStillGetsItsValues) {
  const ElementTypeIdentifier diamond = elementTypeWithShape(diagram, ElementShape::diamond);
  ElementTypeValues values = loadElementType(diagram, diamond).values;
  values.title = "Decision";
  const ElementTypeChangeEffect effect =
      changeElementType(diagram, ElementTypeChangeOperationSpecification::forward({diamond, values}), prober);
  EXPECT_EQ(effect, ElementTypeChangeEffect{});
  EXPECT_EQ(loadElementType(diagram, diamond).values, values);
}

TEST_F(ElementTypeChangeTest, UndoRestoresValuesAndAllSnapshottedGeometriesAndNamesThem) {
  setElementGeometry(diagram, "b", elementGeometry(20, 0, 16, 10, 2, 1));
  const Diagram before = diagram;
  const ElementTypeChangeForwardSpecification forward{type, valuesWithShape(ElementShape::pill)};
  const ElementTypeChangeBackwardSpecification backward = computeBackwardElementTypeChangeSpecification(diagram, forward);
  changeElementType(diagram, ElementTypeChangeOperationSpecification::forward(forward), prober);
  const ElementTypeChangeEffect undone =
      changeElementType(diagram, ElementTypeChangeOperationSpecification::backward(backward), prober);
  expectSameDiagram(diagram, before);
  const ElementIdSet all{"a", "b", "c", "d"};
  EXPECT_EQ(undone, (ElementTypeChangeEffect{all, all, {"r", "s", "u", "v"}, {"l", "m", "n"}}));
}

TEST_F(ElementTypeChangeTest, FailuresLeaveTheDiagramAsItWas) {
  const Diagram before = diagram;
  const ElementTypeIdentifier gone("gone");
  expectThrows([&] { changeElementType(diagram, ElementTypeChangeOperationSpecification::forward({gone, {}}), prober); },
               DiagramError::elementTypeMissing(gone));
  expectThrows([&] { computeBackwardElementTypeChangeSpecification(diagram, {gone, {}}); },
               DiagramError::elementTypeMissing(gone));
  const ElementTypeChangeBackwardSpecification broken{
      type, valuesWithShape(ElementShape::diamond),
      ObjectsGeometryChange({{"a", elementGeometry(0, 0, 20, 20, 2, 3)}}, {{"gone", RelationshipGeometry(diagram.loadRelationship("r").geometry)}}, {})};
  expectThrows([&] { changeElementType(diagram, ElementTypeChangeOperationSpecification::backward(broken), prober); },
               DiagramError::relationshipMissing(RelationshipId("gone")));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
