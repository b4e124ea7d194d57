#include "plexa_model/diagram/AttachedGeometryUpdate.h"

#include <gtest/gtest.h>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/routes/RouteDefinition.h"

namespace plexa_model {
namespace {

using namespace diagramtest;
using routetest::routeThrough;

const GridRect aFrame(0, 0, 4, 4), bFrame(10, 0, 4, 4), cFrame(0, 20, 4, 4);

// a -> b through r, whose label l sits on the middle of the route; a -> c through s, whose label
// m sits three half units above the middle.
class AttachedGeometryUpdateTest : public ::testing::Test {
 protected:
  const Route rRoute = initialRoute(aFrame, bFrame);
  const Route sRoute = initialRoute(aFrame, cFrame);
  const SubGridPoint mOffset{0, -3};
  Diagram diagram = DiagramBuilder()
                        .element("a", aFrame)
                        .element("b", bFrame)
                        .element("c", cFrame)
                        .relationship("r", "a", "b", dynamic, dynamic, rRoute)
                        .relationship("s", "a", "c", dynamic, dynamic, sRoute)
                        .label("l", "r", middleOf(rRoute), GridSize(3, 1))
                        .label("m", "s", middleOf(sRoute) + mOffset, GridSize(5, 2))
                        .build();

  ElementIdentifiersToGeometries moved(std::initializer_list<const char*> elements, GridVector delta) const {
    ElementIdentifiersToGeometries result;
    for (const char* element : elements) {
      const ElementGeometry& geometry = diagram.loadElement(ElementId(element)).geometry;
      result.emplace(ElementId(element), ElementGeometry(GridRect(geometry.frame.origin + delta, geometry.frame.size),
                                              geometry.captionInset));
    }
    return result;
  }
  static RelationshipIdentifiersToGeometries geometriesOf(
      const std::unordered_map<RelationshipId, AttachedRelationshipGeometry>& attached) {
    RelationshipIdentifiersToGeometries result;
    for (const auto& [identifier, entry] : attached) result.emplace(identifier, entry.geometry);
    return result;
  }
};

TEST_F(AttachedGeometryUpdateTest, MovingOneElementReroutesOnlyItsEnd) {
  auto relationships = computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"b"}, {0, 9}), false, {});
  ASSERT_EQ(relationships.size(), 1u);
  const Route& route = relationships.at("r").geometry.route();
  EXPECT_EQ(route.sourceEndPoint(), rRoute.sourceEndPoint());
  EXPECT_TRUE(liesOnBorder(route.targetEndPoint().gridPoint, GridRect(10, 9, 4, 4))) << route.debugDescription();
  EXPECT_NE(route, rRoute);
  EXPECT_FALSE(relationships.at("r").collapsedPaths);

  // l was on the old middle, so it ends on the new middle, corresponding or not.
  auto labels = computeGeometriesOfLabelsAttachedToRelationships(diagram, geometriesOf(relationships));
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels.at("l"), RelationshipLabelGeometry(middleOf(route), GridSize(3, 1)));
}

TEST_F(AttachedGeometryUpdateTest, MovingBothElementsTranslatesTheRouteAndItsLabels) {
  const GridVector delta(3, 5);
  auto relationships = computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"a", "b", "c"}, delta), false, {});
  ASSERT_EQ(relationships.size(), 2u);
  EXPECT_EQ(relationships.at("r").geometry.route(), translated(rRoute, delta));
  EXPECT_EQ(relationships.at("s").geometry.route(), translated(sRoute, delta));

  auto labels = computeGeometriesOfLabelsAttachedToRelationships(diagram, geometriesOf(relationships));
  // Twice the delta in half units; sizes kept.
  EXPECT_EQ(labels.at("l"), RelationshipLabelGeometry(middleOf(rRoute) + SubGridPoint(6, 10), GridSize(3, 1)));
  EXPECT_EQ(labels.at("m"), RelationshipLabelGeometry(middleOf(sRoute) + mOffset + SubGridPoint(6, 10), GridSize(5, 2)));
}

