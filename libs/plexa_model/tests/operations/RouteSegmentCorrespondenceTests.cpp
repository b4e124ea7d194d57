#include "plexa_model/operations/RouteSegmentCorrespondence.h"

#include <gtest/gtest.h>

#include "plexa_model/diagram/RelationshipGeometry.h"
#include "routes/RouteTestSupport.h"

namespace plexa_model {
namespace {

using routetest::routeThrough;
using Correspondence = RouteSegmentCorrespondence;

TEST(RouteSegmentCorrespondenceTest, MatchesFromTheEndsThatAgree) {
  struct Case {
    const char* name;
    std::vector<GridPoint> oldPoints;
    std::vector<GridPoint> newPoints;
    std::optional<Correspondence> expected;
  };
  const Case cases[] = {
      {"identical routes", {{0, 0}, {2, 0}, {2, 2}, {4, 2}}, {{0, 0}, {2, 0}, {2, 2}, {4, 2}},
       Correspondence{{0, 0}, {1, 1}, {2, 2}}},
      // Front pair first (length difference 0 against 1), then equal differences with the front
      // segments on one line, then the back segments on one line.
      {"both ends agree, a bend added", {{0, 0}, {2, 0}, {2, 2}, {4, 2}},
       {{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}}, Correspondence{{0, 0}, {1, 1}, {2, 4}}},
      {"only the first segments agree", {{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {2, 0}, {2, -2}, {4, -2}},
       Correspondence{{0, 0}, {1, 1}}},
      {"only the last segments agree", {{0, 0}, {0, -2}, {2, -2}}, {{0, 0}, {0, 2}, {1, 2}, {1, -2}, {3, -2}},
       Correspondence{{1, 3}, {0, 2}}},
      {"neither end agrees", {{0, 0}, {2, 0}, {2, 2}}, {{0, 0}, {0, -2}, {-2, -2}}, std::nullopt},
      {"one segment each, same direction", {{0, 0}, {5, 0}}, {{1, 1}, {9, 1}}, Correspondence{{0, 0}}},
      {"one segment each, opposite directions", {{0, 0}, {5, 0}}, {{5, 0}, {0, 0}}, std::nullopt},
      // The longer route's middle segments stay unmatched once the indices cross.
      {"fewer segments", {{0, 0}, {2, 0}, {2, 2}, {4, 2}, {4, 4}, {6, 4}}, {{0, 0}, {3, 0}, {3, 4}, {6, 4}},
       Correspondence{{0, 0}, {1, 1}, {4, 2}}},
  };
  for (const Case& c : cases) {
    std::optional<Correspondence> actual = segmentCorrespondence(routeThrough(c.oldPoints), routeThrough(c.newPoints));
    ASSERT_EQ(actual.has_value(), c.expected.has_value()) << c.name;
    if (actual) {
      EXPECT_EQ(*actual, *c.expected) << c.name << ": " << actual->description();
    }
  }
}

TEST(RouteSegmentCorrespondenceTest, MiddlePointsOfTheWorkedExample) {
  // Both routes are 6 long; the new middle falls on a bend, where the vertical segment 1 wins.
  RelationshipGeometry oldGeometry(routeThrough({{0, 0}, {2, 0}, {2, 2}, {4, 2}}));
  RelationshipGeometry newGeometry(routeThrough({{0, 0}, {2, 0}, {2, 1}, {3, 1}, {3, 2}, {4, 2}}));
  EXPECT_EQ(oldGeometry.connectionPointForLabel(RelationshipLabelPosition::body), SubGridPoint(4, 2));
  EXPECT_EQ(newGeometry.connectionPointForLabel(RelationshipLabelPosition::body), SubGridPoint(4, 1));
}

}  // namespace
}  // namespace plexa_model
