#include "vellox_qt/text/QtTextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TextTestSupport.h"

namespace {

using vellox::TextWidthConstraint;
using vellox_qt_test::caption;
using vellox_qt_test::container;

const std::string longCaption = "The quick brown fox jumps over the lazy dog near the riverbank";

class QtTextMeasurerTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }
  vellox_qt::QtTextMeasurer measurer;
};

TEST_F(QtTextMeasurerTest, ExactLineHeightsSetTheHeightWhateverTheFontSize) {
  for (float size : {10.0f, 30.0f}) {
    auto measurement =
        measurer.measure(caption("one\ntwo\nthree", size, vellox::TextLineHeight::exact(18, 14)), TextWidthConstraint::none());
    EXPECT_EQ(measurement.numberOfLines, 3) << size;
    EXPECT_FLOAT_EQ(measurement.size.height, 54) << size;
  }
}

TEST_F(QtTextMeasurerTest, EmptyTextIsOneLineAndAFinalBreakAddsOne) {
  auto empty = measurer.measure(caption(""), TextWidthConstraint::none());
  EXPECT_EQ(empty.numberOfLines, 1);
  EXPECT_EQ(empty.size.width, 0);
  EXPECT_GT(empty.size.height, 13);

  auto plain = measurer.measure(caption("Caption"), TextWidthConstraint::none());
  auto withBreak = measurer.measure(caption("Caption\n"), TextWidthConstraint::none());
  EXPECT_EQ(plain.numberOfLines, 1);
  EXPECT_EQ(withBreak.numberOfLines, 2);
  EXPECT_FLOAT_EQ(withBreak.size.height, 2 * plain.size.height);
  EXPECT_FLOAT_EQ(withBreak.size.width, plain.size.width);
  EXPECT_FLOAT_EQ(empty.size.height, plain.size.height);
}

TEST_F(QtTextMeasurerTest, ExactWidthIsTheWidthForShortAndWrappedTexts) {
  auto word = measurer.measure(caption("Word"), TextWidthConstraint::exact(120));
  auto wrapped = measurer.measure(caption(longCaption), TextWidthConstraint::exact(120));
  EXPECT_EQ(word.size.width, 120);
  EXPECT_EQ(wrapped.size.width, 120);
  EXPECT_EQ(word.numberOfLines, 1);
  EXPECT_GE(wrapped.numberOfLines, 3);
  EXPECT_FLOAT_EQ(wrapped.size.height, wrapped.numberOfLines * word.size.height);
}

TEST_F(QtTextMeasurerTest, MaxWidthWrapsBetweenWordsOrInsideAWordTooLong) {
  auto wrapped = measurer.measure(caption(longCaption), TextWidthConstraint::max(120));
  EXPECT_LE(wrapped.size.width, 120);
  EXPECT_GE(wrapped.numberOfLines, 2);
  // The used width of a word narrower than the limit is the word's own.
  auto word = measurer.measure(caption("Word"), TextWidthConstraint::max(120));
  EXPECT_LT(word.size.width, 60);
  EXPECT_EQ(word.size.width, measurer.measure(caption("Word"), TextWidthConstraint::none()).size.width);

  auto longWord = measurer.measure(caption("Pneumonoultramicroscopicsilicovolcanoconiosis"), TextWidthConstraint::max(120));
  EXPECT_LE(longWord.size.width, 120);
  EXPECT_GE(longWord.numberOfLines, 2);
}

TEST_F(QtTextMeasurerTest, NoConstraintBreaksOnlyAtLineBreaks) {
  auto single = measurer.measure(caption(longCaption), TextWidthConstraint::none());
  EXPECT_EQ(single.numberOfLines, 1);
  EXPECT_GT(single.size.width, 300);
  auto lines = measurer.measure(caption(longCaption + "\n" + longCaption + " and more\r\nend"), TextWidthConstraint::none());
  EXPECT_EQ(lines.numberOfLines, 3);
  EXPECT_GT(lines.size.width, single.size.width);
  for (const char* separator : {"\v", "\f", "\r", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9"}) {
    EXPECT_EQ(measurer.measure(caption(std::string("a") + separator + "b"), TextWidthConstraint::none()).numberOfLines, 2)
        << separator;
  }
}

// Letter spacing is in points: each character takes that much more room (Qt adds it after the
// last one too), within Qt's sixty-fourths of a unit.
TEST_F(QtTextMeasurerTest, LetterSpacingWidensEachCharacterByItsPoints) {
  const auto spaced = [](float spacing) {
    vellox::TextStyle style = vellox_qt_test::textStyle("FiraSans-Regular", 13);
    style.font = vellox::Font(vellox::FontName("FiraSans-Regular"), 13, spacing, {});
    return vellox::Text("abcdefghij", style);
  };
  const float plain = measurer.measure(spaced(0), TextWidthConstraint::none()).size.width;
  for (float spacing : {0.2f, 0.4f, 1.0f, -0.3f})
    EXPECT_NEAR(measurer.measure(spaced(spacing), TextWidthConstraint::none()).size.width - plain, 10 * spacing, 0.1)
        << spacing;
}

TEST_F(QtTextMeasurerTest, SizesAreNotRounded) {
  auto measurement = measurer.measure(caption("Untitled Element", 13), TextWidthConstraint::none());
  EXPECT_NE(measurement.size.width, std::round(measurement.size.width));
}

TEST_F(QtTextMeasurerTest, EachMeasurementStandsAlone) {
  auto first = measurer.measure(caption("Alpha beta gamma", 13), TextWidthConstraint::max(50));
  std::uint64_t layouts = measurer.layoutCount();
  measurer.measure(caption("Something else entirely\nwith two lines", 20), TextWidthConstraint::exact(300));
  EXPECT_EQ(measurer.measure(caption("Alpha beta gamma", 13), TextWidthConstraint::max(50)), first);
  // One layout per measurement.
  EXPECT_EQ(measurer.layoutCount(), layouts + 2);
}

TEST_F(QtTextMeasurerTest, FitsEveryLineOrNot) {
  EXPECT_TRUE(measurer.fits(caption(""), container(0, 0)));
  EXPECT_TRUE(measurer.fits(caption(""), container(10, 1)));

  auto exact = vellox::TextLineHeight::exact(18, 14);
  EXPECT_TRUE(measurer.fits(caption("one\ntwo", 12, exact), container(200, 36)));
  EXPECT_FALSE(measurer.fits(caption("one\ntwo", 12, exact), container(200, 35)));
  // The empty line after the break must fit too, although every glyph does.
  EXPECT_TRUE(measurer.fits(caption("ab", 12, exact), container(200, 18)));
  EXPECT_FALSE(measurer.fits(caption("ab\n", 12, exact), container(200, 18)));
  EXPECT_TRUE(measurer.fits(caption("ab\n", 12, exact), container(200, 36)));
  // Wrapping needs the height of every wrapped line, in any truncation mode.
  for (auto mode : {vellox::TextContainerTruncationMode::atWordBoundary,
                    vellox::TextContainerTruncationMode::atCharacterBoundary,
                    vellox::TextContainerTruncationMode::ellipsis}) {
    EXPECT_FALSE(measurer.fits(caption(longCaption, 12, exact), container(120, 36, mode)));
    EXPECT_TRUE(measurer.fits(caption(longCaption, 12, exact), container(120, 18 * 8, mode)));
  }
  // The inset takes its share of the container.
  EXPECT_FALSE(measurer.fits(caption("ab", 12, exact), container(200, 20, vellox::TextContainerTruncationMode::atWordBoundary,
                                                               std::nullopt, vellox::Size(2, 2))));
}

}  // namespace
