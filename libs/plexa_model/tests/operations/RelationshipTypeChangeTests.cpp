#include "plexa_model/operations/RelationshipTypeChange.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "operations/RelationshipTypeTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshiptypetest;
using operationstest::expectFrameUnionCurrent;
using operationstest::expectSameDiagram;

using TypeChangeSpecification = RelationshipTypeChangeOperationSpecification;

// r and s are plain, t is dashed: the plain type has the labels l and m.
class RelationshipTypeChangeTest : public ::testing::Test {
 protected:
  RelationshipTypeChangeTest() { setStoredRelationshipType(diagram, "t", dashedType); }

  RelationshipTypeChangeEffect changeForward(const RelationshipTypeIdentifier& type, const RelationshipTypeValues& values) {
    const RelationshipTypeChangeForwardSpecification forward{type, values};
    backward.emplace(computeBackwardRelationshipTypeChangeSpecification(diagram, forward));
    return changeRelationshipType(diagram, TypeChangeSpecification::forward(forward), measurer);
  }
  RelationshipTypeChangeEffect undo() { return changeRelationshipType(diagram, TypeChangeSpecification::backward(*backward), measurer); }

  Diagram diagram = labelledDiagram();
  CharacterMeasurer measurer;
  std::optional<RelationshipTypeChangeBackwardSpecification> backward;
};

TEST_F(RelationshipTypeChangeTest, OtherLineStyleStoresValuesAndMovesNothing) {
  const Diagram before = diagram;
  const RelationshipTypeValues values("Renamed", relationshipAttributes(RelationshipLineStyle::dotted, {}));
  const RelationshipTypeChangeEffect effect = changeForward(plainType, values);

  EXPECT_EQ(effect, (RelationshipTypeChangeEffect{{"r", "s"}, {"l", "m"}}));
  EXPECT_EQ(loadRelationshipType(diagram, plainType).values, values);
  EXPECT_TRUE(measurer.askedMaxWidths.empty());
  for (const LabelId& label : LabelIdSet{"l", "m"})
    EXPECT_EQ(diagram.loadRelationshipLabel(label).geometry, before.loadRelationshipLabel(label).geometry);

  EXPECT_EQ(undo(), effect);
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipTypeChangeTest, BoldLabelsAreRemeasuredAroundTheirCentresAndUndoRestoresTheirSizes) {
  const Diagram before = diagram;
  changeForward(plainType, RelationshipTypeValues("Plain", relationshipAttributes(RelationshipLineStyle::solid,
                                                                                   ObjectFontOptions::bold)));

  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry, RelationshipLabelGeometry(SubGridPoint(14, 4), GridSize(12, 2)));
  EXPECT_EQ(diagram.loadRelationshipLabel("m").geometry, RelationshipLabelGeometry(SubGridPoint(24, 14), GridSize(3, 1)));
  EXPECT_EQ(measurer.askedMaxWidths, std::vector<std::int64_t>(2, 10));
  expectFrameUnionCurrent(diagram);

  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipTypeChangeTest, UnusedTypeStoresValuesWithEmptyEffect) {
  const RelationshipTypeValues values(std::nullopt, relationshipAttributes(RelationshipLineStyle::dashed, ObjectFontOptions::italic));
  EXPECT_EQ(changeForward(boldType, values), RelationshipTypeChangeEffect{});
  EXPECT_EQ(loadRelationshipType(diagram, boldType).values, values);
  EXPECT_TRUE(backward->geometryChange.relationshipIdentifiersToGeometries().empty());
}

TEST_F(RelationshipTypeChangeTest, BackwardSnapshotsTheTypesRelationshipsAndLabels) {
  changeForward(plainType, RelationshipTypeValues());
  EXPECT_EQ(backward->values, loadRelationshipType(labelledDiagram(), plainType).values);
  EXPECT_EQ(backward->geometryChange.relationshipIdentifiers(), (RelationshipIdSet{"r", "s"}));
  EXPECT_EQ(backward->geometryChange.relationshipLabelIdentifiers(), (LabelIdSet{"l", "m"}));
  EXPECT_TRUE(backward->geometryChange.elementIdentifiers().empty());
}

TEST_F(RelationshipTypeChangeTest, MissingTypeOrObjectLeavesTheDiagramUntouched) {
  const Diagram before = diagram;
  const RelationshipTypeIdentifier unknown("unknown");
  const DiagramError typeMissing = DiagramError::relationshipTypeMissing(unknown);
  expectThrows([&] { computeBackwardRelationshipTypeChangeSpecification(diagram, {unknown, RelationshipTypeValues()}); },
               typeMissing);
  expectThrows([&] { changeRelationshipType(diagram, TypeChangeSpecification::forward({unknown, RelationshipTypeValues()}), measurer); },
               typeMissing);
  expectThrows(
      [&] {
        changeRelationshipType(
            diagram, TypeChangeSpecification::backward({unknown, RelationshipTypeValues(), ObjectsGeometryChange::empty()}), measurer);
      },
      typeMissing);
  expectSameDiagram(diagram, before);

  // A snapshot naming a label the diagram no longer holds stores no values either.
  const RelationshipTypeChangeBackwardSpecification stale{
      plainType, RelationshipTypeValues("Stale", RelationshipTypeAttributes::default_),
      ObjectsGeometryChange({}, {}, {{"gone", RelationshipLabelGeometry(SubGridPoint(0, 0), GridSize(2, 1))}})};
  expectThrows([&] { changeRelationshipType(diagram, TypeChangeSpecification::backward(stale), measurer); },
               DiagramError::relationshipLabelMissing("gone"));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
