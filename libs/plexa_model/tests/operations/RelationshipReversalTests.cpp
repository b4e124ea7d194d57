#include "plexa_model/operations/RelationshipReversal.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "operations/RelationshipEndLockingTestSupport.h"
#include "plexa_model/operations/RelationshipEndLocking.h"

namespace plexa_model {
namespace {

using namespace endlockingtest;

using ReversalSpecification = RelationshipsReversalOperationSpecification;

RelationshipsReversalEffect reverseForward(Diagram& diagram, RelationshipIdSet relationships) {
  return reverseRelationships(diagram, ReversalSpecification::forward({std::move(relationships)}));
}

// The drawn path: each segment as the stretch it covers, whichever way it is walked.
std::vector<std::array<std::int64_t, 4>> drawnSegments(const Route& route) {
  std::vector<std::array<std::int64_t, 4>> segments;
  for (const GridSegment& segment : route.gridSegments())
    segments.push_back({segment.minPoint().x.value, segment.minPoint().y.value, segment.maxPoint().x.value,
                        segment.maxPoint().y.value});
  std::ranges::sort(segments);
  return segments;
}

// a below the route's source, b below its target; r goes up, right and down again, in front of s.
Diagram archedRouteDiagram() {
  return DiagramBuilder()
      .element("a", GridRect(-2, 10, 4, 4))
      .element("b", GridRect(8, 10, 4, 4))
      .relationship(
          "r", "a", "b", fixedAt(GridRectEdge::top), AttachmentKind::dynamic(),
          routetest::routeThrough({{0, 10}, {0, 0}, {10, 0}, {10, 10}}, RouteSourceTargetOrdering::sourceBelowTarget,
                                  RouteAdjustmentState::adjusted))
      .relationship("s", "b", "a")
      .label("l", "r", SubGridPoint(10, -2), GridSize(4, 1))
      .build();
}

TEST(RelationshipReversal, ExchangesTheEndsAndWalksTheRouteTheOtherWay) {
  Diagram diagram = archedRouteDiagram();
  const Diagram before = diagram;

  EXPECT_EQ(reverseForward(diagram, {"r"}), (RelationshipsReversalEffect{{"r"}, {"l"}}));

  const Relationship& reversed = diagram.loadRelationship("r");
  EXPECT_EQ(reversed.sourceAttachmentIdentifier, AttachmentId("r.target"));
  EXPECT_EQ(reversed.targetAttachmentIdentifier, AttachmentId("r.source"));
  // End points change roles keeping their directions; bends are met the other way round.
  EXPECT_EQ(reversed.geometry.route().data(),
            (RouteData{{{10, 10}, GridDirection::down},
                       {{0, 10}, GridDirection::down},
                       {{{10, 0}, GridDirectionChange::upLeft}, {{0, 0}, GridDirectionChange::leftDown}},
                       RouteSourceTargetOrdering::sourceAboveTarget,
                       RouteAdjustmentState::adjusted}));
  EXPECT_EQ(reversed.identifier, RelationshipId("r"));
  EXPECT_EQ(reversed.typeIdentifier, before.loadRelationship("r").typeIdentifier);
  EXPECT_EQ(reversed.labelPositionsToIdentifiers, before.loadRelationship("r").labelPositionsToIdentifiers);

  // Attachments, labels, the other relationship and the drawing order stay.
  Diagram expected = before;
  expected.data.relationships.mutate().at("r") = reversed;
  expectSameDiagram(diagram, expected);
  expectFrameUnionCurrent(diagram);
}

TEST(RelationshipReversal, OrderingIsSeenFromTheOtherEnd) {
  const std::array<std::array<RouteSourceTargetOrdering, 2>, 3> cases = {{
      {RouteSourceTargetOrdering::same, RouteSourceTargetOrdering::same},
      {RouteSourceTargetOrdering::sourceBelowTarget, RouteSourceTargetOrdering::sourceAboveTarget},
      {RouteSourceTargetOrdering::sourceAboveTarget, RouteSourceTargetOrdering::sourceBelowTarget},
  }};
  for (const auto& [stored, reversed] : cases) {
    SCOPED_TRACE(std::string(toString(stored)));
    Diagram diagram = DiagramBuilder()
                          .element("a", GridRect(0, 0, 4, 4))
                          .element("b", GridRect(10, 0, 4, 4))
                          .relationship("r", "a", "b", AttachmentKind::dynamic(), AttachmentKind::dynamic(),
                                        routetest::routeThrough({{4, 2}, {10, 2}}, stored))
                          .build();
    reverseForward(diagram, {"r"});
    EXPECT_EQ(diagram.loadRelationship("r").geometry.route().ordering(), reversed);
  }
}

TEST(RelationshipReversal, RouteWithoutMidPointsHasOnlyItsEndsExchanged) {
  Diagram diagram = endDirectionsDiagram();
  reverseForward(diagram, {"t"});
  const Relationship& t = diagram.loadRelationship("t");
  EXPECT_EQ(t.sourceAttachmentIdentifier, AttachmentId("t.target"));
  EXPECT_EQ(t.targetAttachmentIdentifier, AttachmentId("t.source"));
  EXPECT_EQ(t.geometry.route(), routetest::routeThrough({{20, 2}, {14, 2}}, RouteSourceTargetOrdering::same));
}

// The reversed route derives its control points, segments, path, frame and length from its own
// data, not from what the route read before the reversal had cached; a copy taken before keeps
// reading the old route.
TEST(RelationshipReversal, ReversedRouteDerivesItsGeometryAfresh) {
  Diagram diagram = archedRouteDiagram();
  const Route& stored = diagram.loadRelationship("r").geometry.route();
  const std::vector<GridPoint> pointsBefore = stored.gridPoints();
  stored.segments();
  stored.gridPath();
  stored.frame();
  stored.length();
  const Diagram copy = diagram;

  reverseForward(diagram, {"r"});

  const Route& reversed = diagram.loadRelationship("r").geometry.route();
  const Route fresh(reversed.data());
  std::vector<GridPoint> reversedPoints(pointsBefore.rbegin(), pointsBefore.rend());
  EXPECT_EQ(reversed.gridPoints(), reversedPoints);
  EXPECT_EQ(reversed.gridPoints(), fresh.gridPoints());
  EXPECT_EQ(reversed.segments(), fresh.segments());
  EXPECT_EQ(reversed.gridSegments(), fresh.gridSegments());
  EXPECT_EQ(reversed.gridPath(), fresh.gridPath());
  EXPECT_EQ(reversed.frame(), fresh.frame());
  EXPECT_EQ(reversed.length(), fresh.length());
  EXPECT_EQ(copy.loadRelationship("r").geometry.route().gridPoints(), pointsBefore);
}

TEST(RelationshipReversal, TwiceIsTheIdentityAndTheDrawnPathNeverChanges) {
  std::mt19937 random(7);
  std::vector<Diagram> diagrams = {archedRouteDiagram(), endDirectionsDiagram()};
  for (int round = 0; round < 5; ++round) diagrams.push_back(randomDiagram(random, 6, 10));
  for (Diagram& diagram : diagrams) {
    const Diagram before = diagram;
    auto identifiers = diagram.allRelationshipIdentifiers();
    const RelationshipIdSet all(identifiers.begin(), identifiers.end());

    reverseForward(diagram, all);
    for (const Relationship& relationship : before.allRelationships()) {
      SCOPED_TRACE(relationship.identifier.rawIdentifier());
      const Route& reversed = diagram.loadRelationship(relationship.identifier).geometry.route();
      EXPECT_NE(reversed, relationship.geometry.route());
      EXPECT_EQ(drawnSegments(reversed), drawnSegments(relationship.geometry.route()));
      EXPECT_EQ(reversed.frame(), relationship.geometry.frame());
    }
    expectFrameUnionCurrent(diagram);

    reverseForward(diagram, all);
    expectSameDiagram(diagram, before);
  }
}

TEST(RelationshipReversal, EmptySetChangesNothing) {
  Diagram diagram = archedRouteDiagram();
  const Diagram before = diagram;
  EXPECT_EQ(reverseForward(diagram, {}), RelationshipsReversalEffect{});
  expectSameDiagram(diagram, before);
  EXPECT_TRUE(diagram.data.relationships.sharesStorageWith(before.data.relationships));
}

TEST(RelationshipReversal, MissingRelationshipIsReportedBeforeAnythingChanges) {
  Diagram diagram = endDirectionsDiagram();
  const Diagram before = diagram;
  expectThrows([&] { reverseForward(diagram, {"r", "s", "x", "t"}); }, DiagramError::relationshipMissing("x"));
  expectSameDiagram(diagram, before);
  expectThrows(
      [&] {
        reverseRelationships(diagram, ReversalSpecification::backward({{"t", "x"}}));
      },
      DiagramError::relationshipMissing("x"));
  expectSameDiagram(diagram, before);
}

TEST(RelationshipReversal, BackwardIsTheSameReversal) {
  Diagram diagram = endDirectionsDiagram();
  const RelationshipsReversalBackwardSpecification backward =
      computeBackwardRelationshipReversalSpecification(diagram, {{"r", "x"}});
  EXPECT_EQ(backward, (RelationshipsReversalBackwardSpecification{{"r", "x"}}));

  Diagram forwardReversed = diagram;
  reverseForward(forwardReversed, {"r", "s"});
  EXPECT_EQ(reverseRelationships(diagram, ReversalSpecification::backward({{"r", "s"}})),
            (RelationshipsReversalEffect{{"r", "s"}, {"l"}}));
  expectSameDiagram(diagram, forwardReversed);
}

TEST(RelationshipReversal, BackwardUndoesForward) {
  Diagram diagram = endDirectionsDiagram();
  storeAttachmentKind(diagram, "s.target", fixedAt(GridRectEdge::bottom));
  expectBackwardUndoesForward<RelationshipsReversalForwardSpecification, RelationshipsReversalBackwardSpecification>(
      diagram, RelationshipsReversalForwardSpecification{{"r", "s", "t"}}, reverseRelationships,
      computeBackwardRelationshipReversalSpecification);
}

// Locking after a reversal reads the roles the ends have now; undoing both in reverse order gives
// the first diagram back.
TEST(RelationshipReversal, LockAfterReversalFollowsTheNewEndsAndBothUndo) {
  Diagram diagram = archedRouteDiagram();
  const Diagram before = diagram;
  const RelationshipsReversalForwardSpecification reversal{{"r"}};
  const RelationshipsReversalBackwardSpecification reversalBackward =
      computeBackwardRelationshipReversalSpecification(diagram, reversal);
  reverseRelationships(diagram, ReversalSpecification::forward(reversal));

  const RelationshipsLockForwardSpecification lock =
      RelationshipsLockForwardSpecification::forSingleRelationshipIdentifiedBy("r", {RelationshipEnd::source},
                                                                               RelationshipEndLockOperation::lock);
  const RelationshipsLockBackwardSpecification lockBackward =
      computeBackwardRelationshipsLockSpecification(diagram, lock);
  lockRelationships(diagram, RelationshipsLockOperationSpecification::forward(lock));
  // The new source is b's attachment, whose route end points down into b's top edge.
  EXPECT_EQ(diagram.loadAttachment("r.target").kind, fixedAt(GridRectEdge::top));
  EXPECT_EQ(diagram.loadAttachment("r.source").kind, fixedAt(GridRectEdge::top));

  lockRelationships(diagram, RelationshipsLockOperationSpecification::backward(lockBackward));
  reverseRelationships(diagram, ReversalSpecification::backward(reversalBackward));
  expectSameDiagram(diagram, before);
}

}  // namespace
}  // namespace plexa_model
