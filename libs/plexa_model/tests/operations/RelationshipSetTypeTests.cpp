#include "plexa_model/operations/RelationshipSetType.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "operations/OperationsTestSupport.h"
#include "operations/RelationshipTypeTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshiptypetest;
using operationstest::asVector;
using operationstest::expectFrameUnionCurrent;
using operationstest::expectSameDiagram;

using SetTypeSpecification = RelationshipSetTypeOperationSpecification;

class RelationshipSetTypeTest : public ::testing::Test {
 protected:
  RelationshipSetTypeEffect setForward(const RelationshipIdSet& relationships, const RelationshipTypeIdentifier& type) {
    const RelationshipSetTypeForwardSpecification forward{relationships, type};
    backward.emplace(computeBackwardRelationshipSetTypeSpecification(diagram, forward));
    return setRelationshipType(diagram, SetTypeSpecification::forward(forward), measurer);
  }
  RelationshipSetTypeEffect undo() { return setRelationshipType(diagram, SetTypeSpecification::backward(*backward), measurer); }

  Diagram diagram = labelledDiagram();
  CharacterMeasurer measurer;
  std::optional<RelationshipSetTypeBackwardSpecification> backward;
};

TEST_F(RelationshipSetTypeTest, BoldTypeRemeasuresEveryLabelAroundItsCentreAndUndoRestoresExactly) {
  const Diagram before = diagram;
  const RelationshipSetTypeEffect effect = setForward({"r", "s", "t"}, boldType);

  EXPECT_EQ(effect, (RelationshipSetTypeEffect{{"r", "s", "t"}, {"l", "m"}}));
  for (const RelationshipId& relationship : RelationshipIdSet{"r", "s", "t"})
    EXPECT_EQ(diagram.loadRelationship(relationship).typeIdentifier, boldType) << relationship.rawIdentifier();
  // Ten characters a line at most, two more for bold; the one-character caption stays at the
  // minimum height and grows to 3 wide.
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry, RelationshipLabelGeometry(SubGridPoint(14, 4), GridSize(12, 2)));
  EXPECT_EQ(diagram.loadRelationshipLabel("m").geometry, RelationshipLabelGeometry(SubGridPoint(24, 14), GridSize(3, 1)));
  EXPECT_EQ(measurer.askedMaxWidths, std::vector<std::int64_t>(2, 10));
  for (const RelationshipId& relationship : RelationshipIdSet{"r", "s", "t"})
    EXPECT_EQ(diagram.loadRelationship(relationship).geometry.route(), before.loadRelationship(relationship).geometry.route());
  EXPECT_EQ(asVector(diagram.allRelationshipIdentifiers()), asVector(before.allRelationshipIdentifiers()));
  expectFrameUnionCurrent(diagram);

  EXPECT_EQ(undo(), (RelationshipSetTypeEffect{{"r", "s", "t"}, {"l", "m"}}));
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipSetTypeTest, SmallCaptionsAreRaisedToTheMinimumSize) {
  diagram.data.relationshipLabels.mutate().at("m").caption = RelationshipLabelCaption("");
  setForward({"s"}, plainType);
  EXPECT_EQ(diagram.loadRelationshipLabel("m").geometry.size, GridSize(2, 1));
}

