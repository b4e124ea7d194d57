#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "format/MigrationFixtures.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordPath;

Record elementTypeRecordWithShape(std::int64_t shape) {
  return Record{{"id", "T"}, {"attributes", Record{{"shape", shape}, {"colorScheme", 3}}}};
}

TEST(ShapeAndHeadMigration, Versions22And24ChangeNothing) {
  const Record original = version21Root(DiagramParts::sample());
  for (std::int64_t version : {22, 24}) {
    Record root = original;
    runMigrationStep(version, root);
    EXPECT_EQ(root, original) << version;
  }
}

TEST(ShapeAndHeadMigration, Version23GivesThePillNumber2) {
  // Up to version 22, 2 was the ellipse, 3 the diamond and 4 the pill; other numbers stay.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{0, 0}, {1, 1}, {2, 3},  {3, 4},  {4, 2},
                                                                    {5, 5}, {11, 11}, {-1, -1}, {12, 12}};
  Record::Array types;
  for (const auto& [old, renumbered] : cases) types.push_back(elementTypeRecordWithShape(old));
  Record root{{"diagram", Record{{"elementTypes", Record::array(std::move(types))}, {"relationshipTypes", Record::array({})}}}};
  runMigrationStep(23, root);
  const Record::Array& migrated = root.get(RecordPath{"diagram", "elementTypes"}).arrayValue();
  ASSERT_EQ(migrated.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(migrated[i], elementTypeRecordWithShape(cases[i].second)) << cases[i].first;
}

}  // namespace
}  // namespace plexa_model
