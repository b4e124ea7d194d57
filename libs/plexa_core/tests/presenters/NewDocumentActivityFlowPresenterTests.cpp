#include "plexa_core/presenters/NewDocumentActivityFlowPresenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/DiagramTypeQueries.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_model/format/FormatMigrationTable.h"
#include "records/tree/RecordTree.h"
#include "records/values/Record.h"

namespace plexa_core {
namespace new_document_activity_flow_tests {

using plexa_model::Palette;
using records::Record;

plexa_model::PalettePresetTypeTitles activityTitles() {
  plexa_model::PalettePresetTypeTitles titles;
  titles.flowchartTypeTitles.elementTypeTitles = {"Anfang", "Ende", "Schritt", "Frage", "Teil", "Ein/Aus", "Notiz"};
  titles.flowchartTypeTitles.relationshipTypeTitles = {"Fluss", "Notizlink"};
  return titles;
}

// What the palette's types are, in order, for comparing palettes, which have no equality.
struct ActivityPaletteTypes {
  std::vector<plexa_model::ElementType> elementTypes;
  std::vector<plexa_model::RelationshipType> relationshipTypes;
  bool operator==(const ActivityPaletteTypes&) const = default;
};
ActivityPaletteTypes activityTypesOf(const Palette& palette) {
  return {palette.elementTypes(), palette.relationshipTypes()};
}

// Records every callback, in order.
struct ActivityRecorder {
  std::vector<std::string> calls;
  std::optional<ActivityPaletteTypes> palette;
  std::optional<NewDocumentActivityError> error;

