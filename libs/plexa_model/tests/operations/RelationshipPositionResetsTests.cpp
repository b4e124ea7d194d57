#include "plexa_model/operations/RelationshipPositionResets.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "operations/RelationshipResetsTestSupport.h"

namespace plexa_model {
namespace {

using namespace relationshipresetstest;

using State = RelationshipLabelAdjustmentState;

class RelationshipPositionResetsTest : public testing::Test {
 protected:
  Diagram diagram = shapedDiagram();
  CharacterMeasurer measurer;

  RelationshipsRoutesResetEffect resetRoutes(const RelationshipIdSet& relationships) {
    RelationshipsRoutesResetForwardSpecification forward{relationships};
    routesBackward_ = computeBackwardRelationshipRoutesResetSpecification(diagram, forward);
    return resetRelationshipsRoutes(diagram, RelationshipsRoutesResetOperationSpecification::forward(forward));
  }
  RelationshipsRoutesResetEffect undoRoutes() {
    return resetRelationshipsRoutes(diagram,
                                    RelationshipsRoutesResetOperationSpecification::backward(*routesBackward_));
  }

  RelationshipLabelsPositionsResetEffect resetLabels(const LabelIdSet& labels) {
    RelationshipLabelsPositionsResetForwardSpecification forward{labels};
    labelsBackward_ = computeBackwardRelationshipLabelsPositionsResetSpecification(diagram, forward);
    return resetRelationshipLabelsPositions(
        diagram, RelationshipLabelsPositionsResetOperationSpecification::forward(forward), measurer);
  }
  RelationshipLabelsPositionsResetEffect undoLabels() {
    return resetRelationshipLabelsPositions(
        diagram, RelationshipLabelsPositionsResetOperationSpecification::backward(*labelsBackward_), measurer);
  }

