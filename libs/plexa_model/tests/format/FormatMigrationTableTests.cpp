#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "format/MigrationFixtures.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/routes/RouteData.h"
#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordTreeCustomMigrationError;

Record rootWithObjects(Record elements, Record relationships) {
  return Record{{"diagram", Record{{"elements", elements}, {"relationships", relationships}}}};
}

const RouteData bentRoute{{GridPoint(4, 1), GridDirection::left},
                          {GridPoint(12, 4), GridDirection::down},
                          {RouteMidPoint{GridPoint(12, 1), GridDirectionChange::rightDown}},
                          RouteSourceTargetOrdering::sourceAboveTarget,
                          RouteAdjustmentState::default_};

TEST(FormatMigrationTable, EveryVersionFromTheMinimumHasItsStep) {
  const auto& table = formatMigrationTable();
  const std::int64_t minimum = DocumentFormatVersion::minimumSupported.schemaVersion.number;
  const std::int64_t current = DocumentFormatVersion::current.schemaVersion.number;
  // A gap would make the serializer read a file in a layout it does not have.
  for (std::int64_t version = minimum + 1; version <= current; ++version)
    EXPECT_TRUE(table.contains(version)) << version;
  EXPECT_EQ(minimum, 1);
  EXPECT_EQ(table.size(), 23u);
  EXPECT_FALSE(table.contains(1));
  EXPECT_FALSE(table.contains(current + 1));
  for (const auto& [version, step] : table) EXPECT_TRUE(static_cast<bool>(step)) << version.number;
}

TEST(FormatMigrationTable, Version1RouteAndFrameBecomeVersion6Geometry) {
  Record root = rootWithObjects(keyedCollection({{"e1", Record{{"frame", GridRect(3, 5, 6, 8)}, {"caption", "keep"}}}}),
                         keyedCollection({{"r1", Record{{"route", version1Route(bentRoute, Record::int_(9))},
                                                         {"typeId", "rt1"}}}}));
  for (std::int64_t version = 2; version <= 6; ++version) runMigrationStep(version, root);

  const Record& element = keyedObjectAt(root, "elements", 0);
  EXPECT_EQ(element.getIfPresent("frame"), nullptr);
  EXPECT_EQ(element.get("caption"), Record::string("keep"));
  // 8 high with caption 6 (8 - 2): even, so the frame keeps its height.
  EXPECT_EQ(element.get("geometry"),
            (Record{{"frame", GridRect(3, 5, 6, 8)}, {"captionInsets", Record{{"horizontal", 2}, {"vertical", 2}}}}));

  const Record& relationship = keyedObjectAt(root, "relationships", 0);
  EXPECT_EQ(relationship.getIfPresent("route"), nullptr);
  EXPECT_EQ(relationship.get("typeId"), Record::string("rt1"));
  RouteData expected = bentRoute;
  expected.adjustmentState = RouteAdjustmentState::adjusted;
  // The unknown "legacy" key is dropped by the route normalisation of version 5.
  EXPECT_EQ(relationship.get("geometry"), (Record{{"route", expected.makeRecord()}}));
}

TEST(FormatMigrationTable, StepsTwoToSixLeaveEmptyDiagramsAlone) {
  const Record empty = rootWithObjects(keyedCollection({}), keyedCollection({}));
  Record root = empty;
  for (std::int64_t version = 2; version <= 6; ++version) runMigrationStep(version, root);
  EXPECT_EQ(root, empty);
}

TEST(FormatMigrationTable, Version2RewritesEveryMidPointWhateverItsLabel) {
  // The payloads need not decode: they are moved across as they are.
  Record route{{"midPoints", Record::array({Record{{"case", "a"}, {"payload", Record{{"point", 1}, {"directionChange", "x"}}}},
                                            Record{{"case", "b"}, {"payload", Record{{"point", 2}, {"directionChange", "y"}}}}})}};
  Record root = rootWithObjects(keyedCollection({}), keyedCollection({{"r", Record{{"route", route}}}}));
  runMigrationStep(2, root);
  EXPECT_EQ(keyedObjectAt(root, "relationships", 0).get(records::RecordPath{"route", "midPoints"}),
            Record::array({Record{{"point", 1}, {"directionChange", "x"}}, Record{{"point", 2}, {"directionChange", "y"}}}));
}

TEST(FormatMigrationTable, Version3MarksRoutesAdjustedAndVersion4KeepsLowFrames) {
  Record root = rootWithObjects(keyedCollection({{"e", Record{{"frame", GridRect(0, 0, 4, 2)}}}}),
                         keyedCollection({{"r", Record{{"route", Record{{"adjustmentState", 0}}}}}}));
  runMigrationStep(3, root);
  runMigrationStep(4, root);
  EXPECT_EQ(keyedObjectAt(root, "relationships", 0).get(records::RecordPath{"route", "adjustmentState"}), Record::int_(1));
  EXPECT_EQ(keyedObjectAt(root, "elements", 0).get(records::RecordPath{"geometry", "captionHeight"}), Record::int_(0));
}