TEST_F(AttachedGeometryUpdateTest, EndsOnChangedElementsAreTheOnesRederived) {
  // Moving a touches both relationships, each at its source only; c's end of s stays.
  auto relationships = computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"a"}, {-6, 0}), false, {});
  ASSERT_EQ(relationships.size(), 2u);
  EXPECT_EQ(relationships.at("r").geometry.route().targetEndPoint(), rRoute.targetEndPoint());
  EXPECT_EQ(relationships.at("s").geometry.route().targetEndPoint(), sRoute.targetEndPoint());
  EXPECT_TRUE(liesOnBorder(relationships.at("s").geometry.route().sourceEndPoint().gridPoint, GridRect(-6, 0, 4, 4)));

  auto excluded = computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"a"}, {-6, 0}), false, {"r"});
  EXPECT_EQ(excluded.size(), 1u);
  EXPECT_TRUE(excluded.contains("s"));
}

TEST_F(AttachedGeometryUpdateTest, MovedElementsComeInFrontOnlyWhenPassed) {
  // a is stored first, so its routes have the source below the target.
  auto kept = computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"a"}, {0, 2}), false, {});
  EXPECT_EQ(kept.at("r").geometry.route().ordering(), RouteSourceTargetOrdering::sourceBelowTarget);
  auto inFront = computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"a"}, {0, 2}), true, {});
  EXPECT_EQ(inFront.at("r").geometry.route().ordering(), RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(inFront.at("s").geometry.route().ordering(), RouteSourceTargetOrdering::sourceAboveTarget);
}

TEST_F(AttachedGeometryUpdateTest, NothingChangedGivesNothing) {
  EXPECT_TRUE(computeGeometriesOfRelationshipsAttachedToElements(diagram, {}, true, {}).empty());
  EXPECT_TRUE(computeGeometriesOfLabelsAttachedToRelationships(diagram, {}).empty());
  // An element without relationships.
  Diagram withLoner = DiagramBuilder().element("loner", GridRect(0, 0, 4, 4)).build();
  EXPECT_TRUE(computeGeometriesOfRelationshipsAttachedToElements(
                  withLoner, {{"loner", ElementGeometry(GridRect(1, 1, 4, 4), SubGridSize(2, 1))}}, false, {})
                  .empty());
}

TEST_F(AttachedGeometryUpdateTest, LabelsFollowTheCorrespondingMiddleSegment) {
  // Old: right 2, down 2, right 2 from (0, 0). New: right 2, down 1, right 1, down 1, right 1.
  // Old middle segment 1 corresponds to new segment 1, the new middle one: labels keep their
  // offset and move with the middle point from (4, 2) to (4, 1).
  const Route oldRoute = routeThrough({{0, 0}, {2, 0}, {2, 2}, {4, 2}});
  const Route newRoute = routeThrough({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}});
  diagram.data.relationships.mutate().at("r").geometry = RelationshipGeometry(oldRoute);
  diagram.data.relationshipLabels.mutate().at("l").geometry = RelationshipLabelGeometry(SubGridPoint(5, -1), GridSize(3, 1));

  auto labels = computeGeometriesOfLabelsAttachedToRelationships(diagram, {{"r", RelationshipGeometry(newRoute)}});
  EXPECT_EQ(labels.at("l"), RelationshipLabelGeometry(SubGridPoint(5, -2), GridSize(3, 1)));
}

