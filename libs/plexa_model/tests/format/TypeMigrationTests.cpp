#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "format/MigrationFixtures.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "plexa_model/format/TypeMigrations.h"
#include "records/serializer/RecordTreeSerializationError.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordPath;
using records::RecordTreeCustomMigrationError;

Record typedObject(const std::string& typeId) { return Record{{"typeId", typeId}, {"caption", "keep"}}; }

Record elementDiagram(const std::vector<std::string>& typeKeys, const std::vector<std::string>& elementTypes) {
  std::vector<std::pair<std::string, Record>> types, elements;
  for (const std::string& key : typeKeys) types.emplace_back(key, Record{{"old", true}});
  for (std::size_t i = 0; i < elementTypes.size(); ++i)
    elements.emplace_back("e" + std::to_string(i), typedObject(elementTypes[i]));
  return Record{{"diagram", Record{{"elementTypes", keyedCollection(std::move(types))},
                                   {"elements", keyedCollection(std::move(elements))}}}};
}

std::string typeIdAt(const Record& root, const char* collection, std::size_t index) {
  return root.get(RecordPath{"diagram", collection}).get("values").arrayValue().at(index).decode<std::string>("typeId");
}

std::string failureOf(std::int64_t version, Record& root) {
  const Record before = root;
  try {
    runMigrationStep(version, root);
  } catch (const RecordTreeCustomMigrationError& error) {
    EXPECT_EQ(root, before);
    return error.message;
  }
  return "no failure";
}

TEST(TypeMigration, Version11MapsOldKeysToPresetIdentifiers) {
  Record root = elementDiagram({"default-et-04", "default-et-05"}, {"default-et-04", "default-et-05", "default-et-08"});
  runMigrationStep(11, root);
  // default-et-08 is not among the document's types but is in the mapping.
  EXPECT_EQ(typeIdAt(root, "elements", 0), "EBB3AC53-F115-4FBB-A473-9D9C19435FC1");
  EXPECT_EQ(typeIdAt(root, "elements", 1), "EBB3AC53-F115-4FBB-A473-9D9C19435FC1");
  EXPECT_EQ(typeIdAt(root, "elements", 2), "990CD808-E4AD-48A4-AE89-83B0E58F0E7E");
  EXPECT_EQ(root.get(RecordPath{"diagram", "elements"}).get("values").arrayValue().at(0).get("caption"),
            Record::string("keep"));
  const Record& types = root.get(RecordPath{"diagram", "elementTypes"});
  ASSERT_EQ(types.get("values").arrayValue().size(), 16u);
  ASSERT_EQ(types.get("keys").arrayValue().size(), 16u);
  EXPECT_EQ(types.get("keys").arrayValue().front(), Record::string("83B20263-3E23-428F-A282-7CFCEA2EB408"));
  EXPECT_EQ(types.get("values").arrayValue().at(10),
            (Record{{"id", "990CD808-E4AD-48A4-AE89-83B0E58F0E7E"}, {"shape", 2}, {"captionStyle", 0}, {"colorScheme", 4}}));
  for (std::size_t i = 0; i < 16; ++i)
    EXPECT_EQ(types.get("keys").arrayValue().at(i), types.get("values").arrayValue().at(i).get("id")) << i;
}

TEST(TypeMigration, Version11TakesTheCaptionStyleSetWhenItCoversTheDocument) {
  Record root = elementDiagram({"caption-style-et-02"}, {"caption-style-et-02"});
  runMigrationStep(11, root);
  EXPECT_EQ(typeIdAt(root, "elements", 0), "5F132C41-3300-4F2E-9A72-8DA3DBDEDE5E");
  EXPECT_EQ(root.get(RecordPath{"diagram", "elementTypes"}).get("keys").arrayValue().front(),
            Record::string("CBBECCAA-15A7-4B54-97F8-D9DCD8042016"));

  Record empty = elementDiagram({}, {"default-et-01"});
  runMigrationStep(11, empty);
  EXPECT_EQ(typeIdAt(empty, "elements", 0), "84FF3C50-18B3-4689-BF1F-87A0E5830709");
}

