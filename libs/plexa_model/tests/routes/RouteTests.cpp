#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "RouteTestSupport.h"
#include "grid/GridRecordTestSupport.h"
#include "plexa_model/grid/GridTransform.h"
#include "plexa_model/routes/Route.h"
#include "records/values/Record.h"

namespace plexa_model {
namespace {

using routetest::routeDataThrough;
using routetest::routeThrough;
using D = GridDirection;
using C = GridDirectionChange;
using Ordering = RouteSourceTargetOrdering;

// (0,0) right to the bend (4,0), down to (4,3).
Route elbow() { return routeThrough({{0, 0}, {4, 0}, {4, 3}}); }

TEST(Route, DerivesGeometryFromItsStoredPoints) {
  Route route = elbow();
  EXPECT_EQ(route.sourceEndPoint(), (RouteEndPoint{{0, 0}, D::left}));
  EXPECT_EQ(route.targetEndPoint(), (RouteEndPoint{{4, 3}, D::down}));
  EXPECT_EQ(route.midPoints(), (std::vector<RouteMidPoint>{{{4, 0}, C::rightDown}}));

  EXPECT_EQ(route.controlPoints(), (std::vector<RouteControlPoint>{
                                       RouteControlPoint::endPoint(route.sourceEndPoint()),
                                       RouteControlPoint::midPoint(route.midPoints()[0]),
                                       RouteControlPoint::endPoint(route.targetEndPoint())}));
  EXPECT_EQ(route.gridPoints(), (std::vector<GridPoint>{{0, 0}, {4, 0}, {4, 3}}));
  const std::vector<GridSegment> expected = {GridSegment::horizontal(0, 4, 0), GridSegment::vertical(4, 0, 3)};
  EXPECT_EQ(route.gridSegments(), expected);
  ASSERT_EQ(route.segments().size(), 2u);
  EXPECT_EQ(route.segments()[0], RouteSegment(expected[0]));
  EXPECT_EQ(route.segments()[1].direction(), D::down);
  EXPECT_EQ(route.length(), GridScalar(7));
  EXPECT_EQ(route.frame(), GridRect(0, 0, 4, 3));
  EXPECT_EQ(route.gridPath().points(), route.gridPoints());
  EXPECT_EQ(route.gridPath().kind(), GridRectilinearPathKind::open);
}

TEST(Route, WithoutMidPointsHasOneSegmentAsLongAsTheDistance) {
  Route route = routeThrough({{2, 9}, {2, 1}});
  EXPECT_EQ(route.controlPoints().size(), 2u);
  ASSERT_EQ(route.segments().size(), 1u);
  EXPECT_EQ(route.segments()[0].direction(), D::up);
  EXPECT_EQ(route.length(), GridScalar(8));
  EXPECT_EQ(route.endPoint(RouteEnd::source), (RouteEndPoint{{2, 9}, D::down}));
  EXPECT_EQ(route.endPoint(RouteEnd::target), (RouteEndPoint{{2, 1}, D::up}));
}

TEST(Route, EndPointPortsFaceIntoAndAlongTheRoute) {
  RouteEndPoint end{{4, 3}, D::down};
  EXPECT_EQ(end.outPort(), GridPort({4, 3}, D::down));
  EXPECT_EQ(end.inPort(), GridPort({4, 3}, D::up));
  RouteMidPoint bend{{4, 0}, C::rightDown};
  EXPECT_EQ(bend.inPort(), GridPort({4, 0}, D::right));
  EXPECT_EQ(bend.outPort(), GridPort({4, 0}, D::down));
  EXPECT_EQ(bend.withGridPoint({1, 1}), (RouteMidPoint{{1, 1}, C::rightDown}));
  EXPECT_EQ(bend.withDirectionChange(C::upLeft), (RouteMidPoint{{4, 0}, C::upLeft}));
}

TEST(Route, CopiesShareOneCacheAndEqualityIgnoresIt) {
  Route route = elbow();
  Route copy = route;
  // Filled through the copy, read through the original: the same stored list.
  EXPECT_EQ(&copy.segments(), &route.segments());
  Route rebuilt(route.data());
  EXPECT_NE(&rebuilt.segments(), &route.segments());
  EXPECT_EQ(Route(route.data()), route);  // one cache empty, one filled
  EXPECT_NE(route.adjusted(), route);
}

TEST(Route, CopiesReadFromManyThreadsSeeOneComputedValue) {
  std::vector<GridPoint> points;
  // A staircase: (k, k) right to (k + 1, k), down to (k + 1, k + 1).
  for (int k = 0; k < 100; ++k) {
    points.push_back(GridPoint(k, k));
    points.push_back(GridPoint(k + 1, k));
  }
  Route route = routeThrough(points);
  std::vector<std::thread> readers;
  std::vector<const GridRectilinearPath*> paths(8);
  std::vector<GridScalar> lengths(8);
  for (std::size_t reader = 0; reader < paths.size(); ++reader)
    readers.emplace_back([copy = route, &paths, &lengths, reader] {
      lengths[reader] = copy.length();
      paths[reader] = &copy.gridPath();
    });
  for (std::thread& reader : readers) reader.join();
  for (std::size_t reader = 0; reader < paths.size(); ++reader) {
    EXPECT_EQ(paths[reader], &route.gridPath());
    EXPECT_EQ(lengths[reader], route.length());
  }
}

TEST(Route, ReversedWalksTheOtherWay) {
  Route route = routeThrough({{0, 0}, {4, 0}, {4, 3}, {6, 3}}, Ordering::sourceBelowTarget, RouteAdjustmentState::adjusted);
  Route reversed = route.reversed();
  EXPECT_EQ(reversed.sourceEndPoint(), route.targetEndPoint());
  EXPECT_EQ(reversed.targetEndPoint(), route.sourceEndPoint());
  EXPECT_EQ(reversed.midPoints(), (std::vector<RouteMidPoint>{{{4, 3}, C::leftUp}, {{4, 0}, C::upLeft}}));
  EXPECT_EQ(reversed.ordering(), Ordering::sourceAboveTarget);
  EXPECT_EQ(reversed.adjustmentState(), RouteAdjustmentState::adjusted);
  // Still a valid route: its own derivation agrees with the points.
  EXPECT_EQ(reversed.data(), routeDataThrough({{6, 3}, {4, 3}, {4, 0}, {0, 0}}, Ordering::sourceAboveTarget,
                                              RouteAdjustmentState::adjusted));
  EXPECT_EQ(reversed.reversed(), route);
  EXPECT_EQ(routeThrough({{0, 0}, {0, 1}}, Ordering::same).reversed().ordering(), Ordering::same);
}

TEST(Route, AdjustedOnlyChangesTheAdjustmentState) {
  Route route = elbow();
  Route adjusted = route.adjusted();
  EXPECT_EQ(adjusted.adjustmentState(), RouteAdjustmentState::adjusted);
  RouteData expected = route.data();
  expected.adjustmentState = RouteAdjustmentState::adjusted;
  EXPECT_EQ(adjusted.data(), expected);
  EXPECT_EQ(adjusted.adjusted(), adjusted);
}

TEST(Route, TransformsPointsDirectionsAndBends) {
  // A quarter turn clockwise maps (x, y) to (-y, x).
  Route turned = GridTransform::identity().rotated(GridRotationDirection::clockwise).apply(elbow());
  EXPECT_EQ(turned.data(), routeDataThrough({{0, 0}, {0, 4}, {-3, 4}}));
  Route moved = GridTransform::identity().translated(GridVector(1, 2)).apply(elbow());
  EXPECT_EQ(moved.gridPoints(), (std::vector<GridPoint>{{1, 2}, {5, 2}, {5, 5}}));
  EXPECT_EQ(moved.midPoints()[0].directionChange, C::rightDown);
}

TEST(RouteMidPoint, ReversingReversesOrderAndInversesEachBend) {
  std::vector<RouteMidPoint> midPoints = {{{1, 1}, C::rightUp}, {{2, 2}, C::upRight}};
  EXPECT_EQ(RouteMidPoint::reversing(midPoints),
            (std::vector<RouteMidPoint>{{{2, 2}, C::leftDown}, {{1, 1}, C::downLeft}}));
  EXPECT_EQ(RouteMidPoint::reversing(RouteMidPoint::reversing(midPoints)), midPoints);
  EXPECT_TRUE(RouteMidPoint::reversing({}).empty());
  for (C change : {C::upRight, C::upLeft, C::rightUp, C::rightDown, C::downRight, C::downLeft, C::leftUp, C::leftDown}) {
    RouteMidPoint midPoint{{3, 4}, change};
    EXPECT_EQ(midPoint.inversed().inversed(), midPoint);
    EXPECT_EQ(inDirection(midPoint.inversed().directionChange), opposite(outDirection(change)));
  }
}

TEST(RouteSegment, IsMadeOnlyFromOneAxisSteps) {
  EXPECT_FALSE(RouteSegment::fromPoints({2, 2}, {2, 2}));
  EXPECT_FALSE(RouteSegment::fromPoints({0, 0}, {3, 2}));
  std::optional<RouteSegment> segment = RouteSegment::fromPoints({2, 5}, {2, 1});
  ASSERT_TRUE(segment);
  EXPECT_EQ(segment->orientation(), GridOrientation::vertical);
  EXPECT_EQ(segment->gridSegment.startCoordinate, GridScalar(5));
  EXPECT_EQ(segment->gridSegment.endCoordinate, GridScalar(1));
  EXPECT_EQ(segment->direction(), D::up);
  EXPECT_EQ(segment->length(), GridScalar(4));
  EXPECT_EQ(segment->start(), GridPoint(2, 5));
  EXPECT_EQ(segment->end(), GridPoint(2, 1));
  RouteSegment inversed = segment->inversed();
  EXPECT_EQ(inversed.start(), GridPoint(2, 1));
  EXPECT_EQ(inversed.direction(), D::down);
  EXPECT_EQ(RouteSegment::fromPoints({5, 2}, {1, 2})->direction(), D::left);
}

TEST(RouteEnumerations, OppositesAndRawValues) {
  EXPECT_EQ(flipped(Ordering::same), Ordering::same);
  EXPECT_EQ(flipped(Ordering::sourceBelowTarget), Ordering::sourceAboveTarget);
  EXPECT_EQ(flipped(Ordering::sourceAboveTarget), Ordering::sourceBelowTarget);
  EXPECT_EQ(opposite(RouteEnd::source), RouteEnd::target);
  EXPECT_EQ(outwardsDirection(RouteEnd::source), RouteDirection::toTarget);
  EXPECT_EQ(inwardsDirection(RouteEnd::source), RouteDirection::toSource);
  EXPECT_EQ(outwardsDirection(RouteEnd::target), RouteDirection::toSource);
  for (RouteEnd end : {RouteEnd::source, RouteEnd::target}) {
    EXPECT_EQ(routeEndForOutwardsDirection(outwardsDirection(end)), end);
    EXPECT_EQ(routeEndForInwardsDirection(inwardsDirection(end)), end);
  }
  EXPECT_EQ(routeSourceTargetOrderingFromRawValue(2), Ordering::sourceAboveTarget);
  EXPECT_FALSE(routeSourceTargetOrderingFromRawValue(3));
  EXPECT_EQ(routeAdjustmentStateFromRawValue(0), RouteAdjustmentState::default_);
  EXPECT_FALSE(routeAdjustmentStateFromRawValue(2));
  EXPECT_FALSE(routeAdjustmentStateFromRawValue(-1));
  EXPECT_EQ(toolwerk::debugText(RouteAdjustmentState::default_), "default");
}

// ---- Record form ----

records::Record elbowRecord() {
  using records::Record;
  return {{"sourceEndPoint", Record{{"point", Record{{"x", 0}, {"y", 0}}}, {"direction", 3}}},
          {"targetEndPoint", Record{{"point", Record{{"x", 4}, {"y", 3}}}, {"direction", 2}}},
          {"midPoints", Record::array({Record{{"point", Record{{"x", 4}, {"y", 0}}}, {"directionChange", 3}}})},
          {"ordering", 1},
          {"adjustmentState", 0}};
}

TEST(RouteRecord, IsTheRecordOfItsDataAndRoundTrips) {
  EXPECT_EQ(elbow().makeRecord(), elbowRecord());
  EXPECT_EQ(Route::fromRecord(elbowRecord()), elbow());
  Route adjusted = routeThrough({{0, 0}, {0, 5}, {3, 5}, {3, 9}}, Ordering::same, RouteAdjustmentState::adjusted);
  EXPECT_EQ(Route::fromRecord(adjusted.makeRecord()), adjusted);

  records::Record straight = elbowRecord();
  straight.updateRecord(records::Record{{"point", records::Record{{"x", 4}, {"y", 0}}}, {"direction", 1}},
                        "targetEndPoint");
  straight.updateRecord(records::Record::array({}), "midPoints");
  EXPECT_EQ(Route::fromRecord(straight).controlPoints().size(), 2u);
}

TEST(RouteRecord, RefusesDamagedRecordsWhenDecoding) {
  using records::Record;
  using records::RecordDecodingError;
  struct Case {
    const char* name;
    std::function<void(Record&)> damage;
    bool custom;  // refused as no valid route rather than as a malformed record
  };
  auto point = [](int x, int y) { return Record{{"x", x}, {"y", y}}; };
  const std::vector<Case> cases = {
      {"ordering 3", [](Record& r) { r.updateRecord(Record::int_(3), "ordering"); }, false},
      {"adjustment state 2", [](Record& r) { r.updateRecord(Record::int_(2), "adjustmentState"); }, false},
      {"no adjustment state", [](Record& r) { r.removeRecord("adjustmentState"); }, false},
      {"ordering as double", [](Record& r) { r.updateRecord(Record::double_(1), "ordering"); }, false},
      {"diagonal step",
       [&](Record& r) { r.updateRecord(Record{{"point", point(5, 3)}, {"direction", 2}}, "targetEndPoint"); }, true},
      {"repeated point",
       [&](Record& r) { r.updateRecord(Record{{"point", point(4, 0)}, {"direction", 2}}, "targetEndPoint"); }, true},
      {"bend against its segments",
       [&](Record& r) {
         r.updateRecord(Record::array({Record{{"point", point(4, 0)}, {"directionChange", 4}}}), "midPoints");
       },
       true},
      {"no turn at the mid point",
       [&](Record& r) {
         r.updateRecord(Record{{"point", point(9, 0)}, {"direction", 1}}, "targetEndPoint");
       },
       true},
      {"source direction along the route",
       [&](Record& r) { r.updateRecord(Record{{"point", point(0, 0)}, {"direction", 1}}, "sourceEndPoint"); }, true},
      {"target direction against the route",
       [&](Record& r) { r.updateRecord(Record{{"point", point(4, 3)}, {"direction", 0}}, "targetEndPoint"); }, true},
      {"coordinates beyond the grid",
       [&](Record& r) {
         r.updateRecord(Record{{"point", Record{{"x", 4}, {"y", std::int64_t{1} << 62}}}, {"direction", 2}},
                        "targetEndPoint");
       },
       true},
  };
  for (const Case& c : cases) {
    Record record = elbowRecord();
    c.damage(record);
    std::optional<RecordDecodingError> error = decodingErrorOf([&] { return Route::fromRecord(record); });
    ASSERT_TRUE(error) << c.name;
    EXPECT_EQ(error->is<RecordDecodingError::Custom>(), c.custom) << c.name;
  }
  std::optional<RecordDecodingError> missing = decodingErrorOf([] {
    Record record = elbowRecord();
    record.removeRecord("sourceEndPoint");
    return Route::fromRecord(record);
  });
  ASSERT_TRUE(missing);
  EXPECT_EQ(*missing, RecordDecodingError::keyNotFound("sourceEndPoint"));
}

// ---- Texts ----

TEST(RouteText, DebugAndTreeDescriptions) {
  Route route = elbow();
  EXPECT_EQ(toolwerk::debugText(route),
            "Route(controlPoints=[endPoint(gridPoint=(0, 0), direction=left), "
            "midPoint(gridPoint=(4, 0), directionChange=rightDown), endPoint(gridPoint=(4, 3), direction=down)], "
            "adjustmentState=default)");
  toolwerk::TreeDescriptionNode tree = route.treeDescriptionNode();
  EXPECT_EQ(tree.value, "Route");
  ASSERT_EQ(tree.children.size(), 6u);
  EXPECT_EQ(tree.children[0].value, "frame=" + toolwerk::debugText(GridRect(0, 0, 4, 3)));
  EXPECT_EQ(tree.children[1].value, "length=7");
  EXPECT_EQ(tree.children[2].value, "ordering=sourceBelowTarget");
  EXPECT_EQ(tree.children[3].value, "adjustmentState=default");
  EXPECT_EQ(tree.children[4].value, "controlPoints");
  EXPECT_EQ(tree.children[4].children.size(), 3u);
  EXPECT_EQ(tree.children[5].value, "segments");
  ASSERT_EQ(tree.children[5].children.size(), 2u);
  EXPECT_EQ(tree.children[5].children[1].value, "GridSegment(start=(4, 0), end=(4, 3))");
}

}  // namespace
}  // namespace plexa_model
