// The measurer keeps the last text it was asked to fit shaped and only breaks its lines again:
// every answer must be the one a fresh layout of the text in the container gives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextTestSupport.h"
#include "vellox/geometry/Shape.h"
#include "vellox_qt/text/QtTextMeasurer.h"
#include "vellox_qt/text/TextLayoutStack.h"

namespace {

using vellox::TextContainerTruncationMode;
using vellox_qt_test::caption;
using vellox_qt_test::container;

bool freshLayoutFits(const vellox::Text& text, const vellox::TextContainer& textContainer) {
  vellox_qt::TextLayoutComponents components = vellox_qt::TextLayoutComponents::make(text, textContainer, false, false);
  components.layoutEngine->setForcesLeftAlignment(true);
  return components.layoutEngine->allLinesFit();
}

std::string repeated(const std::string& piece, std::size_t length) {
  std::string result;
  while (result.size() < length) result += piece;
  result.resize(length);
  return result;
}

vellox::Text codeCaption(std::string string) {
  vellox::TextStyle style = vellox_qt_test::textStyle("FiraCode-Regular", 12, vellox::TextLineHeight::exact(15, 12));
  style.font = vellox::Font(vellox::FontName("FiraCode-Regular"), 12, -0.3f,
                            {vellox::FontStylisticAlternate::three, vellox::FontStylisticAlternate::five});
  return vellox::Text(std::move(string), style);
}

class QtTextMeasurerFittingTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }
  vellox_qt::QtTextMeasurer measurer;
};

// Texts that break in every way the engine knows, asked in an order that reuses one shaped text
// for many containers and returns to containers already asked about.
TEST_F(QtTextMeasurerFittingTest, AnswersAsAFreshLayoutForEveryTextAndContainer) {
  const auto exact = vellox::TextLineHeight::exact(16, 12);
  const std::vector<vellox::Text> texts = {
      caption(repeated("lorem ipsum dolor sit amet ", 500), 13, exact),
      caption("one\ntwo\r\nthree\u2028four\n\nsix\n", 12),
      caption("tab\tseparated\tcolumns and Averyveryverylongwordwithoutanybreakopportunityatall end", 12, exact),
      caption("日本語のテキストは文字ごとに折り返せる。English mixed in, and العربية too.", 14),
      codeCaption("let value = compute(x) != y && z >= w; // code with alternates and ligatures -> =>"),
  };
  const vellox::Ellipse ellipse(vellox::Rect(0, 0, 90, 160));
  const std::vector<std::optional<vellox::TextContainerExclusionArea>> exclusions = {
      std::nullopt,
      vellox::TextContainerExclusionArea(ellipse, vellox::TextContainerExclusionMode::includeShape),
      vellox::TextContainerExclusionArea(vellox::Rect(0, 20, 30, 40), vellox::TextContainerExclusionMode::excludeShape),
  };
  int checked = 0, fitting = 0;
  for (const vellox::Text& text : texts) {
    for (const auto& exclusion : exclusions) {
      for (auto mode : {TextContainerTruncationMode::atWordBoundary, TextContainerTruncationMode::atCharacterBoundary,
                        TextContainerTruncationMode::ellipsis}) {
        // Heights grow inside each width, as an element's size search asks, then the widths
        // come back in another order.
        for (float width : {20.0f, 45.5f, 90.0f, 45.5f, 300.0f, 20.0f}) {
          for (float height = 8; height <= 700; height *= 1.37f) {
            const vellox::TextContainer asked = container(width, height, mode, exclusion, vellox::Size(1.5f, 2.25f));
            const bool expected = freshLayoutFits(text, asked);
            ASSERT_EQ(measurer.fits(text, asked), expected)
                << text.string().substr(0, 30) << " width " << width << " height " << height << " mode "
                << static_cast<int>(mode) << " exclusion " << exclusion.has_value();
            ++checked;
            fitting += expected ? 1 : 0;
          }
        }
      }
    }
  }
  // Both answers were given often.
  EXPECT_GT(fitting, checked / 10);
  EXPECT_LT(fitting, checked * 9 / 10);
}

TEST_F(QtTextMeasurerFittingTest, ShapesATextOnceForAllContainersAndAgainForAnotherText) {
  const vellox::Text first = caption(repeated("alpha beta gamma ", 300) + "\n" + repeated("delta epsilon ", 200));
  for (float width = 30; width < 200; width += 7)
    for (float height = 10; height < 400; height += 13) measurer.fits(first, container(width, height));
  // One shaping per paragraph.
  EXPECT_EQ(measurer.fitShapingCount(), 2u);

  // A colour or an alignment does not move lines: still the same shaped text.
  vellox::Text recoloured = first;
  vellox::TextStyle style = first.style();
  style.color = vellox::Color::white;
  style.alignment = vellox::TextAlignment::center;
  recoloured = vellox::Text(first.string(), style);
  measurer.fits(recoloured, container(50, 50));
  EXPECT_EQ(measurer.fitShapingCount(), 2u);

  // One character more is another text.
  const vellox::Text typed(first.string() + "x", first.style());
  EXPECT_EQ(measurer.fits(typed, container(80, 2000)), freshLayoutFits(typed, container(80, 2000)));
  EXPECT_EQ(measurer.fitShapingCount(), 2u);
  EXPECT_EQ(measurer.fits(caption(""), container(0, 0)), true);
}

// Qt sums the width of every line it breaks until a layout is begun again; the measurer begins
// it again before the sum could overflow, and the answers stay right throughout.
TEST_F(QtTextMeasurerFittingTest, StaysRightOverManyThousandsOfQuestions) {
  const vellox::Text text = caption(repeated("wide words in a long paragraph ", 3000), 13, vellox::TextLineHeight::exact(16, 12));
  const float needed = measurer.measure(text, vellox::TextWidthConstraint::exact(60.25f)).size.height;
  const bool narrowFits = freshLayoutFits(text, container(60.25f, needed + 0.5f));
  const bool narrowTooLow = freshLayoutFits(text, container(60.25f, needed - 8));
  const vellox::Ellipse ellipse(vellox::Rect(0, 0, 400, 20000));
  const vellox::TextContainerExclusionArea inside(ellipse, vellox::TextContainerExclusionMode::includeShape);
  const bool ellipseFits = freshLayoutFits(text, container(400, 20000, TextContainerTruncationMode::atWordBoundary, inside));
  for (int round = 0; round < 400; ++round) {
    ASSERT_EQ(measurer.fits(text, container(60.25f, needed + 0.5f)), narrowFits) << round;
    ASSERT_EQ(measurer.fits(text, container(60.25f, needed - 8)), narrowTooLow) << round;
    ASSERT_EQ(measurer.fits(text, container(400, 20000, TextContainerTruncationMode::atWordBoundary, inside)), ellipseFits)
        << round;
  }
  EXPECT_TRUE(narrowFits);
  EXPECT_FALSE(narrowTooLow);
  // The ellipse's lines were broken 400 times: the layout was begun again on the way.
  EXPECT_GT(measurer.fitShapingCount(), 1u);
}

}  // namespace
