#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "format/MigrationFixtures.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "plexa_model/grid/GridRect.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordPath;

Record diagramWithCollection(const char* collection, Record objects) {
  return Record{{"diagram", Record{{collection, std::move(objects)}, {"title", "keep"}}}};
}

Record elementWithInsets(std::int64_t horizontal, std::int64_t vertical) {
  return Record{{"geometry", Record{{"frame", GridRect(1, 2, 6, 4)},
                                    {"captionInsets", Record{{"horizontal", horizontal}, {"vertical", vertical}}}}},
                {"caption", "keep"}};
}

TEST(ElementStyleMigration, Version8ChangesNothing) {
  Record root = diagramWithCollection("elements", keyedCollection({{"e1", elementWithInsets(2, 3)}}));
  const Record before = root;
  runMigrationStep(8, root);
  EXPECT_EQ(root, before);
}

TEST(ElementStyleMigration, Version9GivesEveryElementTypeTheRectangle) {
  Record root = diagramWithCollection("elementTypes", keyedCollection({{"t1", Record{{"shape", 5}, {"name", "a"}}},
                                                             {"t2", Record{{"name", "b"}}}}));
  runMigrationStep(9, root);
  for (std::size_t index : {0u, 1u}) EXPECT_EQ(keyedObjectAt(root, "elementTypes", index).get("shape"), Record::int_(0));
  EXPECT_EQ(keyedObjectAt(root, "elementTypes", 0).get("name"), Record::string("a"));
  EXPECT_EQ(root.get(RecordPath{"diagram", "elementTypes"}).get("keys"),
            Record::array({Record::string("t1"), Record::string("t2")}));
}

TEST(ElementStyleMigration, Version10CopiesInsetsIntoASizeUnchanged) {
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases{{2, 3}, {0, 0}, {-1, -4}, {2, 7}};
  for (const auto& [horizontal, vertical] : cases) {
    Record root = diagramWithCollection("elements", keyedCollection({{"e1", elementWithInsets(horizontal, vertical)}}));
    runMigrationStep(10, root);
    const Record& geometry = keyedObjectAt(root, "elements", 0).get("geometry");
    EXPECT_EQ(geometry.get("captionInset"), (Record{{"width", horizontal}, {"height", vertical}})) << horizontal;
    EXPECT_EQ(geometry.getIfPresent("captionInsets"), nullptr);
    EXPECT_EQ(geometry.get("frame"), GridRect(1, 2, 6, 4).makeRecord());
    EXPECT_EQ(keyedObjectAt(root, "elements", 0).get("caption"), Record::string("keep"));
  }
}

TEST(ElementStyleMigration, EmptyCollectionsPassUnchanged) {
  for (auto [version, collection] : {std::pair{9, "elementTypes"}, std::pair{10, "elements"}}) {
    Record root = diagramWithCollection(collection, keyedCollection({}));
    const Record before = root;
    runMigrationStep(version, root);
    EXPECT_EQ(root, before) << version;
  }
}

TEST(ElementStyleMigration, MalformedObjectsFailAndLeaveTheCollection) {
  struct Case {
    std::int64_t version;
    const char* collection;
    Record object;
  };
  std::vector<Case> cases;
  cases.push_back({9, "elementTypes", Record::int_(3)});
  cases.push_back({10, "elements", Record{{"caption", "no geometry"}}});
  cases.push_back({10, "elements", Record{{"geometry", Record{{"frame", GridRect(0, 0, 2, 2)}}}}});
  cases.push_back({10, "elements", Record{{"geometry", Record{{"captionInsets", Record{{"horizontal", 2}}}}}}});
  cases.push_back({10, "elements",
                   Record{{"geometry", Record{{"captionInsets", Record{{"horizontal", "2"}, {"vertical", 2}}}}}}});
  for (Case& c : cases) {
    // A good object first: a failure later on must not leave it half rewritten.
    Record good = c.version == 9 ? Record{{"name", "a"}} : elementWithInsets(2, 2);
    const Record root = diagramWithCollection(c.collection, keyedCollection({{"ok", std::move(good)}, {"bad", std::move(c.object)}}));
    EXPECT_TRUE(failsWithRecordsError(c.version, root));
  }
  const Record missing{{"diagram", Record{{"title", "x"}}}};
  EXPECT_TRUE(failsWithRecordsError(9, missing));
  EXPECT_TRUE(failsWithRecordsError(10, missing));
}

}  // namespace
}  // namespace plexa_model