TEST_F(AttachedGeometryUpdateTest, LabelsGoOntoTheNewMiddleWhenSegmentsDoNotCorrespond) {
  struct Case {
    const char* name;
    std::vector<GridPoint> oldPoints;
    std::vector<GridPoint> newPoints;
  };
  const Case cases[] = {
      // No correspondence at all: first and last directions both changed.
      {"no correspondence", {{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {0, -2}, {-2, -2}}},
      // Old middle segment 0 (length 4 of 5) maps to new 0, but the new middle lies on segment 2.
      {"middle moved to another segment", {{0, 0}, {4, 0}, {4, 1}}, {{0, 0}, {1, 0}, {1, 1}, {9, 1}}},
  };
  for (const Case& c : cases) {
    diagram.data.relationships.mutate().at("r").geometry = RelationshipGeometry(routeThrough(c.oldPoints));
    diagram.data.relationshipLabels.mutate().at("l").geometry =
        RelationshipLabelGeometry(SubGridPoint(30, 30), GridSize(4, 2));
    const Route newRoute = routeThrough(c.newPoints);
    auto labels = computeGeometriesOfLabelsAttachedToRelationships(diagram, {{"r", RelationshipGeometry(newRoute)}});
    EXPECT_EQ(labels.at("l"), RelationshipLabelGeometry(middleOf(newRoute), GridSize(4, 2))) << c.name;
  }
}

TEST(AttachedGeometryUpdateLoopTest, LoopsCutOutOfARouteAreReported) {
  // A shaped route from u's right anchor round to v's left anchor; u moves below the route's
  // last segment, so the rebuilt stretch crosses the kept part.
  const AttachmentKind right = AttachmentKind::fixed(ElementAnchor(GridRectEdge::right));
  const AttachmentKind left = AttachmentKind::fixed(ElementAnchor(GridRectEdge::left));
  Diagram diagram = DiagramBuilder()
                        .element("u", GridRect(-4, -2, 4, 4))
                        .element("v", GridRect(20, 10, 4, 4))
                        .relationship("w", "u", "v", right, left,
                                      routeThrough({{0, 0}, {10, 0}, {10, 6}, {4, 6}, {4, 12}, {20, 12}},
                                                   RouteSourceTargetOrdering::sourceBelowTarget,
                                                   RouteAdjustmentState::adjusted))
                        .build();
  auto relationships = computeGeometriesOfRelationshipsAttachedToElements(
      diagram, {{"u", ElementGeometry(GridRect(3, 13, 4, 4), SubGridSize(2, 1))}}, false, {});
  const AttachedRelationshipGeometry& w = relationships.at("w");
  ASSERT_TRUE(w.collapsedPaths) << w.geometry.route().debugDescription();
  EXPECT_FALSE(w.collapsedPaths->empty());
  EXPECT_EQ(w.geometry.route().sourceEndPoint(), (RouteEndPoint{GridPoint(7, 15), GridDirection::left}));
  EXPECT_EQ(w.geometry.route().targetEndPoint(), (RouteEndPoint{GridPoint(20, 12), GridDirection::right}));
}

TEST_F(AttachedGeometryUpdateTest, MissingObjectsAreReported) {
  expectThrows([&] { computeGeometriesOfRelationshipsAttachedToElements(
                         diagram, {{"none", ElementGeometry(GridRect(0, 0, 4, 4), SubGridSize(2, 1))}}, false, {}); },
               DiagramError::elementMissing("none"));
  expectThrows([&] { computeGeometriesOfLabelsAttachedToRelationships(diagram, {{"none", RelationshipGeometry(rRoute)}}); },
               DiagramError::relationshipMissing("none"));
  diagram.data.relationshipLabels.mutate().erase("l");
  expectThrows([&] { computeGeometriesOfLabelsAttachedToRelationships(diagram, {{"r", RelationshipGeometry(rRoute)}}); },
               DiagramError::relationshipLabelMissing("l"));
  // An excluded relationship is never read, even a broken one.
  diagram.data.attachments.mutate().erase("r.target");
  EXPECT_EQ(computeGeometriesOfRelationshipsAttachedToElements(diagram, moved({"a"}, {1, 1}), false, {"r"}).size(), 1u);
}

}  // namespace
}  // namespace plexa_model