  std::optional<RelationshipsRoutesResetBackwardSpecification> routesBackward_;
  std::optional<RelationshipLabelsPositionsResetBackwardSpecification> labelsBackward_;
};

// ---- Routes ----

TEST_F(RelationshipPositionResetsTest, RouteResetGivesTheRouteOfANewlyDrawnRelationshipAndItsLabelFollows) {
  const Diagram before = diagram;
  ASSERT_EQ(before.loadRelationship("r").geometry.route().adjustmentState(), RouteAdjustmentState::adjusted);
  ASSERT_FALSE(before.loadRelationship("r").geometry.route().midPoints().empty());

  EXPECT_EQ(resetRoutes({"r"}), (RelationshipsRoutesResetEffect{{"r"}, {"l"}}));

  const Route& route = diagram.loadRelationship("r").geometry.route();
  EXPECT_EQ(route, Route::fromDefinition(RouteDefinition{RouteEndDefinition::fixed(aRightPort),
                                                         RouteEndDefinition::dynamic({bFrame}),
                                                         {},
                                                         RouteSourceTargetOrdering::sourceAboveTarget,
                                                         RouteAdjustmentState::default_},
                                         false, true));
  // Straight from a's right port to b's left edge, keeping the stored ordering.
  EXPECT_EQ(route.gridPoints(), (std::vector<GridPoint>{GridPoint(4, 2), GridPoint(10, 2)}));
  EXPECT_EQ(route.ordering(), RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::default_);

  // l sat on the old route's middle and moves to the new one's, keeping its size and state.
  const RelationshipLabel& label = diagram.loadRelationshipLabel("l");
  EXPECT_EQ(label.geometry, RelationshipLabelGeometry(SubGridPoint(14, 4), GridSize(3, 2)));
  EXPECT_EQ(label.adjustmentState, State::adjusted);

  for (const RelationshipId& other : {RelationshipId("s"), RelationshipId("q")})
    expectSameRelationship(diagram.loadRelationship(other), before.loadRelationship(other));
  expectSameRelationshipLabel(diagram.loadRelationshipLabel("m"), before.loadRelationshipLabel("m"));
  expectFrameUnionCurrent(diagram);

  EXPECT_EQ(undoRoutes(), (RelationshipsRoutesResetEffect{{"r"}, {"l"}}));
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipPositionResetsTest, RouteResetBackwardSpecificationHoldsTheRoutesAndAllTheirLabels) {
  const RelationshipsRoutesResetBackwardSpecification backward =
      computeBackwardRelationshipRoutesResetSpecification(diagram, {{"r", "s", "q"}});
  const ObjectsGeometryChange& change = backward.geometryChange;
  EXPECT_TRUE(change.elementIdentifiersToGeometries().empty());
  EXPECT_EQ(change.relationshipIdentifiers(), (RelationshipIdSet{"r", "s", "q"}));
  EXPECT_EQ(change.relationshipLabelIdentifiers(), (LabelIdSet{"l", "m"}));
  EXPECT_EQ(change.relationshipIdentifiersToGeometries().at("r").route(), shapedRouteOfR());
  EXPECT_EQ(change.relationshipLabelIdentifiersToGeometries().at("m"), diagram.loadRelationshipLabel("m").geometry);
}

TEST_F(RelationshipPositionResetsTest, RouteResetOfAMissingRelationshipWritesNothing) {
  const Diagram before = diagram;
  const DiagramError missing = DiagramError::relationshipMissing("none");
  expectThrows([&] { computeBackwardRelationshipRoutesResetSpecification(diagram, {{"r", "none"}}); }, missing);
  // Whichever comes first, r is not written.
  expectThrows(
      [&] {
        resetRelationshipsRoutes(diagram, RelationshipsRoutesResetOperationSpecification::forward({{"r", "none"}}));
      },
      missing);
  // A snapshot naming a relationship that is gone.
  ObjectsGeometryChange stale({},
                              {{"r", RelationshipGeometry(routeFrom(RouteEndDefinition::fixed(aRightPort),
                                                                    RouteEndDefinition::dynamic({bFrame})))},
                               {"none", before.loadRelationship("s").geometry}},
                              {});
  expectThrows(
      [&] { resetRelationshipsRoutes(diagram, RelationshipsRoutesResetOperationSpecification::backward({stale})); },
      missing);
  expectSameDiagram(diagram, before);
}

// ---- Label positions ----

TEST_F(RelationshipPositionResetsTest, LabelResetPutsLabelsMidRouteMeasuredAnewAndMarksThemDefault) {
  const Diagram before = diagram;
  // Labels are placed at the middle of the segment that holds the route's middle point.
  const SubGridPoint middleOfR =
      before.loadRelationship("r").geometry.connectionPointForLabel(RelationshipLabelPosition::body);
  const SubGridPoint middleOfS =
      before.loadRelationship("s").geometry.connectionPointForLabel(RelationshipLabelPosition::body);
  ASSERT_NE(before.loadRelationshipLabel("l").geometry.center, middleOfR);

  EXPECT_EQ(resetLabels({"l", "m"}), (RelationshipLabelsPositionsResetEffect{{"r", "s"}, {"l", "m"}}));

  // Fourteen characters wrap at the width of 10 into two lines; s's labels are bold, two wider.
  const RelationshipLabel& l = diagram.loadRelationshipLabel("l");
  EXPECT_EQ(l.geometry, RelationshipLabelGeometry(middleOfR, GridSize(10, 2)));
  EXPECT_EQ(l.adjustmentState, State::default_);
  const RelationshipLabel& m = diagram.loadRelationshipLabel("m");
  EXPECT_EQ(m.geometry, RelationshipLabelGeometry(middleOfS, GridSize(3, 1)));
  EXPECT_EQ(m.adjustmentState, State::default_);
  EXPECT_EQ(measurer.askedMaxWidths, (std::vector<std::int64_t>{10, 10}));

  // Routes, captions and the drawing order stay.
  for (const RelationshipId& relationship : {RelationshipId("r"), RelationshipId("s"), RelationshipId("q")})
    expectSameRelationship(diagram.loadRelationship(relationship), before.loadRelationship(relationship));
  EXPECT_EQ(l.caption, before.loadRelationshipLabel("l").caption);
  EXPECT_EQ(asVector(diagram.allRelationshipLabelIdentifiers()), (std::vector<LabelId>{"l", "m"}));
  expectFrameUnionCurrent(diagram);

  EXPECT_EQ(undoLabels(), (RelationshipLabelsPositionsResetEffect{{"r", "s"}, {"l", "m"}}));
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipPositionResetsTest, LabelResetBackwardSpecificationHoldsStatesAndGeometries) {
  setLabelAdjustmentState(diagram, "m", State::default_);
  const RelationshipLabelsPositionsResetBackwardSpecification backward =
      computeBackwardRelationshipLabelsPositionsResetSpecification(diagram, {{"l", "m"}});
  EXPECT_EQ(backward.labelIdentifiersToAdjustmentStates,
            (std::unordered_map<LabelId, State>{{"l", State::adjusted}, {"m", State::default_}}));
  EXPECT_TRUE(backward.geometryChange.relationshipIdentifiersToGeometries().empty());
  EXPECT_EQ(backward.geometryChange.relationshipLabelIdentifiersToGeometries(),
            (ObjectsGeometryChange::RelationshipLabelGeometries{{"l", diagram.loadRelationshipLabel("l").geometry},
                                                                {"m", diagram.loadRelationshipLabel("m").geometry}}));
}

TEST(RelationshipLabelsPositionsReset, MeasuredSizeIsRaisedToTwoByOneEachSideOnItsOwn) {
  struct Case {
    GridSize measured;
    GridSize expected;
  };
  for (const Case& sizeCase : {Case{GridSize(0, 0), GridSize(2, 1)}, Case{GridSize(1, 3), GridSize(2, 3)},
                               Case{GridSize(7, 0), GridSize(7, 1)}, Case{GridSize(2, 1), GridSize(2, 1)},
                               Case{GridSize(12, 5), GridSize(12, 5)}}) {
    SCOPED_TRACE(testing::Message() << sizeCase.measured.width.value << "x" << sizeCase.measured.height.value);
    Diagram diagram = shapedDiagram();
    FixedSizeMeasurer measurer(sizeCase.measured);
    resetRelationshipLabelsPositions(diagram, RelationshipLabelsPositionsResetOperationSpecification::forward({{"l"}}),
                                     measurer);
    EXPECT_EQ(diagram.loadRelationshipLabel("l").geometry.size, sizeCase.expected);
    EXPECT_EQ(measurer.askedMaxWidths, (std::vector<std::int64_t>{10}));
  }
}

TEST_F(RelationshipPositionResetsTest, LabelResetRefusedBeforeAnythingIsWritten) {
  const Diagram before = diagram;
  const DiagramError missing = DiagramError::relationshipLabelMissing("none");
  expectThrows(
      [&] {
        computeBackwardRelationshipLabelsPositionsResetSpecification(diagram, {{"l", "none"}});
      },
      missing);
  expectThrows([&] { resetLabels({"l", "m", "none"}); }, missing);

  const RelationshipLabelGeometry moved(SubGridPoint(0, 0), GridSize(5, 5));
  struct Case {
    std::string name;
    RelationshipLabelsPositionsResetBackwardSpecification backward;
  };
  const Case cases[] = {
      // A state for a label that is gone: refused before the geometries are written.
      {"StateOfAMissingLabel",
       {{{"l", State::default_}, {"none", State::default_}}, ObjectsGeometryChange({}, {}, {{"l", moved}})}},
      // A geometry for a label that is gone: refused before the states are written.
      {"GeometryOfAMissingLabel",
       {{{"l", State::default_}}, ObjectsGeometryChange({}, {}, {{"l", moved}, {"none", moved}})}},
  };
  for (const Case& refused : cases) {
    SCOPED_TRACE(refused.name);
    expectThrows(
        [&] {
          resetRelationshipLabelsPositions(
              diagram, RelationshipLabelsPositionsResetOperationSpecification::backward(refused.backward), measurer);
        },
        missing);
  }
  expectSameDiagram(diagram, before);
}

TEST_F(RelationshipPositionResetsTest, FilterKeepsOnlyAdjustedLabels) {
  EXPECT_EQ(filterIdentifiersOfAdjustedRelationshipLabels(diagram, {"l", "m"}), (LabelIdSet{"l", "m"}));
  setLabelAdjustmentState(diagram, "m", State::default_);
  EXPECT_EQ(filterIdentifiersOfAdjustedRelationshipLabels(diagram, {"l", "m"}), (LabelIdSet{"l"}));
  EXPECT_EQ(filterIdentifiersOfAdjustedRelationshipLabels(diagram, {"m"}), LabelIdSet{});
  EXPECT_EQ(filterIdentifiersOfAdjustedRelationshipLabels(diagram, {}), LabelIdSet{});
  expectThrows(
      [&] {
        filterIdentifiersOfAdjustedRelationshipLabels(diagram, {"l", "none"});
      },
      DiagramError::relationshipLabelMissing("none"));

  // What the reset command does with it: reset only the adjusted ones.
  resetLabels(filterIdentifiersOfAdjustedRelationshipLabels(diagram, {"l", "m"}));
  EXPECT_EQ(filterIdentifiersOfAdjustedRelationshipLabels(diagram, {"l", "m"}), LabelIdSet{});
}

TEST_F(RelationshipPositionResetsTest, EmptySetsGiveEmptyEffectsAndChangeNothing) {
  const Diagram before = diagram;
  EXPECT_EQ(resetRoutes({}), RelationshipsRoutesResetEffect{});
  EXPECT_EQ(undoRoutes(), RelationshipsRoutesResetEffect{});
  EXPECT_EQ(resetLabels({}), RelationshipLabelsPositionsResetEffect{});
  EXPECT_EQ(undoLabels(), RelationshipLabelsPositionsResetEffect{});
  EXPECT_TRUE(measurer.askedMaxWidths.empty());
  expectSameDiagram(diagram, before);
}

// ---- Forward then backward ----

struct RoundTripCase {
  std::string name;
  std::function<std::function<void(Diagram&)>(Diagram&, RelationshipLabelCaptionMeasuring&)> edit;
};

std::function<void(Diagram&)> routesReset(Diagram& diagram, const RelationshipIdSet& relationships) {
  RelationshipsRoutesResetForwardSpecification forward{relationships};
  auto backward = computeBackwardRelationshipRoutesResetSpecification(diagram, forward);
  resetRelationshipsRoutes(diagram, RelationshipsRoutesResetOperationSpecification::forward(forward));
  return [backward](Diagram& target) {
    resetRelationshipsRoutes(target, RelationshipsRoutesResetOperationSpecification::backward(backward));
  };
}

std::function<void(Diagram&)> labelsReset(Diagram& diagram, const LabelIdSet& labels,
                                          RelationshipLabelCaptionMeasuring& measurer) {
  RelationshipLabelsPositionsResetForwardSpecification forward{labels};
  auto backward = computeBackwardRelationshipLabelsPositionsResetSpecification(diagram, forward);
  resetRelationshipLabelsPositions(diagram, RelationshipLabelsPositionsResetOperationSpecification::forward(forward),
                                   measurer);
  return [backward, &measurer](Diagram& target) {
    resetRelationshipLabelsPositions(target, RelationshipLabelsPositionsResetOperationSpecification::backward(backward),
                                     measurer);
  };
}

class RelationshipPositionResetsRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RelationshipPositionResetsRoundTrip, ForwardThenBackwardGivesTheDiagramBack) {
  Diagram diagram = shapedDiagram();
  CharacterMeasurer measurer;
  const Diagram before = diagram;
  std::function<void(Diagram&)> undo = GetParam().edit(diagram, measurer);
  expectConsistent(diagram);
  undo(diagram);
  expectSameDiagram(diagram, before);

  // Redone and undone again, the same both times.
  GetParam().edit(diagram, measurer)(diagram);
  expectSameDiagram(diagram, before);
}

INSTANTIATE_TEST_SUITE_P(
    Resets, RelationshipPositionResetsRoundTrip,
    testing::Values(RoundTripCase{"RoutesOfAllRelationships",
                                  [](Diagram& diagram, RelationshipLabelCaptionMeasuring&) {
                                    return routesReset(diagram, {"r", "s", "q"});
                                  }},
                    RoundTripCase{"LabelPositions",
                                  [](Diagram& diagram, RelationshipLabelCaptionMeasuring& measurer) {
                                    return labelsReset(diagram, {"l", "m"}, measurer);
                                  }},
                    RoundTripCase{"LabelPositionOfOneLabel",
                                  [](Diagram& diagram, RelationshipLabelCaptionMeasuring& measurer) {
                                    return labelsReset(diagram, {"m"}, measurer);
                                  }}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

}  // namespace
}  // namespace plexa_model
