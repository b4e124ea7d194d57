#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "format/MigrationFixtures.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordPath;

Record diagramWith(const char* collection, Record::Array objects) {
  return Record{{"diagram", Record{{collection, Record::array(std::move(objects))}, {"title", "keep"}}}};
}

const Record& objectAt(const Record& root, const char* collection, std::size_t index) {
  return root.get(RecordPath{"diagram", collection}).arrayValue().at(index);
}

Record elementTypeWith(const char* key, Record value) {
  return Record{{"id", "T"}, {"title", "Box"}, {"attributes", Record{{key, std::move(value)}}}};
}

TEST(TypeAttributeMigration, Version15MarksEveryLabelAdjusted) {
  Record root = diagramWith("relationshipLabels", {Record{{"id", "l1"}, {"adjustmentState", 0}, {"caption", "keep"}},
                                                   Record{{"id", "l2"}}});
  runMigrationStep(15, root);
  EXPECT_EQ(objectAt(root, "relationshipLabels", 0), (Record{{"id", "l1"}, {"adjustmentState", 1}, {"caption", "keep"}}));
  EXPECT_EQ(objectAt(root, "relationshipLabels", 1), (Record{{"id", "l2"}, {"adjustmentState", 1}}));
}

TEST(TypeAttributeMigration, Versions16And17GatherWhatIsPresentUnderAttributes) {
  struct Case {
    std::int64_t version;
    const char* collection;
    Record type, expected;
  };
  const std::vector<Case> cases = {
      {16, "elementTypes", Record{{"id", "T"}, {"title", "Box"}, {"shape", 2}, {"colorScheme", 4}, {"captionStyle", 1}},
       Record{{"id", "T"}, {"title", "Box"}, {"attributes", Record{{"shape", 2}, {"colorScheme", 4}, {"captionStyle", 1}}}}},
      // Nothing is invented for an absent key: the step that needs it fails later.
      {16, "elementTypes", Record{{"id", "T"}, {"shape", 2}}, Record{{"id", "T"}, {"attributes", Record{{"shape", 2}}}}},
      {16, "elementTypes", Record{{"id", "T"}, {"attributes", 9}}, Record{{"id", "T"}, {"attributes", Record::dictionary({})}}},
      {17, "relationshipTypes",
       Record{{"id", "R"}, {"lineStyle", 1}, {"sourceHeadKind", 0}, {"targetHeadKind", 2}, {"shape", 3}},
       Record{{"id", "R"}, {"shape", 3}, {"attributes", Record{{"lineStyle", 1}, {"sourceHeadKind", 0}, {"targetHeadKind", 2}}}}},
      {17, "relationshipTypes", Record{{"id", "R"}, {"title", "Flow"}}, Record{{"id", "R"}, {"title", "Flow"}, {"attributes", Record::dictionary({})}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.debugDescription());
    Record root = diagramWith(c.collection, {c.type});
    runMigrationStep(c.version, root);
    EXPECT_EQ(objectAt(root, c.collection, 0), c.expected);
  }
}

TEST(TypeAttributeMigration, Versions18And20RenumberCaptionStylesAndColorSchemes) {
  struct Step {
    std::int64_t version;
    const char* key;
    std::vector<std::pair<std::int64_t, Record>> oldToNew;
  };
  const std::vector<Step> steps = {
      // Caption styles 1, 2 and 3 were italic, bold and code; anything else was plain.
      {18, "captionStyle",
       {{0, Record{{"fontOptions", 0}}}, {1, Record{{"fontOptions", 4}}}, {2, Record{{"fontOptions", 1}}},
        {3, Record{{"fontOptions", 8}}}, {4, Record{{"fontOptions", 0}}}, {-1, Record{{"fontOptions", 0}}}}},
      // An unknown colour scheme takes the first one.
      {20, "colorScheme",
       {{0, Record::int_(2)}, {1, Record::int_(6)}, {2, Record::int_(5)}, {3, Record::int_(1)}, {4, Record::int_(0)},
        {5, Record::int_(4)}, {6, Record::int_(3)}, {7, Record::int_(7)}, {8, Record::int_(8)}, {9, Record::int_(0)},
        {-1, Record::int_(0)}}},
  };
  for (const Step& step : steps) {
    Record::Array types;
    for (const auto& [old, renumbered] : step.oldToNew) types.push_back(elementTypeWith(step.key, Record::int_(old)));
    Record root = diagramWith("elementTypes", std::move(types));
    runMigrationStep(step.version, root);
    for (std::size_t i = 0; i < step.oldToNew.size(); ++i)
      EXPECT_EQ(objectAt(root, "elementTypes", i), elementTypeWith(step.key, step.oldToNew[i].second))
          << step.version << ": " << step.oldToNew[i].first;
  }
}

TEST(TypeAttributeMigration, Versions19And21SetAlignmentAndLabelStyleOverWhatIsThere) {
  Record elementTypes = diagramWith(
      "elementTypes", {elementTypeWith("captionStyle", Record{{"fontOptions", 8}, {"alignment", 2}}),
                       elementTypeWith("captionStyle", Record{{"fontOptions", 4}})});
  runMigrationStep(19, elementTypes);
  EXPECT_EQ(objectAt(elementTypes, "elementTypes", 0),
            elementTypeWith("captionStyle", Record{{"fontOptions", 8}, {"alignment", 1}}));
  EXPECT_EQ(objectAt(elementTypes, "elementTypes", 1),
            elementTypeWith("captionStyle", Record{{"fontOptions", 4}, {"alignment", 1}}));

  Record relationshipTypes = diagramWith(
      "relationshipTypes", {Record{{"id", "R"}, {"attributes", Record{{"lineStyle", 2}, {"labelStyle", Record{{"fontOptions", 5}}}}}},
                            Record{{"id", "S"}, {"attributes", Record::dictionary({})}}});
  runMigrationStep(21, relationshipTypes);
  EXPECT_EQ(objectAt(relationshipTypes, "relationshipTypes", 0),
            (Record{{"id", "R"}, {"attributes", Record{{"lineStyle", 2}, {"labelStyle", Record{{"fontOptions", 0}}}}}}));
  EXPECT_EQ(objectAt(relationshipTypes, "relationshipTypes", 1),
            (Record{{"id", "S"}, {"attributes", Record{{"labelStyle", Record{{"fontOptions", 0}}}}}}));
}

TEST(TypeAttributeMigration, EmptyCollectionsPassEveryLateStepUnchanged) {
  const Record empty{{"diagram", Record{{"elementTypes", Record::array({})},
                                        {"relationshipTypes", Record::array({})},
                                        {"relationshipLabels", Record::array({})},
                                        {"title", "keep"}}}};
  Record root = empty;
  for (std::int64_t version = 15; version <= 24; ++version) {
    SCOPED_TRACE(version);
    runMigrationStep(version, root);
    EXPECT_EQ(root, empty);
  }
}

TEST(TypeAttributeMigration, MalformedObjectsFailWithTheRecordsError) {
  auto labels = [](Record::Array objects) { return diagramWith("relationshipLabels", std::move(objects)); };
  auto elementTypes = [](Record::Array objects) { return diagramWith("elementTypes", std::move(objects)); };
  auto relationshipTypes = [](Record::Array objects) { return diagramWith("relationshipTypes", std::move(objects)); };
  const Record validCaption = elementTypeWith("captionStyle", Record::int_(1));
  struct Case {
    const char* name;
    std::int64_t version;
    Record root;
  };
  const std::vector<Case> cases = {
      {"no labels", 15, diagramWith("elementTypes", {})},
      {"labels that are no array", 15, Record{{"diagram", Record{{"relationshipLabels", keyedCollection({})}}}}},
      {"label that is no dictionary", 15, labels({Record{{"id", "l1"}}, Record::string("l2")})},
      {"element type that is no dictionary", 16, elementTypes({Record::int_(3)})},
      {"no relationship types", 17, elementTypes({})},
      {"relationship type that is no dictionary", 17, relationshipTypes({Record::array({})})},
      // The first object is fine: a failure after it must not leave it rewritten.
      {"element type without caption style", 18, elementTypes({validCaption, elementTypeWith("shape", Record::int_(0))})},
      {"element type without attributes", 18, elementTypes({Record{{"id", "T"}, {"captionStyle", 1}}})},
      {"caption style that is no integer", 18, elementTypes({elementTypeWith("captionStyle", Record::string("bold"))})},
      {"caption style that is no dictionary", 19, elementTypes({elementTypeWith("captionStyle", Record::int_(1))})},
      {"element type without colour scheme", 20, elementTypes({elementTypeWith("shape", Record::int_(0))})},
      {"colour scheme that is no integer", 20, elementTypes({elementTypeWith("colorScheme", Record::double_(1.0))})},
      {"relationship type without attributes", 21, relationshipTypes({Record{{"id", "R"}, {"lineStyle", 0}}})},
      {"attributes that are no dictionary", 21, relationshipTypes({Record{{"id", "R"}, {"attributes", Record::int_(0)}}})},
      {"element type without shape", 23, elementTypes({elementTypeWith("colorScheme", Record::int_(0))})},
      {"shape that is no integer", 23, elementTypes({elementTypeWith("shape", Record{})})},
      {"no element types", 23, relationshipTypes({})},
  };
  for (const Case& c : cases) EXPECT_TRUE(failsWithRecordsError(c.version, c.root)) << c.name;
}

}  // namespace
}  // namespace plexa_model
