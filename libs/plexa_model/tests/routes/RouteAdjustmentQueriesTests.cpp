#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "diagram/DiagramTestBuilder.h"
#include "plexa_model/routes/RouteAdjustmentQueries.h"
#include "plexa_model/routes/RouteSegmentDragTracks.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using diagramtest::DiagramBuilder;
using routetest::routeThrough;
using D = GridDirection;
using O = GridOrientation;
using E = GridRectEdge;

RouteEndAttachmentInfo fixedInfo(GridRect rect, E edge) { return RouteFixedEndAttachmentInfo({rect}, edge).attachmentInfo(); }
RouteEndAttachmentInfo dynamicInfo(GridRect rect, E edge) {
  return RouteDynamicEndAttachmentInfo({rect}, edge).attachmentInfo();
}

// ---- Route definition of a stored relationship ----

TEST(ComputeRouteDefinition, TakesEndsFromTheAttachmentsAndBendsFromTheStoredRoute) {
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 10, 4, 4))
                        .element("b", GridRect(20, 0, 6, 4))
                        .relationship("r", "a", "b", AttachmentKind::fixed(ElementAnchor(E::top)))
                        .build();
  Route stored = routeThrough({{2, 10}, {2, 6}, {10, 6}, {10, 2}, {20, 2}}, RouteSourceTargetOrdering::sourceAboveTarget,
                              RouteAdjustmentState::adjusted);
  diagram.data.relationships.mutate().at("r").geometry = RelationshipGeometry(stored);

  RouteDefinition definition = computeRouteDefinition(diagram, "r");
  EXPECT_EQ(definition.sourceEndDefinition, RouteEndDefinition::fixed(GridPort(2, 10, D::up)));
  EXPECT_EQ(definition.targetEndDefinition, RouteEndDefinition::dynamic({GridRect(20, 0, 6, 4)}));
  EXPECT_EQ(definition.midPoints, stored.midPoints());
  EXPECT_EQ(definition.ordering, RouteSourceTargetOrdering::sourceAboveTarget);
  EXPECT_EQ(definition.adjustmentState, RouteAdjustmentState::adjusted);
}

TEST(ComputeRouteDefinition, ReportsWhatItCannotLoad) {
  Diagram diagram = DiagramBuilder()
                        .element("a", GridRect(0, 0, 4, 4))
                        .element("b", GridRect(10, 0, 4, 4))
                        .relationship("r", "a", "b")
                        .build();
  diagramtest::expectThrows([&] { computeRouteDefinition(diagram, "missing"); }, DiagramError::relationshipMissing("missing"));

  Diagram withoutTarget = diagram;
  withoutTarget.data.attachments.mutate().erase(toolwerk::IdentifierOf<Attachment>("r.target"));
  diagramtest::expectThrows([&] { computeRouteDefinition(withoutTarget, "r"); }, DiagramError::attachmentMissing("r.target"));

  Diagram withoutSource = diagram;
  withoutSource.data.elements.mutate().erase(toolwerk::IdentifierOf<Element>("a"));
  diagramtest::expectThrows([&] { computeRouteDefinition(withoutSource, "r"); }, DiagramError::elementMissing("a"));
}

// ---- From which way a side comes back to the new line ----

struct ApproachCase {
  std::string name;
  RouteSegmentDragTrack track;
  GridScalar lineCoordinate;
  O lineOrientation;
  bool decreasing;
};

class SegmentDragApproach : public testing::TestWithParam<ApproachCase> {};

TEST_P(SegmentDragApproach, TellsTheDirectionOfTravelAlongTheNewLine) {
  const ApproachCase& c = GetParam();
  EXPECT_EQ(c.track.approachesNewLineDecreasing(c.lineCoordinate, c.lineOrientation), c.decreasing);
  // The route the drag builds runs that way: its nearest new bend is reached in that direction.
  RouteSegmentDragTrackMove move = c.track.move(c.lineCoordinate, c.lineOrientation);
  if (!move.midPoints.empty()) {
    GridDirection arriving = inDirection(move.midPoints.front().directionChange);
    EXPECT_EQ(arriving == D::up || arriving == D::left, c.decreasing);
  }
}

const GridRect endRect(0, 10, 6, 10);  // x 0...6, y 10...20

RouteSegmentDragTrack twoSegments(D outDirection, GridSegment second) {
  return RouteSegmentDragTrack::twoSegments(
      {GridPort(6, 4, outDirection), GridSegment::vertical(6, 4, second.line.coordinate), second});
}

RouteSegmentDragTrack onePoint(const RouteEndAttachmentInfo& info, D outDirection) {
  GridPort port = info.anchorsLayout().rect.middlePort(info.attachmentEdge(), GridRectEdgeDirection::outwards,
                                                       GridAxisDirection::down);
  return RouteSegmentDragTrack::onePoint({GridPort(port.point, outDirection), port, info});
}

