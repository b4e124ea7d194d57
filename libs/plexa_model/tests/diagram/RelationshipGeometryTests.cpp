#include <gtest/gtest.h>

#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/diagram/RelationshipLabelGeometry.h"
#include "plexa_model/grid/GridTransform.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;
using routetest::routeThrough;

TEST(RelationshipGeometry, LabelsConnectAtTheMiddleOfTheSegmentHoldingHalfTheLength) {
  struct Case {
    const char* name;
    std::vector<GridPoint> points;
    SubGridPoint expected;
  };
  const Case cases[] = {
      {"one horizontal segment", {{0, 0}, {4, 0}}, {4, 0}},
      // Half the length falls on the bend: the vertical segment is taken.
      {"bend at half the length", {{0, 0}, {2, 0}, {2, 2}}, {4, 2}},
      {"bend at half the length, vertical first", {{0, 0}, {0, 2}, {2, 2}}, {0, 2}},
      // Lengths 1, 6, 1: the middle of the long segment, not a point near the ends.
      {"three segments", {{0, 0}, {1, 0}, {1, 6}, {2, 6}}, {2, 6}},
      // Half of 7 lies at 3.5 on the first segment, whose middle is the answer, not that point.
      {"odd length", {{0, 0}, {5, 0}, {5, 2}}, {5, 0}},
      {"negative coordinates", {{-4, -3}, {-4, -9}}, {-8, -12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelationshipGeometry geometry(routeThrough(c.points));
    EXPECT_EQ(geometry.connectionPointForLabel(RelationshipLabelPosition::body), c.expected);
  }
}

TEST(RelationshipGeometry, BetweenTwoPortsRunsFromOneToTheOther) {
  struct Case {
    const char* name;
    GridPort from;
    GridPort to;
  };
  const Case cases[] = {
      {"facing each other", {{4, 2}, GridDirection::right}, {{10, 2}, GridDirection::left}},
      {"offset", {{4, 2}, GridDirection::right}, {{10, 8}, GridDirection::left}},
      {"turning", {{4, 2}, GridDirection::down}, {{10, 8}, GridDirection::left}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelationshipGeometry geometry(c.from, c.to);
    const Route& route = geometry.route();
    EXPECT_EQ(route.sourceEndPoint().gridPoint, c.from.point);
    EXPECT_EQ(route.targetEndPoint().gridPoint, c.to.point);
    EXPECT_EQ(route.ordering(), RouteSourceTargetOrdering::sourceBelowTarget);
    EXPECT_EQ(route.adjustmentState(), RouteAdjustmentState::default_);
    EXPECT_EQ(route.data().invalidityReason(), std::nullopt);
    EXPECT_EQ(geometry.frame(), GridRect::containing(c.from.point, c.to.point));
  }
  // Ports facing each other on one line give one straight segment and no mid points.
  EXPECT_TRUE(RelationshipGeometry({{4, 2}, GridDirection::right}, {{10, 2}, GridDirection::left}).route().midPoints().empty());
}

TEST(RelationshipGeometry, FrameAndTranslationFollowTheRoute) {
  RelationshipGeometry geometry(routeThrough({{0, 0}, {3, 0}, {3, 5}}, RouteSourceTargetOrdering::sourceAboveTarget,
                                             RouteAdjustmentState::adjusted));
  EXPECT_EQ(geometry.frame(), GridRect(0, 0, 3, 5));

  RelationshipGeometry moved = geometry.atomicallyTransformed(GridTransform::identity().translated({2, -1}).atomicFunctions());
  EXPECT_EQ(moved.route(), routeThrough({{2, -1}, {5, -1}, {5, 4}}, RouteSourceTargetOrdering::sourceAboveTarget,
                                        RouteAdjustmentState::adjusted));
  EXPECT_EQ(moved.frame(), GridRect(2, -1, 3, 5));
  // The original keeps its route and frame.
  EXPECT_EQ(geometry.frame(), GridRect(0, 0, 3, 5));
}

TEST(RelationshipGeometry, RecordHoldsTheRoute) {
  RelationshipGeometry geometry(routeThrough({{0, 0}, {4, 0}, {4, 4}}));
  Record record = geometry.makeRecord();
  EXPECT_EQ(record, (Record{{"route", geometry.route()}}));
  EXPECT_EQ(RelationshipGeometry::fromRecord(record).route(), geometry.route());

  EXPECT_EQ(decodingErrorReading<RelationshipGeometry>(Record{{"other", 1}}), RecordDecodingError::keyNotFound("route"));
  // Errors of the route's own record pass through.
  Record badRoute = withEntry(record, "route", withEntry(geometry.route().makeRecord(), "midPoints", std::nullopt));
  EXPECT_EQ(decodingErrorReading<RelationshipGeometry>(badRoute), RecordDecodingError::keyNotFound("midPoints"));
}

TEST(RelationshipLabelGeometry, FrameIsTheBoxOfTheSizeAroundTheCentre) {
  RelationshipLabelGeometry geometry(SubGridPoint(10, 6), GridSize(3, 2));
  EXPECT_EQ(geometry.frame(), SubGridRect(7, 4, 6, 4));
  EXPECT_EQ(RelationshipLabelGeometry(SubGridPoint(-3, 0), GridSize(1, 1)).frame(), SubGridRect(-4, -1, 2, 2));
}

TEST(RelationshipLabelGeometry, EqualityTransformAndRecord) {
  RelationshipLabelGeometry geometry(SubGridPoint(10, 6), GridSize(3, 2));
  EXPECT_EQ(geometry, RelationshipLabelGeometry(SubGridPoint(10, 6), GridSize(3, 2)));
  EXPECT_NE(geometry, RelationshipLabelGeometry(SubGridPoint(10, 6), GridSize(2, 3)));
  EXPECT_NE(geometry, RelationshipLabelGeometry(SubGridPoint(11, 6), GridSize(3, 2)));

  // A translation by whole units moves the half-unit centre twice as far; the size stays, also
  // under a quarter turn.
  EXPECT_EQ(GridTransform::identity().translated({1, 2}).apply(geometry),
            RelationshipLabelGeometry(SubGridPoint(12, 10), GridSize(3, 2)));
  EXPECT_EQ(GridTransform::identity().rotated(GridRotationDirection::clockwise).apply(geometry).size, GridSize(3, 2));

  Record record = geometry.makeRecord();
  EXPECT_EQ(record, (Record{{"center", SubGridPoint(10, 6)}, {"size", GridSize(3, 2)}}));
  EXPECT_EQ(RelationshipLabelGeometry::fromRecord(record), geometry);
  EXPECT_EQ(decodingErrorReading<RelationshipLabelGeometry>(withEntry(record, "size", std::nullopt)),
            RecordDecodingError::keyNotFound("size"));
  EXPECT_EQ(decodingErrorReading<RelationshipLabelGeometry>(withEntry(record, "center", std::nullopt)),
            RecordDecodingError::keyNotFound("center"));
}

}  // namespace
}  // namespace plexa_model
