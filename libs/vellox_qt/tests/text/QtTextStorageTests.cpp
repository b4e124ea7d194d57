#include "vellox_qt/text/QtTextStorage.h"

#include <gtest/gtest.h>

#include <vector>

#include "QtTestEnvironment.h"
#include "vellox_qt/text/TextAttributes.h"

namespace {

using vellox_qt::TextRange;
using vellox_qt::TextStorageEdit;
using vellox_qt::TextStorageEditMask;

vellox::TextStyle firaStyle(float size = 13) {
  return vellox::TextStyle{vellox::Font(vellox::FontName("FiraSans-Regular"), size, std::nullopt, {}),
                           vellox::TextAlignment::center,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           vellox::TextLineHeight::exact(18, 14)};
}

class QtTextStorageTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }

  void observe(vellox_qt::QtTextStorage& storage) {
    storage.addObserver([this](const TextStorageEdit& edit) { edits.push_back(edit); });
  }

  std::vector<TextStorageEdit> edits;
};

TEST_F(QtTextStorageTest, EmptyStorageHasTheDefaultStyle) {
  vellox_qt::QtTextStorage storage;
  EXPECT_EQ(storage.length(), 0);
  EXPECT_TRUE(storage.attributeRuns().empty());
  vellox::Text text = storage.text();
  EXPECT_EQ(text.string(), "");
  EXPECT_EQ(text.style().font.name(), vellox::FontName::helveticaNeue);
  EXPECT_EQ(text.style().font.size(), 10);
  EXPECT_EQ(text.style().lineHeight, vellox::TextLineHeight::automatic());
  EXPECT_EQ(text.style(), vellox_qt::QtTextStorage::defaultTextStyle());
}

TEST_F(QtTextStorageTest, ReplacingCharactersReportsTheEdit) {
  vellox_qt::QtTextStorage storage(vellox::Text("0123456789", firaStyle()));
  observe(storage);
  QString before = storage.string();
  storage.replaceCharacters({2, 3}, QStringLiteral("abcd"));
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], (TextStorageEdit{TextStorageEditMask::characters, {2, 3}, 1}));
  EXPECT_EQ(storage.length(), 11);
  EXPECT_EQ(storage.string(), QStringLiteral("01abcd56789"));
  EXPECT_EQ(before, QStringLiteral("0123456789"));
  // The new characters carry the style of the ones they replaced: still one run.
  ASSERT_EQ(storage.attributeRuns().size(), 1u);
  EXPECT_EQ(storage.attributeRuns()[0].range, (TextRange{0, 11}));
}

TEST_F(QtTextStorageTest, CharactersOutsideTheBasicPlaneCountTwo) {
  vellox_qt::QtTextStorage storage(vellox::Text("ab", firaStyle()));
  observe(storage);
  storage.replaceCharacters({1, 0}, QString::fromUtf8("\xF0\x9F\x98\x80"));  // one emoji
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0].changeInLength, 2);
  EXPECT_EQ(storage.length(), 4);
  EXPECT_EQ(storage.text().string(), "a\xF0\x9F\x98\x80" "b");
}

TEST_F(QtTextStorageTest, SettingTheSameTextStillReplacesEverything) {
  vellox_qt::QtTextStorage storage(vellox::Text("Caption", firaStyle()));
  observe(storage);
  storage.setText(storage.text());
  ASSERT_EQ(edits.size(), 2u);
  EXPECT_EQ(edits[0], (TextStorageEdit{TextStorageEditMask::characters, {0, 7}, 0}));
  EXPECT_EQ(edits[1], (TextStorageEdit{TextStorageEditMask::attributes, {0, 7}, 0}));
  EXPECT_EQ(storage.text(), vellox::Text("Caption", firaStyle()));
}

TEST_F(QtTextStorageTest, SettingTheStyleKeepsTypedCharacters) {
  vellox_qt::QtTextStorage storage(vellox::Text("Cap", firaStyle()));
  storage.replaceCharacters({3, 0}, QStringLiteral("tion"));
  storage.setAttributes(std::nullopt, {0, 1});
  ASSERT_EQ(storage.attributeRuns().size(), 2u);
  EXPECT_TRUE(storage.attributes(0).properties().isEmpty());

  storage.setTextStyle(firaStyle(20));
  EXPECT_EQ(storage.string(), QStringLiteral("Caption"));
  ASSERT_EQ(storage.attributeRuns().size(), 1u);
  TextRange run;
  QTextCharFormat attributes = storage.attributes(4, &run);
  EXPECT_EQ(run, (TextRange{0, 7}));
  EXPECT_EQ(attributes.font().pointSizeF(), 20);
  EXPECT_EQ(storage.textStyle(), firaStyle(20));
}

TEST_F(QtTextStorageTest, ClearingAttributesReportsAnAttributeEdit) {
  vellox_qt::QtTextStorage storage(vellox::Text("Caption", firaStyle()));
  observe(storage);
  storage.setAttributes(std::nullopt, {2, 3});
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_EQ(edits[0], (TextStorageEdit{TextStorageEditMask::attributes, {2, 3}, 0}));
  ASSERT_EQ(storage.attributeRuns().size(), 3u);
  EXPECT_EQ(storage.attributeRuns()[1].range, (TextRange{2, 3}));
  EXPECT_TRUE(storage.attributeRuns()[1].attributes.properties().isEmpty());
}

TEST_F(QtTextStorageTest, SettingAnEmptyTextLeavesAnEmptyStorageWithItsStyle) {
  vellox_qt::QtTextStorage storage(vellox::Text("Caption", firaStyle()));
  storage.setText(vellox::Text("", firaStyle(9)));
  EXPECT_EQ(storage.length(), 0);
  EXPECT_TRUE(storage.attributeRuns().empty());
  EXPECT_EQ(storage.text(), vellox::Text("", firaStyle(9)));
}

TEST_F(QtTextStorageTest, RemovedObserversHearNothing) {
  vellox_qt::QtTextStorage storage;
  auto identifier = storage.addObserver([this](const TextStorageEdit& edit) { edits.push_back(edit); });
  storage.replaceCharacters({0, 0}, QStringLiteral("a"));
  storage.removeObserver(identifier);
  storage.replaceCharacters({0, 0}, QStringLiteral("b"));
  EXPECT_EQ(edits.size(), 1u);
}

}  // namespace
