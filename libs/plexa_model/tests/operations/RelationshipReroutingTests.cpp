#include "plexa_model/operations/RelationshipRerouting.h"

#include <gtest/gtest.h>

#include "operations/RelationshipOperationsTestSupport.h"
#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/routes/RouteDefinition.h"

namespace plexa_model {
namespace {

using namespace relationshipoperationstest;

// r runs from a's right anchor to b (dynamic), b stored after a; a self-relationship on c.
class RelationshipReroutingTest : public ::testing::Test {
 protected:
  const GridRect aFrame{0, 0, 4, 4};
  const GridRect bFrame{10, 0, 4, 4};
  const RouteEndDefinition aRight = RouteEndDefinition::fixed(GridPort(4, 2, GridDirection::right));
  Diagram diagram = DiagramBuilder()
                        .element("a", aFrame)
                        .element("b", bFrame)
                        .element("c", GridRect(0, 20, 4, 4))
                        .relationship("r", "a", "b", fixedRight, dynamic,
                                      routeFrom(aRight, RouteEndDefinition::dynamic({bFrame})))
                        .relationship("self", "c", "c", dynamic, dynamic,
                                      routeFrom(RouteEndDefinition::dynamic({GridRect(0, 20, 4, 4)}),
                                                RouteEndDefinition::dynamic({GridRect(0, 20, 4, 4)}), {},
                                                RouteSourceTargetOrdering::same))
                        .build();
  const ElementIdentifiersToGeometries movedB{{"b", ElementGeometry(GridRect(10, 12, 4, 4), SubGridSize(2, 1))}};
  const ElementIdentifiersToGeometries movedA{{"a", ElementGeometry(GridRect(20, 20, 6, 4), SubGridSize(2, 1))}};
};

TEST_F(RelationshipReroutingTest, EndDefinitionsFromTheContextOrTheStoredElements) {
  EXPECT_EQ(computeRouteEndDefinition(diagram, "r", RelationshipEnd::source), aRight);
  EXPECT_EQ(computeRouteEndDefinition(diagram, "r", RelationshipEnd::target), RouteEndDefinition::dynamic({bFrame}));

  const ElementIdSet none;
  // a's new frame is 6 wide at (20, 20): its right anchor moves to (26, 22).
  EXPECT_EQ(computeRouteEndDefinition(diagram, "r", RelationshipEnd::source, ElementGeometryContext(movedA, none)),
            RouteEndDefinition::fixed(GridPort(26, 22, GridDirection::right)));
  EXPECT_EQ(computeRouteEndDefinition(diagram, "r", RelationshipEnd::target, ElementGeometryContext(movedB, none)),
            RouteEndDefinition::dynamic({GridRect(10, 12, 4, 4)}));

  // An element the context gives a geometry for is not loaded.
  Diagram withoutA = diagram;
  withoutA.data.elements.mutate().erase("a");
  EXPECT_EQ(computeRouteEndDefinition(withoutA, "r", RelationshipEnd::source, ElementGeometryContext(movedA, none)),
            RouteEndDefinition::fixed(GridPort(26, 22, GridDirection::right)));
  expectThrows([&] { computeRouteEndDefinition(withoutA, "r", RelationshipEnd::source); },
               DiagramError::elementMissing("a"));
  expectThrows([&] { computeRouteEndDefinition(diagram, "none", RelationshipEnd::source); },
               DiagramError::relationshipMissing("none"));
  Diagram withoutAttachment = diagram;
  withoutAttachment.data.attachments.mutate().erase("r.target");
  expectThrows([&] { computeRouteEndDefinition(withoutAttachment, "r", RelationshipEnd::target); },
               DiagramError::attachmentMissing("r.target"));
}

TEST_F(RelationshipReroutingTest, AttachmentInfosFollowTheStoredRoute) {
  Route shaped = routetest::routeThrough({{4, 2}, {6, 2}, {6, -3}, {12, -3}, {12, 0}},
                                         RouteSourceTargetOrdering::sourceAboveTarget, RouteAdjustmentState::adjusted);
  diagram.data.relationships.mutate().at("r").geometry = RelationshipGeometry(shaped);

  // The attachment edges come from the route's end directions, not from the anchors: the route
  // leaves a through its right edge and enters b through its top.
  EXPECT_EQ(computeRouteEndAttachmentInfo(diagram, "r", RelationshipEnd::source),
            RouteEndAttachmentInfo::fixed(RouteFixedEndAttachmentInfo({aFrame}, GridRectEdge::right)));
  EXPECT_EQ(computeRouteEndAttachmentInfo(diagram, "r", RelationshipEnd::target),
            RouteEndAttachmentInfo::dynamic(RouteDynamicEndAttachmentInfo({bFrame}, GridRectEdge::top)));
  // A fixed right anchor whose stored route enters through the top edge.
  diagram.data.relationships.mutate().at("r").geometry =
      RelationshipGeometry(routetest::routeThrough({{2, 0}, {2, -2}, {12, -2}, {12, 0}}));
  EXPECT_EQ(computeRouteEndAttachmentInfo(diagram, "r", RelationshipEnd::source).attachmentEdge(), GridRectEdge::top);
}

TEST_F(RelationshipReroutingTest, RelationshipOrdering) {
  const ElementIdSet none;
  EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, "r"), RouteSourceTargetOrdering::sourceBelowTarget);
  EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, "r", ElementGeometryContext(movedA, {"a"})),
            RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, "r", ElementGeometryContext(movedB, {"b"})),
            RouteSourceTargetOrdering::sourceBelowTarget);
  EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, "self", ElementGeometryContext(movedA, {"c"})),
            RouteSourceTargetOrdering::same);

  // Without front elements the stored ordering stands, whatever the drawing order says.
  diagram.data.relationships.mutate().at("r").geometry =
      RelationshipGeometry(routeFrom(aRight, RouteEndDefinition::dynamic({bFrame}), {},
                                     RouteSourceTargetOrdering::sourceAboveTarget));
  EXPECT_EQ(computeRouteSourceTargetOrdering(diagram, "r", ElementGeometryContext(movedA, none)),
            RouteSourceTargetOrdering::sourceAboveTarget);
  expectThrows([&] { computeRouteSourceTargetOrdering(diagram, "none"); }, DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipReroutingTest, NoEndsGiveTheStoredGeometry) {
  RelationshipReroutingResult result = rerouteRelationship(diagram, "r", RelationshipEndSet{});
  EXPECT_EQ(result.geometry.route(), diagram.loadRelationship("r").geometry.route());
  EXPECT_TRUE(result.extendedEnds.empty());
  EXPECT_FALSE(result.highlight);
  expectThrows([&] { rerouteRelationship(diagram, "none", RelationshipEndSet{}); },
               DiagramError::relationshipMissing("none"));
}