RouteSegmentDragTrack oneSegment(const RouteEndAttachmentInfo& info, D outDirection) {
  return RouteSegmentDragTrack::oneSegment({GridPort(3, 5, outDirection), GridSegment::vertical(3, 5, 10), info});
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, SegmentDragApproach,
    testing::Values(
        ApproachCase{"TwoSegmentsOnSecondLineRunningLeft", twoSegments(D::left, GridSegment::horizontal(6, 2, 9)), 9,
                     O::horizontal, true},
        ApproachCase{"TwoSegmentsOnSecondLineRunningRightOutLeft", twoSegments(D::left, GridSegment::horizontal(6, 9, 9)),
                     9, O::horizontal, false},
        // On the second segment's line the route follows that segment, whichever way the port faces.
        ApproachCase{"TwoSegmentsOnSecondLineRunningRightOutRight",
                     twoSegments(D::right, GridSegment::horizontal(6, 9, 9)), 9, O::horizontal, false},
        ApproachCase{"TwoSegmentsElsewhereOutRight", twoSegments(D::right, GridSegment::horizontal(6, 2, 9)), 7,
                     O::horizontal, true},
        ApproachCase{"TwoSegmentsElsewhereOutLeft", twoSegments(D::left, GridSegment::horizontal(6, 2, 9)), 7,
                     O::horizontal, false},
        // The right edge's port (6, 15) faces right: lines through it run on straight.
        ApproachCase{"FixedOnePointThroughPort", onePoint(fixedInfo(endRect, E::right), D::right), 15, O::horizontal,
                     true},
        ApproachCase{"FixedOnePointBesidePort", onePoint(fixedInfo(endRect, E::left), D::left), 12, O::horizontal,
                     false},
        ApproachCase{"FixedOneSegmentOutRight", oneSegment(fixedInfo(endRect, E::top), D::right), 4, O::horizontal,
                     true},
        ApproachCase{"FixedOneSegmentOutUp", oneSegment(fixedInfo(endRect, E::left), D::up), 4, O::vertical, false},
        // Beside the element the route runs along the line back towards it from where it comes.
        ApproachCase{"DynamicLineAboveRouteFromTheLeft", oneSegment(dynamicInfo(endRect, E::top), D::left), 5,
                     O::horizontal, false},
        ApproachCase{"DynamicLineAboveRouteFromTheRight", oneSegment(dynamicInfo(endRect, E::top), D::right), 5,
                     O::horizontal, true},
        ApproachCase{"DynamicLineBelowRouteFromTheLeft", onePoint(dynamicInfo(endRect, E::left), D::left), 25,
                     O::horizontal, false},
        ApproachCase{"DynamicLineBelowRouteFromTheRight", onePoint(dynamicInfo(endRect, E::right), D::right), 25,
                     O::horizontal, true},
        ApproachCase{"DynamicLineOnTopEdgeAsksThePort", oneSegment(dynamicInfo(endRect, E::top), D::right), 10,
                     O::horizontal, true},
        ApproachCase{"DynamicLineOnBottomEdgeAsksThePort", oneSegment(dynamicInfo(endRect, E::top), D::left), 20,
                     O::horizontal, false},
        ApproachCase{"DynamicOnePointInsideExtent", onePoint(dynamicInfo(endRect, E::bottom), D::down), 3,
                     O::vertical, true}),
    [](const testing::TestParamInfo<ApproachCase>& info) { return info.param.name; });

// ---- Two- and three-segment tracks facing each other ----

// A two-segment track whose outer segment runs along y = outerY into the left edge of (20, 0, 4, 10)...
RouteMidPointDragTwoSegmentsTerminatedTrack twoSegmentTrack(GridScalar outerY, GridScalar outerStart, GridScalar outerEnd,
                                                             GridRect rect, E edge) {
  return {GridPort(outerStart, 2, D::down), GridSegment::vertical(outerStart, 2, outerY),
          GridSegment::horizontal(outerStart, outerEnd, outerY), fixedInfo(rect, edge)};
}

RouteMidPointDragThreeSegmentsTerminatedTrack threeSegmentTrack(GridScalar outerY, GridScalar outerStart,
                                                                 GridScalar outerEnd, GridRect rect, E edge) {
  return {GridPort(outerStart - 4, 2, D::right), GridSegment::horizontal(outerStart - 4, outerStart - 2, 2),
          GridSegment::vertical(outerStart - 2, 2, outerY), GridSegment::horizontal(outerStart - 2, outerEnd, outerY),
          fixedInfo(rect, edge)};
}

