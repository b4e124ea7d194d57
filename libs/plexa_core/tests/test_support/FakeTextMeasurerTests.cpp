#include "plexa_core/test_support/FakeTextMeasurer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace plexa_core::test_support {
namespace {

vellox::Text fakeMeasurerText(const std::string& string,
                              vellox::TextLineHeight lineHeight = vellox::TextLineHeight::exact(18, 14)) {
  return vellox::Text(string, vellox::TextStyle{vellox::Font(vellox::FontName("F"), 10, std::nullopt, {}),
                                                vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                                vellox::UnderlineStyle::none, std::nullopt, lineHeight});
}

TEST(FakeTextMeasurer, WrapsGreedilyAtSpacesAndBreaks) {
  const FakeTextMeasurer measurer(7);
  struct Case {
    std::string string;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"aa bb cc", 35, {"aa bb", "cc"}},
      {"aa bb cc", 34, {"aa", "bb", "cc"}},
      {"a\nb c", 100, {"a", "b c"}},
      {"", 10, {""}},
      {"toolongword x", 21, {"toolongword", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.string);
    EXPECT_EQ(measurer.lines(c.string, c.width), c.lines);
  }
}

TEST(FakeTextMeasurer, MeasuresByAdvanceAndLineHeightAndRecordsTheQuestion) {
  const FakeTextMeasurer measurer(7);
  EXPECT_EQ(measurer.measure(fakeMeasurerText("aa bb cc"), vellox::TextWidthConstraint::max(35)),
            (vellox::TextMeasurement{vellox::Size(35, 36), 2}));
  EXPECT_EQ(measurer.measure(fakeMeasurerText("é"), vellox::TextWidthConstraint::exact(50)),
            (vellox::TextMeasurement{vellox::Size(50, 18), 1}));
  EXPECT_EQ(measurer.measure(fakeMeasurerText("aa bb", vellox::TextLineHeight::automatic()),
                             vellox::TextWidthConstraint::none()),
            (vellox::TextMeasurement{vellox::Size(35, 12), 1}));
  ASSERT_EQ(measurer.measureQuestions().size(), 3u);
  EXPECT_EQ(measurer.measureQuestions()[1].text.string(), "é");
}

// The export asks one measurer from several threads at once.
TEST(FakeTextMeasurer, KeepsEveryQuestionAskedFromSeveralThreads) {
  const FakeTextMeasurer measurer(7);
  const vellox::TextContainer container(vellox::Size(40, 40), vellox::Size(2, 1), std::nullopt, std::nullopt,
                                        vellox::TextContainerTruncationMode::atWordBoundary);
  constexpr int threadCount = 4;
  constexpr int questionsPerThread = 2000;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < threadCount; ++t)
      threads.emplace_back([&] {
        for (int i = 0; i < questionsPerThread; ++i) {
          measurer.measure(fakeMeasurerText("aa bb"), vellox::TextWidthConstraint::none());
          measurer.fits(fakeMeasurerText("aa"), container);
        }
      });
  }
  EXPECT_EQ(measurer.measureQuestions().size(), std::size_t{threadCount * questionsPerThread});
  EXPECT_EQ(measurer.fitsQuestions().size(), std::size_t{threadCount * questionsPerThread});
}

TEST(FakeTextMeasurer, FitsWithinTheInsetArea) {
  const FakeTextMeasurer measurer(7);
  // 36 wide and 38 high inside the inset: two lines of 18, words of at most five letters.
  const vellox::TextContainer container(vellox::Size(40, 40), vellox::Size(2, 1), std::nullopt, std::nullopt,
                                        vellox::TextContainerTruncationMode::atWordBoundary);
  struct Case {
    std::string string;
    bool fits;
  };
  for (const Case& c : {Case{"", true}, Case{"aa bb cc", true}, Case{"aa bb cc dd ee ff", false},
                        Case{"abcdef", false}}) {
    SCOPED_TRACE(c.string);
    EXPECT_EQ(measurer.fits(fakeMeasurerText(c.string), container), c.fits);
    EXPECT_EQ(measurer.fitsQuestions().back().answer, c.fits);
    EXPECT_EQ(measurer.fitsQuestions().back().container, container);
  }
}

}  // namespace
}  // namespace plexa_core::test_support