TEST_F(RelationshipSetTypeTest, UndoGivesEachRelationshipItsOwnFormerTypeAndExactLabelSize) {
  setStoredRelationshipType(diagram, "s", dashedType);
  // A size no measuring gives, which undo must restore as it was.
  diagram.data.relationshipLabels.mutate().at("m").geometry.size = GridSize(7, 3);
  diagram.updateObjectFrames(std::vector<Element>{}, std::vector<Relationship>{}, diagram.allRelationshipLabels());
  const Diagram before = diagram;

  setForward({"r", "s"}, boldType);
  EXPECT_EQ(backward->relationshipIdentifiersToTypeIdentifiers,
            (RelationshipIdentifiersToTypeIdentifiers{{"r", plainType}, {"s", dashedType}}));
  EXPECT_EQ(diagram.loadRelationshipLabel("m").geometry.size, GridSize(3, 1));
  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipSetTypeTest, RelationshipWithoutLabelsGetsOnlyItsType) {
  const Diagram before = diagram;
  EXPECT_EQ(setForward({"t"}, dashedType), (RelationshipSetTypeEffect{{"t"}, {}}));
  EXPECT_TRUE(backward->geometryChange.relationshipLabelIdentifiersToGeometries().empty());
  EXPECT_TRUE(measurer.askedMaxWidths.empty());
  EXPECT_EQ(diagram.loadRelationship("t").typeIdentifier, dashedType);
  undo();
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipSetTypeTest, SameTypeAgainKeepsSizesWithADeterministicMeasurer) {
  setForward({"r"}, plainType);
  setForward({"r"}, plainType);
  const RelationshipLabelGeometry measured = diagram.loadRelationshipLabel("l").geometry;
  setForward({"r"}, plainType);
  EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry, measured);
}

TEST_F(RelationshipSetTypeTest, EmptySetChangesNothingEvenForAnUnknownType) {
  const Diagram before = diagram;
  EXPECT_EQ(setForward({}, RelationshipTypeIdentifier("unknown")), RelationshipSetTypeEffect{});
  EXPECT_TRUE(measurer.askedMaxWidths.empty());
  expectSameDiagram(diagram, before);
}

struct RefusedSetType {
  std::string name;
  RelationshipIdSet relationships;
  RelationshipTypeIdentifier type;
  DiagramError error;
};

TEST_F(RelationshipSetTypeTest, RefusedForwardLeavesTheDiagramUntouched) {
  const std::vector<RefusedSetType> cases = {
      {"unknown type, with labels", {"r", "s"}, RelationshipTypeIdentifier("unknown"),
       DiagramError::relationshipTypeMissing(RelationshipTypeIdentifier("unknown"))},
      {"unknown type, without labels", {"t"}, RelationshipTypeIdentifier("unknown"),
       DiagramError::relationshipTypeMissing(RelationshipTypeIdentifier("unknown"))},
      {"unknown relationship", {"r", "q"}, boldType, DiagramError::relationshipMissing("q")},
  };
  const Diagram before = diagram;
  for (const RefusedSetType& refused : cases) {
    SCOPED_TRACE(refused.name);
    expectThrows([&] { setRelationshipType(diagram, SetTypeSpecification::forward({refused.relationships, refused.type}), measurer); },
                 refused.error);
    expectSameDiagram(diagram, before);
  }
  expectThrows([&] { computeBackwardRelationshipSetTypeSpecification(diagram, {{"q"}, boldType}); },
               DiagramError::relationshipMissing("q"));
}

TEST_F(RelationshipSetTypeTest, BackwardNamingAMissingTypeOrRelationshipWritesNothing) {
  setForward({"r", "s"}, boldType);
  const Diagram after = diagram;
  RelationshipSetTypeBackwardSpecification stale = *backward;
  stale.relationshipIdentifiersToTypeIdentifiers.insert_or_assign("s", RelationshipTypeIdentifier("gone"));
  expectThrows([&] { setRelationshipType(diagram, SetTypeSpecification::backward(stale), measurer); },
               DiagramError::relationshipTypeMissing(RelationshipTypeIdentifier("gone")));
  expectSameDiagram(diagram, after);

  stale = *backward;
  stale.relationshipIdentifiersToTypeIdentifiers.emplace("q", plainType);
  expectThrows([&] { setRelationshipType(diagram, SetTypeSpecification::backward(stale), measurer); },
               DiagramError::relationshipMissing("q"));
  expectSameDiagram(diagram, after);
}

}  // namespace
}  // namespace plexa_model