TEST(FormatMigrationTable, MalformedOldObjectsFailTheStepAndLeaveTheCollection) {
  struct Case {
    const char* name;
    std::int64_t version;
    Record root;
  };
  Record routeWithoutOrdering = version1Route(bentRoute);
  routeWithoutOrdering.removeRecord("ordering");
  routeWithoutOrdering.updateRecord(Record::int_(1), "adjustmentState");
  const std::vector<Case> cases = {
      {"mid point that is no enum case", 2,
       rootWithObjects(keyedCollection({}), keyedCollection({{"r", Record{{"route", Record{{"midPoints", Record::array({Record::int_(3)})}}}}}}))},
      {"relationship without route", 3, rootWithObjects(keyedCollection({}), keyedCollection({{"r", Record{{"x", 1}}}}))},
      {"element without frame", 4, rootWithObjects(keyedCollection({{"e", Record{{"x", 1}}}}), keyedCollection({}))},
      {"route without ordering", 5,
       rootWithObjects(keyedCollection({}), keyedCollection({{"r", Record{{"route", routeWithoutOrdering}}}}))},
      {"geometry without caption height", 6,
       rootWithObjects(keyedCollection({{"e", Record{{"geometry", Record{{"frame", GridRect(0, 0, 4, 4)}}}}}}), keyedCollection({}))},
  };
  for (const Case& c : cases) EXPECT_TRUE(failsWithRecordsError(c.version, c.root)) << c.name;
}

TEST(FormatMigrationTable, Version6TurnsCaptionHeightsIntoInsets) {
  struct Case {
    std::int64_t height, captionHeight, newHeight, vertical;
  };
  const std::vector<Case> cases = {{4, 2, 4, 2}, {6, 4, 6, 2}, {5, 3, 3, 0}, {3, 1, 3, 2}, {7, 5, 5, 0}, {8, 3, 6, 3}};
  std::vector<std::pair<std::string, Record>> elements;
  for (std::size_t i = 0; i < cases.size(); ++i)
    elements.emplace_back("e" + std::to_string(i),
                          Record{{"geometry", Record{{"frame", GridRect(7, -3, 5, cases[i].height)},
                                                    {"captionHeight", cases[i].captionHeight}}}});
  Record root = rootWithObjects(keyedCollection(std::move(elements)), keyedCollection({}));
  runMigrationStep(6, root);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(std::to_string(cases[i].height) + "," + std::to_string(cases[i].captionHeight));
    EXPECT_EQ(keyedObjectAt(root, "elements", i).get("geometry"),
              (Record{{"frame", GridRect(7, -3, 5, cases[i].newHeight)},
                      {"captionInsets", Record{{"horizontal", 2}, {"vertical", cases[i].vertical}}}}));
  }
}

TEST(FormatMigrationTable, Version6RefusesGeometryItCannotRepresent) {
  constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{2, 3}, {1, 5}, {0, 2}, {4, lowest}};
  for (const auto& [height, captionHeight] : cases) {
    SCOPED_TRACE(std::to_string(height) + "," + std::to_string(captionHeight));
    const Record original = rootWithObjects(
        keyedCollection({{"e", Record{{"geometry", Record{{"frame", GridRect(0, 0, 4, height)},
                                                          {"captionHeight", captionHeight}}}}}}),
        keyedCollection({}));
    Record root = original;
    EXPECT_THROW(runMigrationStep(6, root), RecordTreeCustomMigrationError);
    EXPECT_EQ(root, original);
  }
}

TEST(FormatMigrationTable, Version1DiagramReachesTheLayoutOfVersion13) {
  Record root = Version1Document::root();
  for (std::int64_t version = 2; version <= 13; ++version) {
    SCOPED_TRACE(version);
    ASSERT_NO_THROW(runMigrationStep(version, root));
  }
  const Record& a = keyedObjectAt(root, "elements", 0);
  EXPECT_EQ(a.get(records::RecordPath{"geometry", "captionInset"}), (Record{{"width", 2}, {"height", 2}}));
  EXPECT_EQ(a.get("typeId"), Record::string("EBB3AC53-F115-4FBB-A473-9D9C19435FC1"));
  EXPECT_EQ(keyedObjectAt(root, "elements", 1).get("geometry"),
            (Record{{"frame", GridRect(10, 6, 6, 5)}, {"captionInset", Record{{"width", 2}, {"height", 0}}}}));
  EXPECT_EQ(keyedObjectAt(root, "relationships", 0).get("typeId"), Record::string("518581A9-966E-4DC1-96B7-F56B5F4E75A7"));
  // The source end leaves leftwards, so the fixed source attachment sits on the right edge.
  EXPECT_EQ(keyedObjectAt(root, "attachments", 0).get("kind"), (Record{{"case", "f"}, {"payload", Record{{"edge", 1}}}}));
  EXPECT_EQ(keyedObjectAt(root, "attachments", 1).get("kind").get("case"), Record::string("d"));
  EXPECT_EQ(root.get(records::RecordPath{"diagram", "elementTypes"}).get("values").arrayValue().size(), 16u);
  EXPECT_EQ(root.get(records::RecordPath{"diagram", "relationshipLabels"}).get("keys"), Record::array({}));
}

}  // namespace
}  // namespace plexa_model
