#include "plexa_core/presenters/palette/PaletteChooserPresenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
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
namespace {

using plexa_model::Palette;
using plexa_model::PalettePreset;
using records::Record;

plexa_model::PalettePresetTypeTitles chooserTitles() {
  plexa_model::PalettePresetTypeTitles titles;
  titles.flowchartTypeTitles.elementTypeTitles = {"Start", "End", "Step", "Question", "Part", "In/Out", "Note"};
  titles.flowchartTypeTitles.relationshipTypeTitles = {"Flow", "Note link"};
  return titles;
}

// Palettes have no equality: their types, in order, do.
struct ChooserPaletteTypes {
  std::vector<plexa_model::ElementType> elementTypes;
  std::vector<plexa_model::RelationshipType> relationshipTypes;
  bool operator==(const ChooserPaletteTypes&) const = default;
};
ChooserPaletteTypes chooserTypesOf(const Palette& palette) { return {palette.elementTypes(), palette.relationshipTypes()}; }

Record chooserKeyedCollection(std::vector<std::pair<std::string, Record>> entries) {
  Record::Array keys, values;
  for (auto& [key, value] : entries) {
    keys.push_back(Record::string(key));
    values.push_back(std::move(value));
  }
  return Record{{"keys", Record::array(std::move(keys))}, {"values", Record::array(std::move(values))}};
}

// A version-10 document with one element: written as the first format wrote it, then brought to
// version 10 by the format's own steps.
std::vector<std::uint8_t> chooserVersion10DocumentBytes() {
  const Record oldType{{"name", "old"}};
  Record root{
      {"diagram",
       Record{{"elementTypes", chooserKeyedCollection({{"default-et-04", oldType}})},
              {"relationshipTypes", chooserKeyedCollection({{"default-rt-03", oldType}})},
              {"elements", chooserKeyedCollection({{"a", Record{{"id", "a"},
                                                                {"typeId", "default-et-04"},
                                                                {"attachmentIds", std::vector<std::string>{}},
                                                                {"frame", plexa_model::GridRect(0, 0, 6, 4)},
                                                                {"caption", "Start"}}}})},
              {"relationships", chooserKeyedCollection({})},
              {"attachments", chooserKeyedCollection({})}}}};
  for (std::int64_t version = 2; version <= 10; ++version) plexa_model::formatMigrationTable().at(version)(root);
  auto bytes = records::encodeRecordTree({{10}, std::move(root)});
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(std::vector<std::uint8_t>{});
}

// Every callback in order, with what it carried; the open panel answers with `fileResult`.
struct ChooserRecorder {
  std::vector<std::string> calls;
  std::optional<ChooserPaletteTypes> palette;
  std::optional<PaletteChooserError> error;
  std::optional<PaletteChooserPresenter::FileReadResult> fileResult;

  void attach(PaletteChooserPresenter& presenter) {
    presenter.wantsFocusCollectionViewCallback = [this] { calls.push_back("focus"); };
    presenter.wantsCreateDocumentCallback = [this](const Palette& created) {
      calls.push_back("create");
      palette = chooserTypesOf(created);
    };
    presenter.wantsPresentOpenPanelForPaletteLoadCallback =
        [this](const PaletteChooserPresenter::FileReadCompletion& completion) {
          calls.push_back("openPanel");
          if (fileResult) completion(*fileResult);
        };
    presenter.wantsPresentErrorCallback = [this](const PaletteChooserError& presented) {
      calls.push_back("error");
      error = presented;
    };
    presenter.wantsCloseCallback = [this] { calls.push_back("close"); };
  }
};

std::vector<bool> chooserFlags(PaletteChooserPresenter& presenter) {
  std::vector<bool> flags;
  for (std::int64_t section = 0; section < 2; ++section)
    for (std::int64_t item = 0; item < (section == 0 ? 2 : 3); ++item)
      flags.push_back(presenter.presenterForItem({section, item})->isSelectedProperty().value());
  return flags;
}

TEST(PaletteChooserPresenter, ContentIsFixedAndNothingIsSelectedBeforeShowing) {
  auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
  EXPECT_EQ(presenter->section(0), PaletteChooserSection::newDocument);
  EXPECT_EQ(presenter->section(1), PaletteChooserSection::presets);
  EXPECT_EQ(presenter->item({0, 0}), PaletteChooserItem::empty());
  EXPECT_EQ(presenter->item({0, 1}), PaletteChooserItem::loadFromDocument());
  EXPECT_EQ(presenter->item({1, 2}), PaletteChooserItem::preset(PalettePreset::flowchart));
  EXPECT_EQ(presenter->selectedItem(), std::nullopt);
  EXPECT_EQ(presenter->presenterForItem({1, 0}), presenter->presenterForItem({1, 0}));
  EXPECT_EQ(presenter->presenterForItem({1, 0})->item(), PaletteChooserItem::preset(PalettePreset::universal));

  ChooserRecorder recorder;
  recorder.attach(*presenter);
  presenter->confirm();
  EXPECT_TRUE(recorder.calls.empty());
}

TEST(PaletteChooserPresenter, ShowingSelectsTheEmptyItemAndTheFlagsFollowTheSelection) {
  auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
  ChooserRecorder recorder;
  recorder.attach(*presenter);

  presenter->didShow();
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"focus"});
  EXPECT_EQ(presenter->indexPathOfSelectedItem(), (PaletteChooserIndexPath{0, 0}));
  EXPECT_EQ(presenter->selectedItem(), PaletteChooserItem::empty());
  EXPECT_EQ(chooserFlags(*presenter), (std::vector<bool>{true, false, false, false, false}));

  presenter->selectItem({1, 2});
  EXPECT_EQ(presenter->selectedItemProperty().value(), PaletteChooserItem::preset(PalettePreset::flowchart));
  EXPECT_EQ(chooserFlags(*presenter), (std::vector<bool>{false, false, false, false, true}));
}