TEST(TypeMigration, UnmappedOrUncoveredTypesFailInsteadOfLeavingOldKeys) {
  struct Case {
    std::int64_t version;
    Record root;
    std::string message;
  };
  std::vector<Case> cases;
  cases.push_back({11, elementDiagram({"caption-style-et-01"}, {"caption-style-et-01", "default-et-01"}),
                   "Could not find the mapped element type identifier for default-et-01."});
  cases.push_back({11, elementDiagram({"default-et-01", "caption-style-et-01"}, {}),
                   "Could not find a preset element type for caption-style-et-01."});
  cases.push_back({11, elementDiagram({"default-et-01", "mine", "caption-style-et-01"}, {}),
                   "Could not find a preset element type for mine."});
  cases.push_back({12,
                   Record{{"diagram", Record{{"relationshipTypes", keyedCollection({{"default-rt-07", Record{}}})},
                                             {"relationships", keyedCollection({})}}}},
                   "Could not find a preset relationship type for default-rt-07."});
  cases.push_back({12,
                   Record{{"diagram", Record{{"relationshipTypes", keyedCollection({{"default-rt-01", Record{}}})},
                                             {"relationships", keyedCollection({{"r1", typedObject("x")}})}}}},
                   "Could not find the mapped relationship type identifier for x."});
  for (Case& c : cases) EXPECT_EQ(failureOf(c.version, c.root), c.message);
}

TEST(TypeMigration, MalformedRecordsFailWithTheRecordsError) {
  Record numberKey = elementDiagram({"default-et-01"}, {"default-et-01"});
  numberKey.mutateRecord(RecordPath{"diagram", "elementTypes"},
                         [](Record& types) { types.updateRecord(Record::array({Record::int_(1)}), "keys"); });
  struct Case {
    const char* name;
    std::int64_t version;
    Record root;
  };
  const std::vector<Case> cases = {
      {"type key that is no string", 11, numberKey},
      {"no diagram", 11, Record{{"document", elementDiagram({}, {}).get("diagram")}}},
      {"no element types", 11, Record{{"diagram", Record{{"elements", keyedCollection({})}}}}},
      {"type identifier that is no string", 11,
       Record{{"diagram", Record{{"elementTypes", keyedCollection({})},
                                 {"elements", keyedCollection({{"e", Record{{"typeId", 4}}}})}}}}},
      {"relationships that are no keyed collection", 12,
       Record{{"diagram", Record{{"relationshipTypes", keyedCollection({{"default-rt-01", Record{}}})},
                                 {"relationships", Record::array({})}}}}},
      {"relationship without type", 12,
       Record{{"diagram", Record{{"relationshipTypes", keyedCollection({})},
                                 {"relationships", keyedCollection({{"r", Record{{"caption", "no type"}}}})}}}}},
      {"no diagram", 13, Record{{"document", Record{}}}},
      {"diagram that is no dictionary", 13, Record{{"diagram", Record::array({})}}},
  };
  for (const Case& c : cases) EXPECT_TRUE(failsWithRecordsError(c.version, c.root)) << c.name;
}

TEST(TypeMigration, Version12WritesTheTwelvePresetRelationshipTypes) {
  Record root{{"diagram", Record{{"relationshipTypes", keyedCollection({{"default-rt-01", Record{}},
                                                                         {"default-rt-06", Record{}}})},
                                 {"relationships", keyedCollection({{"r1", typedObject("default-rt-06")}})}}}};
  runMigrationStep(12, root);
  EXPECT_EQ(typeIdAt(root, "relationships", 0), "2A3AD6B9-3817-4061-B66A-EE4CFC576129");
  const Record& types = root.get(RecordPath{"diagram", "relationshipTypes"});
  ASSERT_EQ(types.get("values").arrayValue().size(), 12u);
  EXPECT_EQ(types.get("values").arrayValue().at(2), (Record{{"id", "7ADCAB40-F0F9-4E2C-8B0E-9FAAA044445A"},
                                                            {"lineStyle", 0},
                                                            {"sourceHeadKind", 1},
                                                            {"targetHeadKind", 1}}));
}

TEST(TypeMigration, Version13GivesTheDiagramEmptyRelationshipLabels) {
  const Record empty{{"keys", Record::array({})}, {"values", Record::array({})}};
  for (bool existing : {false, true}) {
    Record root{{"diagram", Record{{"title", "keep"}}}};
    if (existing)
      root.mutateRecord(RecordPath{"diagram"}, [](Record& diagram) { diagram.updateRecord(Record::int_(3), "relationshipLabels"); });
    runMigrationStep(13, root);
    EXPECT_EQ(root.get(RecordPath{"diagram", "relationshipLabels"}), empty);
    EXPECT_EQ(root.get(RecordPath{"diagram", "title"}), Record::string("keep"));
  }
}

}  // namespace
}  // namespace plexa_model
