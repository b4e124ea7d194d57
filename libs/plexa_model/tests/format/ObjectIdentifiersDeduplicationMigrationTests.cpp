#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "format/MigrationFixtures.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordPath;

const std::vector<const char*> collections = {"elementTypes", "elements",    "relationshipTypes",
                                              "relationships", "attachments", "relationshipLabels"};

Record object(const char* id) { return Record{{"id", id}, {"caption", "keep"}}; }

TEST(ObjectIdentifiersDeduplicationMigration, EveryCollectionBecomesItsArrayOfValues) {
  Record::Dictionary diagram;
  for (const char* collection : collections)
    diagram.emplace(collection, keyedCollection({{"A", object("A")}, {"B", object("B")}}));
  diagram.emplace("title", Record::string("keep"));
  Record root{{"diagram", Record::dictionary(std::move(diagram))}};
  runMigrationStep(14, root);

  for (const char* collection : collections)
    EXPECT_EQ(root.get(RecordPath{"diagram", collection}), Record::array({object("A"), object("B")})) << collection;
  EXPECT_EQ(root.get(RecordPath{"diagram", "title"}), Record::string("keep"));
}

TEST(ObjectIdentifiersDeduplicationMigration, TakesTheValuesAsStoredWithoutComparingKeys) {
  // Keys that disagree with the objects, in number or in name, are only a repetition of the
  // "id"s and are dropped unread; repeated identifiers are left for reading the diagram to judge.
  Record elements = keyedCollection({{"X", object("A")}, {"Y", object("A")}});
  elements.updateRecord(Record::array({Record::string("X")}), "keys");
  elements.updateRecord(Record::int_(7), "extra");
  Record root{{"diagram", Record{{"elements", elements}, {"attachments", keyedCollection({})}}}};
  const Record::Array* values = &elements.get("values").arrayValue();
  runMigrationStep(14, root);

  const Record& migrated = root.get(RecordPath{"diagram", "elements"});
  EXPECT_EQ(migrated, Record::array({object("A"), object("A")}));
  // The array moves across without being copied.
  EXPECT_EQ(&migrated.arrayValue(), values);
  EXPECT_EQ(root.get(RecordPath{"diagram", "attachments"}), Record::array({}));
  // Absent collections are not created.
  EXPECT_EQ(root.get("diagram").dictionaryValue().size(), 2u);
}

TEST(ObjectIdentifiersDeduplicationMigration, MalformedCollectionsFailAndLeaveTheTree) {
  const Record valid = keyedCollection({{"A", object("A")}});
  auto diagramWith = [&](const char* key, Record collection) {
    return Record{{"diagram", Record{{"elementTypes", valid}, {key, std::move(collection)}}}};
  };
  const std::vector<std::pair<const char*, Record>> cases = {
      {"no diagram", Record{{"document", Record{}}}},
      {"diagram that is no dictionary", Record{{"diagram", Record::array({})}}},
      {"collection that is no dictionary", diagramWith("elements", Record::array({object("A")}))},
      {"collection without values", diagramWith("relationships", Record{{"keys", Record::array({})}})},
      {"values that are no array", diagramWith("relationshipLabels", Record{{"keys", Record::array({})}, {"values", Record{}}})},
  };
  for (const auto& [name, root] : cases) EXPECT_TRUE(failsWithRecordsError(14, root)) << name;
}

}  // namespace
}  // namespace plexa_model