  void attach(NewDocumentActivityFlowPresenter& presenter) {
    presenter.wantsCloseOpenPanel = [this] { calls.push_back("close"); };
    presenter.wantsCreateDocumentCallback = [this](const Palette& created) {
      calls.push_back("create");
      palette = activityTypesOf(created);
    };
    presenter.wantsPresentErrorCallback = [this](const NewDocumentActivityError& presented) {
      calls.push_back("error");
      error = presented;
    };
  }
};

std::vector<std::uint8_t> activityFileBytes(std::int64_t version, Record root) {
  auto bytes = records::encodeRecordTree({{version}, std::move(root)});
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

Record activityKeyedCollection(std::vector<std::pair<std::string, Record>> entries) {
  Record::Array keys, values;
  for (auto& [key, value] : entries) {
    keys.push_back(Record::string(key));
    values.push_back(std::move(value));
  }
  return Record{{"keys", Record::array(std::move(keys))}, {"values", Record::array(std::move(values))}};
}

// A version-10 document with one element of a built-in default type: written as the first format
// wrote it, then brought to version 10 by the format's own steps.
std::vector<std::uint8_t> version10DocumentBytes() {
  const Record oldType{{"name", "old"}};
  Record root{
      {"diagram",
       Record{{"elementTypes", activityKeyedCollection({{"default-et-04", oldType}})},
              {"relationshipTypes", activityKeyedCollection({{"default-rt-03", oldType}})},
              {"elements", activityKeyedCollection({{"a", Record{{"id", "a"},
                                                                 {"typeId", "default-et-04"},
                                                                 {"attachmentIds", std::vector<std::string>{}},
                                                                 {"frame", plexa_model::GridRect(0, 0, 6, 4)},
                                                                 {"caption", "Start"}}}})},
              {"relationships", activityKeyedCollection({})},
              {"attachments", activityKeyedCollection({})}}}};
  for (std::int64_t version = 2; version <= 10; ++version) plexa_model::formatMigrationTable().at(version)(root);
  return activityFileBytes(10, std::move(root));
}

TEST(NewDocumentActivityFlow, PresetNamesMatchExactly) {
  NewDocumentActivityFlowPresenter presenter(activityTitles());
  struct Case {
    std::string name;
    std::optional<ActivityPaletteTypes> palette;
  };
  const std::vector<Case> cases{
      {"universal", activityTypesOf(Palette::universal())},
      {"grayscale", activityTypesOf(Palette::grayscale())},
      {"flowchart", activityTypesOf(Palette::flowchart(activityTitles().flowchartTypeTitles))},
      {"Flowchart", std::nullopt},
      {" grayscale", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityRecorder recorder;
    recorder.attach(presenter);
    presenter.start(NewDocumentActivityPaletteSource::preset(c.name));
    if (c.palette) {
      EXPECT_EQ(recorder.calls, (std::vector<std::string>{"close", "create"}));
      EXPECT_EQ(recorder.palette, c.palette);
    } else {
      EXPECT_EQ(recorder.calls, (std::vector<std::string>{"close", "error"}));
      EXPECT_EQ(recorder.error, NewDocumentActivityError::invalidPalettePreset(c.name));
    }
  }
}

TEST(NewDocumentActivityFlow, FlowchartTypesCarryThePresentersTitles) {
  NewDocumentActivityFlowPresenter presenter(activityTitles());
  ActivityRecorder recorder;
  recorder.attach(presenter);
  presenter.start(NewDocumentActivityPaletteSource::preset("flowchart"));
  ASSERT_TRUE(recorder.palette.has_value());
  std::vector<std::optional<std::string>> titles;
  for (const auto& type : recorder.palette->elementTypes) titles.push_back(type.values.title);
  EXPECT_NE(std::find(titles.begin(), titles.end(), std::optional<std::string>("Frage")), titles.end());
}

TEST(NewDocumentActivityFlow, TemplateDocumentGivesItsUpgradedPalette) {
  NewDocumentActivityFlowPresenter presenter(activityTitles());
  ActivityRecorder recorder;
  recorder.attach(presenter);
  const std::vector<std::uint8_t> bytes = version10DocumentBytes();
  presenter.start(NewDocumentActivityPaletteSource::templateDocument(bytes));

  ASSERT_EQ(recorder.calls, (std::vector<std::string>{"close", "create"}));
  const plexa_model::DocumentSerializer serializer;
  auto expected = serializer.deserialize(bytes, true);
  ASSERT_TRUE(expected.has_value());
  ASSERT_FALSE(expected->diagram.data.elements->empty()) << "the template must hold objects for this test";
  const Palette expectedPalette = plexa_model::palette(expected->diagram);
  EXPECT_EQ(recorder.palette, activityTypesOf(expectedPalette));
  // The old default set: sixteen element types, twelve relationship types.
  EXPECT_EQ(recorder.palette->elementTypes.size(), 16u);
  EXPECT_EQ(recorder.palette->relationshipTypes.size(), 12u);
}

TEST(NewDocumentActivityFlow, UnreadableTemplatesAreOneError) {
  const plexa_model::DocumentSerializer serializer;
  auto current = serializer.serialize(plexa_model::DocumentContent(plexa_model::Diagram(Palette::grayscale())));
  ASSERT_TRUE(current.has_value());
  auto tree = records::decodeRecordTree(*current);
  ASSERT_TRUE(tree.has_value());

  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Case> cases{
      {"random bytes", {0x13, 0x37, 0x00, 0xff, 0x42, 0x99, 0x01}},
      {"empty", {}},
      {"newer version", activityFileBytes(25, tree->rootRecord)},
      {"no diagram", activityFileBytes(24, Record{{"content", 1}})},
  };
  NewDocumentActivityFlowPresenter presenter(activityTitles());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActivityRecorder recorder;
    recorder.attach(presenter);
    presenter.start(NewDocumentActivityPaletteSource::templateDocument(c.bytes));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"close", "error"}));
    EXPECT_EQ(recorder.error, NewDocumentActivityError::templateDocumentDeserializationFailed());
  }
  // The same serializer then still reads a good document.
  ActivityRecorder recorder;
  recorder.attach(presenter);
  presenter.start(NewDocumentActivityPaletteSource::templateDocument(*current));
  EXPECT_EQ(recorder.palette, activityTypesOf(Palette::grayscale()));
}

TEST(NewDocumentActivityFlow, WithoutCallbacksNothingHappens) {
  NewDocumentActivityFlowPresenter presenter(activityTitles());
  presenter.start(NewDocumentActivityPaletteSource::preset("grayscale"));
  presenter.start(NewDocumentActivityPaletteSource::preset("nope"));
  presenter.start(NewDocumentActivityPaletteSource::templateDocument({1, 2, 3}));

  // Only the close callback set: it still runs for both outcomes.
  int closes = 0;
  presenter.wantsCloseOpenPanel = [&] { ++closes; };
  presenter.start(NewDocumentActivityPaletteSource::preset("grayscale"));
  presenter.start(NewDocumentActivityPaletteSource::preset("nope"));
  EXPECT_EQ(closes, 2);
}

}  // namespace new_document_activity_flow_tests
}  // namespace plexa_core