TEST(PaletteChooserPresenter, ConfirmingAPaletteCreatesThenCloses) {
  struct Case {
    PaletteChooserIndexPath indexPath;
    ChooserPaletteTypes expected;
  };
  const Case cases[] = {
      {{1, 1}, chooserTypesOf(Palette::grayscale())},
      {{1, 2}, chooserTypesOf(Palette::forPreset(PalettePreset::flowchart, chooserTitles()))},
      {{0, 0}, chooserTypesOf(Palette::empty())},
  };
  for (const Case& c : cases) {
    auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
    ChooserRecorder recorder;
    recorder.attach(*presenter);
    presenter->selectItem(c.indexPath);
    presenter->confirm();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"create", "close"}));
    EXPECT_EQ(recorder.palette, c.expected);
  }
}

TEST(PaletteChooserPresenter, CancelOnlyCloses) {
  auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
  ChooserRecorder recorder;
  recorder.attach(*presenter);
  presenter->didShow();
  presenter->cancel();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"focus", "close"}));
}

TEST(PaletteChooserPresenter, AnOlderDocumentGivesItsUpgradedPaletteUnasked) {
  auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
  ChooserRecorder recorder;
  recorder.attach(*presenter);
  const std::vector<std::uint8_t> bytes = chooserVersion10DocumentBytes();
  recorder.fileResult = bytes;
  presenter->selectItem({0, 1});

  presenter->confirm();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"openPanel", "create", "close"}));
  const plexa_model::DocumentSerializer serializer;
  auto expected = serializer.deserialize(bytes, true);
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(recorder.palette, chooserTypesOf(plexa_model::palette(expected->diagram)));
  EXPECT_FALSE(recorder.palette->elementTypes.empty());
}

TEST(PaletteChooserPresenter, UnreadableFilesAreErrorsAndTheChooserStaysOpen) {
  {
    auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
    ChooserRecorder recorder;
    recorder.attach(*presenter);
    recorder.fileResult = std::vector<std::uint8_t>{0x13, 0x37, 0x00, 0xff};
    presenter->selectItem({0, 1});
    presenter->confirm();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"openPanel", "error"}));
    ASSERT_TRUE(recorder.error.has_value());
    EXPECT_NE(recorder.error->loadPalette.getIf<PaletteChooserLoadPaletteError::DeserializationFailed>(), nullptr);
    EXPECT_EQ(presenter->indexPathOfSelectedItem(), (PaletteChooserIndexPath{0, 1}));
  }
  {
    auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
    ChooserRecorder recorder;
    recorder.attach(*presenter);
    recorder.fileResult = std::unexpected(std::make_exception_ptr(std::runtime_error("unreadable")));
    presenter->selectItem({0, 1});
    presenter->confirm();
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"openPanel", "error"}));
    ASSERT_NE(recorder.error->loadPalette.getIf<PaletteChooserLoadPaletteError::FileReadFailed>(), nullptr);
  }
}

TEST(PaletteChooserPresenter, ACompletionAfterTheChooserIsGoneDoesNothing) {
  auto presenter = PaletteChooserPresenter::make(nullptr, chooserTitles());
  ChooserRecorder recorder;
  recorder.attach(*presenter);
  PaletteChooserPresenter::FileReadCompletion pending;
  presenter->wantsPresentOpenPanelForPaletteLoadCallback =
      [&pending](const PaletteChooserPresenter::FileReadCompletion& completion) { pending = completion; };
  presenter->selectItem({0, 1});
  presenter->confirm();
  presenter.reset();

  ASSERT_TRUE(pending);
  pending(chooserVersion10DocumentBytes());
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace plexa_core