TEST(RouteMidPointDragTrackPair, OuterLinesDirectionPointsFromTheTwoSegmentTracksLine) {
  const GridRect rect(20, 0, 4, 10);
  auto two = twoSegmentTrack(5, 10, 20, rect, E::left);
  EXPECT_EQ(RouteMidPointDragTrackPair::outerLinesDirection(two, threeSegmentTrack(8, 10, 20, rect, E::left)), D::down);
  EXPECT_EQ(RouteMidPointDragTrackPair::outerLinesDirection(two, threeSegmentTrack(3, 10, 20, rect, E::left)), D::up);
  EXPECT_EQ(RouteMidPointDragTrackPair::outerLinesDirection(two, threeSegmentTrack(5, 10, 20, rect, E::left)),
            std::nullopt);

  RouteMidPointDragTwoSegmentsTerminatedTrack vertical{GridPort(0, 0, D::right), GridSegment::horizontal(0, 4, 0),
                                                       GridSegment::vertical(4, 0, 9), fixedInfo(rect, E::top)};
  RouteMidPointDragThreeSegmentsTerminatedTrack verticalFacing{
      GridPort(0, 0, D::down), GridSegment::vertical(0, 0, 2), GridSegment::horizontal(2, 0, 1),
      GridSegment::vertical(1, 2, 9), fixedInfo(rect, E::top)};
  EXPECT_EQ(RouteMidPointDragTrackPair::outerLinesDirection(vertical, verticalFacing), D::left);
}

struct ClassifyCase {
  std::string name;
  RouteMidPointDragTwoSegmentsTerminatedTrack two;
  RouteMidPointDragThreeSegmentsTerminatedTrack three;
  TrackFacingClassification expected;
};

class TrackFacing : public testing::TestWithParam<ClassifyCase> {};

TEST_P(TrackFacing, ClassifiesTheOuterSegments) {
  const ClassifyCase& c = GetParam();
  EXPECT_EQ(RouteMidPointDragTrackPair::classify(c.two, c.three,
                                                 RouteMidPointDragTrackPair::outerLinesDirection(c.two, c.three)),
            c.expected);
}

const GridRect leftRect(0, 0, 4, 10);    // x 0...4
const GridRect rightRect(20, 0, 4, 10);  // x 20...24

INSTANTIATE_TEST_SUITE_P(
    Tracks, TrackFacing,
    testing::Values(
        ClassifyCase{"SameDirectionEdgesOnOneLine", twoSegmentTrack(5, 10, 20, rightRect, E::left),
                     threeSegmentTrack(8, 10, 20, rightRect, E::left), TrackFacingClassification::sameDirection(true)},
        ClassifyCase{"SameDirectionFacingEdgeBehind", twoSegmentTrack(5, 10, 20, rightRect, E::left),
                     threeSegmentTrack(8, 10, 18, GridRect(18, 0, 4, 10), E::left),
                     TrackFacingClassification::sameDirection(false)},
        ClassifyCase{"SameDirectionRunningLeftFacingEdgeBeyond", twoSegmentTrack(5, 10, 4, leftRect, E::right),
                     threeSegmentTrack(8, 10, 3, GridRect(0, 0, 3, 10), E::right),
                     TrackFacingClassification::sameDirection(true)},
        ClassifyCase{"OneLineOppositeDirections", twoSegmentTrack(5, 10, 20, rightRect, E::left),
                     threeSegmentTrack(5, 30, 4, leftRect, E::right), TrackFacingClassification::sameLine()},
        ClassifyCase{"OuterLineCrossesTheFacingElement",
                     {GridPort(8, 0, D::right), GridSegment::horizontal(8, 10, 0), GridSegment::vertical(10, 0, 20),
                      fixedInfo(GridRect(6, 20, 6, 4), E::top)},
                     {GridPort(16, 30, D::up), GridSegment::vertical(16, 30, 28), GridSegment::horizontal(28, 16, 9),
                      GridSegment::vertical(9, 28, 24), fixedInfo(GridRect(6, 20, 6, 4), E::bottom)},
                     TrackFacingClassification::insideEndRect()},
        ClassifyCase{"OuterLinePassesBesideTheFacingElement",
                     {GridPort(8, 0, D::right), GridSegment::horizontal(8, 14, 0), GridSegment::vertical(14, 0, 20),
                      fixedInfo(GridRect(12, 20, 6, 4), E::top)},
                     {GridPort(16, 30, D::up), GridSegment::vertical(16, 30, 28), GridSegment::horizontal(28, 16, 9),
                      GridSegment::vertical(9, 28, 24), fixedInfo(GridRect(6, 20, 6, 4), E::bottom)},
                     TrackFacingClassification::outsideEndRect()}),
    [](const testing::TestParamInfo<ClassifyCase>& info) { return info.param.name; });

TEST(TrackFacingClassification, DebugTextNamesTheCase) {
  EXPECT_EQ(TrackFacingClassification::sameDirection(true).debugDescription(), "sameDirection(true)");
  EXPECT_EQ(TrackFacingClassification::insideEndRect().debugDescription(), "insideEndRect");
}

}  // namespace
}  // namespace plexa_model
