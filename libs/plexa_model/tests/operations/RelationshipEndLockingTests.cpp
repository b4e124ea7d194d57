#include "plexa_model/operations/RelationshipEndLocking.h"

#include <functional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "operations/RelationshipEndLockingTestSupport.h"
#include "plexa_model/operations/RelationshipRerouting.h"

namespace plexa_model {
namespace {

using namespace endlockingtest;

using LockSpecification = RelationshipsLockOperationSpecification;
using Operation = RelationshipEndLockOperation;
using KindsByEnd = std::unordered_map<RelationshipEnd, AttachmentKind>;

RelationshipsLockEffect lockForward(Diagram& diagram, const RelationshipsLockForwardSpecification& forward) {
  return lockRelationships(diagram, LockSpecification::forward(forward));
}

RelationshipsLockForwardSpecification single(const RelationshipId& relationship, RelationshipEndSet ends,
                                             Operation operation) {
  return RelationshipsLockForwardSpecification::forSingleRelationshipIdentifiedBy(relationship, std::move(ends),
                                                                                  operation);
}

struct LockedEnd {
  RelationshipId relationship;
  RelationshipEnd end;
  GridDirection endPointDirection;
  GridRectEdge anchorEdge;
};

TEST(RelationshipEndLocking, LockingADynamicEndFixesItAtTheEdgeItsRouteEntersAndChangesNothingElse) {
  const std::vector<LockedEnd> cases = {
      {"r", RelationshipEnd::source, GridDirection::right, GridRectEdge::left},
      {"r", RelationshipEnd::target, GridDirection::down, GridRectEdge::top},
      {"s", RelationshipEnd::target, GridDirection::up, GridRectEdge::bottom},
      {"t", RelationshipEnd::source, GridDirection::left, GridRectEdge::right},
  };
  for (const LockedEnd& locked : cases) {
    SCOPED_TRACE(locked.relationship.rawIdentifier() + " " + std::string(toString(locked.end)));
    Diagram diagram = endDirectionsDiagram();
    ASSERT_EQ(diagram.loadRelationship(locked.relationship).geometry.route().endPoint(routeEnd(locked.end)).direction,
              locked.endPointDirection);
    Diagram expected = diagram;
    storeAttachmentKind(expected, diagram.identifierOfAttachmentAtRelationship(locked.relationship, locked.end),
                        fixedAt(locked.anchorEdge));

    EXPECT_EQ(lockForward(diagram, single(locked.relationship, {locked.end}, Operation::lock)),
              RelationshipsLockEffect{{locked.relationship}});
    // Only the one kind: routes, labels, the other end and the drawing order stay.
    expectSameDiagram(diagram, expected);
  }
}

TEST(RelationshipEndLocking, LockingAFixedEndKeepsItsAnchorEvenWhereTheRouteEntersElsewhere) {
  Diagram diagram = endDirectionsDiagram();
  // r's source route end enters a's left edge.
  storeAttachmentKind(diagram, "r.source", fixedAt(GridRectEdge::top));
  const Diagram before = diagram;
  lockForward(diagram, single("r", {RelationshipEnd::source}, Operation::lock));
  expectSameDiagram(diagram, before);
}

TEST(RelationshipEndLocking, UnlockingMakesEveryEndDynamicAndLeavesDynamicEndsAsTheyAre) {
  Diagram diagram = endDirectionsDiagram();
  storeAttachmentKind(diagram, "r.source", fixedAt(GridRectEdge::left));
  storeAttachmentKind(diagram, "s.target", fixedAt(GridRectEdge::right));
  Diagram expected = endDirectionsDiagram();

  const RelationshipsLockEffect effect = lockForward(
      diagram,
      RelationshipsLockForwardSpecification::forMultipleRelationshipsIndentifiedBy({"r", "s"}, Operation::unlock));

  EXPECT_EQ(effect, (RelationshipsLockEffect{{"r", "s"}}));
  expectSameDiagram(diagram, expected);
}

TEST(RelationshipEndLocking, EffectNamesEveryRelationshipOfTheSpecificationEvenWithoutAChange) {
  Diagram diagram = endDirectionsDiagram();
  storeAttachmentKind(diagram, "t.source", fixedAt(GridRectEdge::right));
  const Diagram before = diagram;
  // r is already dynamic, t's source already fixed: unlocking r and locking t change nothing.
  EXPECT_EQ(lockForward(diagram, single("r", {RelationshipEnd::source}, Operation::unlock)),
            RelationshipsLockEffect{{"r"}});
  EXPECT_EQ(lockForward(diagram, single("t", {RelationshipEnd::source}, Operation::lock)),
            RelationshipsLockEffect{{"t"}});
  expectSameDiagram(diagram, before);
  EXPECT_TRUE(diagram.data.attachments.sharesStorageWith(before.data.attachments));

  EXPECT_EQ(lockForward(diagram, {{}, Operation::lock}), RelationshipsLockEffect{});
  expectSameDiagram(diagram, before);
}

TEST(RelationshipEndLocking, NamedConstructorsListTheEnds) {
  const RelationshipsLockForwardSpecification multiple =
      RelationshipsLockForwardSpecification::forMultipleRelationshipsIndentifiedBy({"r", "s", "t"}, Operation::lock);
  EXPECT_EQ(multiple.operation, Operation::lock);
  EXPECT_EQ(multiple.relationshipIdentifiersToEnds,
            (std::unordered_map<RelationshipId, RelationshipEndSet>{
                {"r", bothRelationshipEnds()}, {"s", bothRelationshipEnds()}, {"t", bothRelationshipEnds()}}));

  const RelationshipsLockForwardSpecification one = single("s", {RelationshipEnd::target}, Operation::unlock);
  EXPECT_EQ(one.operation, Operation::unlock);
  EXPECT_EQ(one.relationshipIdentifiersToEnds,
            (std::unordered_map<RelationshipId, RelationshipEndSet>{{"s", {RelationshipEnd::target}}}));
}

TEST(RelationshipEndLocking, BackwardSpecificationRecordsThePreviousKindOfEachNamedEnd) {
  Diagram diagram = endDirectionsDiagram();
  storeAttachmentKind(diagram, "r.target", fixedAt(GridRectEdge::left));
  const RelationshipsLockBackwardSpecification backward = computeBackwardRelationshipsLockSpecification(
      diagram, RelationshipsLockForwardSpecification{{{"r", bothRelationshipEnds()}, {"t", {RelationshipEnd::target}}},
                                                     Operation::lock});

  ASSERT_EQ(backward.identifiersToEndLockSpecifications.size(), 2u);
  const RelationshipEndLockSpecification& r = backward.identifiersToEndLockSpecifications.at("r");
  EXPECT_EQ(r.endsToOperations,
            (std::unordered_map<RelationshipEnd, Operation>{{RelationshipEnd::source, Operation::unlock},
                                                            {RelationshipEnd::target, Operation::lock}}));
  EXPECT_EQ(r.endsToAttachmentKinds, (KindsByEnd{{RelationshipEnd::source, AttachmentKind::dynamic()},
                                                 {RelationshipEnd::target, fixedAt(GridRectEdge::left)}}));
  EXPECT_EQ(backward.identifiersToEndLockSpecifications.at("t"),
            RelationshipEndLockSpecification::restoring({{RelationshipEnd::target, AttachmentKind::dynamic()}}));
}

struct LockRoundTrip {
  std::string name;
  RelationshipsLockForwardSpecification forward;
};

void PrintTo(const LockRoundTrip& roundTrip, std::ostream* stream) { *stream << roundTrip.name; }

class RelationshipEndLockingRoundTrip : public testing::TestWithParam<LockRoundTrip> {};

// Some ends start fixed, one at an anchor its route does not enter through.
TEST_P(RelationshipEndLockingRoundTrip, BackwardGivesTheDiagramBackExactly) {
  Diagram diagram = endDirectionsDiagram();
  storeAttachmentKind(diagram, "r.target", fixedAt(GridRectEdge::top));
  storeAttachmentKind(diagram, "s.source", fixedAt(GridRectEdge::bottom));
  expectBackwardUndoesForward<RelationshipsLockForwardSpecification, RelationshipsLockBackwardSpecification>(
      diagram, GetParam().forward, lockRelationships, computeBackwardRelationshipsLockSpecification);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RelationshipEndLockingRoundTrip,
    testing::Values(
        LockRoundTrip{"LockEveryEnd",
                      RelationshipsLockForwardSpecification::forMultipleRelationshipsIndentifiedBy({"r", "s", "t"},
                                                                                                   Operation::lock)},
        LockRoundTrip{"UnlockEveryEnd",
                      RelationshipsLockForwardSpecification::forMultipleRelationshipsIndentifiedBy({"r", "s", "t"},
                                                                                                   Operation::unlock)},
        LockRoundTrip{"UnlockTheEndWhoseAnchorDisagreesWithItsRoute",
                      single("s", {RelationshipEnd::source}, Operation::unlock)},
        LockRoundTrip{"LockOneDynamicEnd", single("t", {RelationshipEnd::target}, Operation::lock)}),
    [](const testing::TestParamInfo<LockRoundTrip>& info) { return info.param.name; });

TEST(RelationshipEndLocking, UndoingAnUnlockGivesBackAnAnchorTheRouteNoLongerAgreesWith) {
  Diagram diagram = endDirectionsDiagram();
  // s's source route end enters c's left edge; its anchor says bottom.
  storeAttachmentKind(diagram, "s.source", fixedAt(GridRectEdge::bottom));
  const RelationshipsLockForwardSpecification forward = single("s", {RelationshipEnd::source}, Operation::unlock);
  const RelationshipsLockBackwardSpecification backward =
      computeBackwardRelationshipsLockSpecification(diagram, forward);
  lockForward(diagram, forward);
  ASSERT_EQ(diagram.loadAttachment("s.source").kind, AttachmentKind::dynamic());

  EXPECT_EQ(lockRelationships(diagram, LockSpecification::backward(backward)), RelationshipsLockEffect{{"s"}});
  EXPECT_EQ(diagram.loadAttachment("s.source").kind, fixedAt(GridRectEdge::bottom));
}

TEST(RelationshipEndLocking, BackwardEndsWithoutARecordedKindGetTheirOperation) {
  Diagram diagram = endDirectionsDiagram();
  storeAttachmentKind(diagram, "t.target", fixedAt(GridRectEdge::top));
  RelationshipsLockBackwardSpecification backward;
  backward.identifiersToEndLockSpecifications.emplace(
      "t", RelationshipEndLockSpecification(
               {{RelationshipEnd::source, Operation::lock}, {RelationshipEnd::target, Operation::unlock}}));

  EXPECT_EQ(lockRelationships(diagram, LockSpecification::backward(backward)), RelationshipsLockEffect{{"t"}});
  EXPECT_EQ(diagram.loadAttachment("t.source").kind, fixedAt(GridRectEdge::right));
  EXPECT_EQ(diagram.loadAttachment("t.target").kind, AttachmentKind::dynamic());
}

struct RefusedLock {
  std::string name;
  std::function<void(Diagram&)> damage;
  RelationshipsLockForwardSpecification forward;
  DiagramError error;
};

// Several good relationships beside the bad one, so that some come before it whatever the
// iteration order: none of them may keep a new kind.
TEST(RelationshipEndLocking, RefusedEditsLeaveTheDiagramAsItWas) {
  const auto everyRelationship = [](Operation operation) {
    return RelationshipsLockForwardSpecification::forMultipleRelationshipsIndentifiedBy({"r", "s", "t"}, operation);
  };
  RelationshipsLockForwardSpecification withUnknown = everyRelationship(Operation::lock);
  withUnknown.relationshipIdentifiersToEnds.emplace("x", bothRelationshipEnds());
  const std::vector<RefusedLock> cases = {
      {"unknown relationship", [](Diagram&) {}, withUnknown, DiagramError::relationshipMissing("x")},
      {"missing attachment, lock", [](Diagram& d) { d.data.attachments.mutate().erase("s.target"); },
       everyRelationship(Operation::lock), DiagramError::attachmentMissing("s.target")},
      {"missing attachment, unlock", [](Diagram& d) { d.data.attachments.mutate().erase("s.target"); },
       everyRelationship(Operation::unlock), DiagramError::attachmentMissing("s.target")},
      {"dynamic attachment of an unknown relationship",
       [](Diagram& d) { d.data.attachments.mutate().at("t.target").relationshipIdentifier = RelationshipId("gone"); },
       everyRelationship(Operation::lock), DiagramError::relationshipMissing("gone")},
  };
  for (const RefusedLock& refused : cases) {
    SCOPED_TRACE(refused.name);
    Diagram diagram = endDirectionsDiagram();
    storeAttachmentKind(diagram, "r.source", fixedAt(GridRectEdge::left));
    refused.damage(diagram);
    const Diagram before = diagram;
    expectThrows([&] { lockForward(diagram, refused.forward); }, refused.error);
    expectSameDiagram(diagram, before);
  }
}

TEST(RelationshipEndLocking, RefusedBackwardLeavesTheDiagramAsItWasAndTheQueryReportsMissingObjects) {
  Diagram diagram = endDirectionsDiagram();
  const RelationshipsLockForwardSpecification forward =
      RelationshipsLockForwardSpecification::forMultipleRelationshipsIndentifiedBy({"r", "s", "t"}, Operation::lock);
  RelationshipsLockBackwardSpecification backward = computeBackwardRelationshipsLockSpecification(diagram, forward);
  lockForward(diagram, forward);

  RelationshipsLockBackwardSpecification stale = backward;
  stale.identifiersToEndLockSpecifications.emplace(
      "x", RelationshipEndLockSpecification::restoring({{RelationshipEnd::source, AttachmentKind::dynamic()}}));
  const Diagram locked = diagram;
  expectThrows([&] { lockRelationships(diagram, LockSpecification::backward(stale)); },
               DiagramError::relationshipMissing("x"));
  expectSameDiagram(diagram, locked);

  diagram.data.attachments.mutate().erase("t.source");
  const Diagram damaged = diagram;
  expectThrows([&] { lockRelationships(diagram, LockSpecification::backward(backward)); },
               DiagramError::attachmentMissing("t.source"));
  expectSameDiagram(diagram, damaged);

  expectThrows(
      [&] {
        computeBackwardRelationshipsLockSpecification(diagram, single("x", {RelationshipEnd::source}, Operation::lock));
      },
      DiagramError::relationshipMissing("x"));
  expectThrows(
      [&] {
        computeBackwardRelationshipsLockSpecification(diagram, single("t", {RelationshipEnd::source}, Operation::lock));
      },
      DiagramError::attachmentMissing("t.source"));
}

// The route adjustment near an end reads the edge the route enters through, never the anchor.
TEST(RouteEndAttachmentInfoOfAStoredRelationship, EndPointingLeftGivesTheRightEdgeWhateverTheAnchorSays) {
  Diagram diagram = endDirectionsDiagram();
  const GridRect aFrame(10, 0, 4, 4);
  ASSERT_EQ(diagram.loadRelationship("t").geometry.route().sourceEndPoint().direction, GridDirection::left);
  for (GridRectEdge edge : {GridRectEdge::top, GridRectEdge::right, GridRectEdge::bottom, GridRectEdge::left}) {
    SCOPED_TRACE(std::string(toString(edge)));
    storeAttachmentKind(diagram, "t.source", fixedAt(edge));
    EXPECT_EQ(computeRouteEndAttachmentInfo(diagram, "t", RelationshipEnd::source),
              RouteEndAttachmentInfo::fixed(RouteFixedEndAttachmentInfo({aFrame}, GridRectEdge::right)));
  }
  storeAttachmentKind(diagram, "t.source", AttachmentKind::dynamic());
  EXPECT_EQ(computeRouteEndAttachmentInfo(diagram, "t", RelationshipEnd::source),
            RouteEndAttachmentInfo::dynamic(RouteDynamicEndAttachmentInfo({aFrame}, GridRectEdge::right)));
}

}  // namespace
}  // namespace plexa_model