TEST_F(RelationshipReroutingTest, OneEndFollowsItsElement) {
  const ElementIdSet none;
  RelationshipReroutingResult result =
      rerouteRelationship(diagram, "r", {RelationshipEnd::target}, ElementGeometryContext(movedB, none));
  const Route& route = result.geometry.route();
  EXPECT_EQ(route.sourceEndPoint(), diagram.loadRelationship("r").geometry.route().sourceEndPoint());
  EXPECT_TRUE(liesOnBorder(route.targetEndPoint().gridPoint, GridRect(10, 12, 4, 4)))
      << route.debugDescription();
  EXPECT_EQ(route.ordering(), RouteSourceTargetOrdering::sourceBelowTarget);
  EXPECT_TRUE(result.extendedEnds.empty());
  EXPECT_FALSE(result.highlight) << "no loop was cut";

  // With a in front the rebuilt route is ordered so.
  RelationshipReroutingResult inFront =
      rerouteRelationship(diagram, "r", {RelationshipEnd::source}, ElementGeometryContext(movedA, {"a"}));
  EXPECT_EQ(inFront.geometry.route().ordering(), RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(inFront.geometry.route().sourceEndPoint(), (RouteEndPoint{GridPoint(26, 22), GridDirection::left}));
}

TEST_F(RelationshipReroutingTest, ElementsMovedTogetherMoveTheRouteAsItIs) {
  Route shaped = routetest::routeThrough({{4, 2}, {6, 2}, {6, -3}, {12, -3}, {12, 0}},
                                         RouteSourceTargetOrdering::sourceBelowTarget, RouteAdjustmentState::adjusted);
  diagram.data.relationships.mutate().at("r").geometry = RelationshipGeometry(shaped);
  const ElementIdentifiersToGeometries together{{"a", ElementGeometry(GridRect(-3, 7, 4, 4), SubGridSize(1, 1))},
                                                {"b", ElementGeometry(GridRect(7, 7, 4, 4), SubGridSize(2, 1))}};
  RelationshipReroutingResult result =
      rerouteRelationship(diagram, "r", bothRelationshipEnds(), ElementGeometryContext(together, {"a", "b"}));
  // Both in front: the drawing order decides, b after a.
  EXPECT_EQ(result.geometry.route(), translated(shaped, GridVector(-3, 7)));
  EXPECT_FALSE(result.highlight);

  // Moved apart, or one of them resized: the ends are rebuilt, and the bends near them go.
  for (const ElementIdentifiersToGeometries& apart :
       {ElementIdentifiersToGeometries{{"a", ElementGeometry(GridRect(-3, 7, 4, 4), SubGridSize(2, 1))},
                                       {"b", ElementGeometry(GridRect(7, 8, 4, 4), SubGridSize(2, 1))}},
        ElementIdentifiersToGeometries{{"a", ElementGeometry(GridRect(-3, 7, 4, 4), SubGridSize(2, 1))},
                                       {"b", ElementGeometry(GridRect(7, 7, 6, 4), SubGridSize(2, 1))}}}) {
    Route rebuilt = rerouteRelationship(diagram, "r", bothRelationshipEnds(), ElementGeometryContext(apart, {})).geometry.route();
    EXPECT_NE(rebuilt.midPoints(), translated(shaped, GridVector(-3, 7)).midPoints()) << rebuilt.debugDescription();
    EXPECT_TRUE(liesOnBorder(rebuilt.targetEndPoint().gridPoint, apart.at("b").frame));
  }
}

TEST_F(RelationshipReroutingTest, ExplicitEndChangeMayExtendIntoInnerAnchors) {
  RouteEndChange change = RouteEndChange::singleEnd({RouteEnd::target, RouteEndDefinition::dynamic({bFrame})});
  RelationshipReroutingResult extended =
      rerouteRelationship(diagram, "r", change, {}, RouteEndChangeOptions{.removeLoops = true, .extendRouteToInnerAnchors = true});
  EXPECT_EQ(extended.extendedEnds, std::unordered_set<RouteEnd>{RouteEnd::target});
  EXPECT_EQ(extended.geometry.route().targetEndPoint().gridPoint, GridPoint(12, 2)) << "b's centre";

  RelationshipReroutingResult plain = rerouteRelationship(diagram, "r", change, {}, RouteEndChangeOptions{});
  EXPECT_TRUE(plain.extendedEnds.empty());
  EXPECT_FALSE(plain.highlight);
  EXPECT_EQ(plain.geometry.route().targetEndPoint().gridPoint, GridPoint(10, 2));
}

}  // namespace
}  // namespace plexa_model
