#include "plexa_core/canvas/RelationshipLabelCaptionMeasurer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RelationshipLabelTestSupport.h"
#include "plexa_core/canvas/RelationshipLabelTextStyle.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "vellox/scene/TextMeasurement.h"

namespace plexa_core {
namespace {

namespace rlt = relationship_label_test;
using plexa_model::ObjectFontOptions;

// Answers every question with one fixed measurement.
class FixedLabelMeasurer final : public vellox::TextMeasurer {
 public:
  explicit FixedLabelMeasurer(vellox::Size size) : size_(size) {}
  vellox::TextMeasurement measure(const vellox::Text&, const vellox::TextWidthConstraint&) const override {
    return {size_, 1};
  }
  bool fits(const vellox::Text&, const vellox::TextContainer&) const override { return true; }

 private:
  vellox::Size size_;
};

TEST(RelationshipLabelTextStyle, TheFontOptionsPickTheSizeAndCodeWins) {
  struct Case {
    ObjectFontOptions options;
    float size;
    float letterSpacing;
  };
  for (const Case& c : {Case{ObjectFontOptions(0), 13, 0.2f}, Case{ObjectFontOptions(ObjectFontOptions::bold), 13, 0.4f},
                        Case{ObjectFontOptions(ObjectFontOptions::code), 12, -0.3f},
                        Case{ObjectFontOptions{ObjectFontOptions::code, ObjectFontOptions::bold}, 12, -0.3f}}) {
    SCOPED_TRACE(std::to_string(c.options.rawValue));
    const vellox::TextStyle style = text_style::forRelationshipLabel(
        {c.options, vellox::Color::black, ObjectFontSizeSpecificationSet::forRelationshipLabel,
         text_line_height::forRelationshipLabel(), false});
    EXPECT_EQ(style.font, font::forObjectText(c.options, ObjectFontSizeSpecificationSet::forRelationshipLabel));
    EXPECT_EQ(style.font.size(), c.size);
    EXPECT_EQ(style.font.letterSpacing(), c.letterSpacing);
    EXPECT_EQ(style.alignment, vellox::TextAlignment::center);
    EXPECT_EQ(style.lineHeight, vellox::TextLineHeight::exact(18, 14));
    EXPECT_EQ(style.color, vellox::Color::black);
    EXPECT_EQ(style.underlineStyle, vellox::UnderlineStyle::none);
    EXPECT_FALSE(style.backgroundColor.has_value());
  }
}

TEST(RelationshipLabelTextStyle, TheDebugLookAddsAYellowBackgroundAndARedUnderlineOnly) {
  RelationshipLabelTextStyleConfiguration configuration{ObjectFontOptions(ObjectFontOptions::bold), vellox::Color::gray,
                                                        ObjectFontSizeSpecificationSet::forRelationshipLabel,
                                                        text_line_height::forRelationshipLabel(), false};
  vellox::TextStyle expected = text_style::forRelationshipLabel(configuration);
  configuration.hasDebugAppearance = true;
  expected.backgroundColor = vellox::Color::yellow;
  expected.underlineStyle = vellox::UnderlineStyle::single;
  expected.underlineColor = vellox::Color::red_;
  EXPECT_EQ(text_style::forRelationshipLabel(configuration), expected);
}

TEST(RelationshipLabelCaptionMeasurer, MeasuresTheDrawnStyleInClearWithinTheMaximumWidthAtTheBaseZoom) {
  const test_support::FakeTextMeasurer fake(6);
  // The user works at the document's level of 2.7; the maker passes its base level.
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  const CanvasScaleContext zoomedContext(CanvasScale{CanvasZoom{levels, *levels.level(7), std::nullopt}, 18});
  ASSERT_EQ(zoomedContext.scale.zoomFactor(), 2.7f);
  const CanvasScaleContext base = zoomedContext.withBaseZoomLevel();
  RelationshipLabelCaptionMeasurer measurer(fake, CanvasScaleContext(CanvasScaleContext::forExport(1)));
  const plexa_model::RelationshipLabelStyle style{ObjectFontOptions(ObjectFontOptions::code)};
  // 9 characters of 6 points: 54 points, one line of 18.
  EXPECT_EQ(measurer.computeSize(plexa_model::RelationshipLabelCaption("ships to!"), style, plexa_model::GridScalar(10)),
            plexa_model::GridSize(3, 1));
  ASSERT_EQ(fake.measureQuestions().size(), 1u);
  const auto& question = fake.measureQuestions()[0];
  EXPECT_EQ(question.widthConstraint, vellox::TextWidthConstraint::max(180));
  EXPECT_EQ(question.text.string(), "ships to!");
  EXPECT_EQ(question.text.style(),
            text_style::forRelationshipLabel({style.fontOptions, vellox::Color::clear,
                                              ObjectFontSizeSpecificationSet::forRelationshipLabel,
                                              text_line_height::forRelationshipLabel(), false}));

  // A long caption wraps within 4 units (72 points): "aaaaaaaa bbbbbbbb" breaks into two lines of 48.
  EXPECT_EQ(measurer.computeSize(plexa_model::RelationshipLabelCaption("aaaaaaaa bbbbbbbb"), style, plexa_model::GridScalar(4)),
            plexa_model::GridSize(3, 2));
  EXPECT_EQ(fake.measureQuestions().back().widthConstraint, vellox::TextWidthConstraint::max(72));

  // Whatever the user's zoom, the base context gives the same size.
  RelationshipLabelCaptionMeasurer zoomed(fake, base);
  EXPECT_EQ(zoomed.computeSize(plexa_model::RelationshipLabelCaption("ships to!"), style, plexa_model::GridScalar(10)),
            plexa_model::GridSize(3, 1));
}

TEST(RelationshipLabelCaptionMeasurer, RoundsEachSideUpToWholeUnitsWithoutAMinimum) {
  struct Case {
    vellox::Size measured;
    plexa_model::GridSize expected;
  };
  for (const Case& c : {Case{{40, 18}, {3, 1}}, Case{{170.5f, 36}, {10, 2}}, Case{{36, 18}, {2, 1}},
                        Case{{36.01f, 18.01f}, {3, 2}}, Case{{0, 18}, {0, 1}}, Case{{0, 0}, {0, 0}}}) {
    SCOPED_TRACE(std::to_string(c.measured.width) + " x " + std::to_string(c.measured.height));
    const FixedLabelMeasurer fixed(c.measured);
    RelationshipLabelCaptionMeasurer measurer(fixed, CanvasScaleContext::forExport(1));
    EXPECT_EQ(measurer.computeSize(plexa_model::RelationshipLabelCaption(""), {}, plexa_model::GridScalar(10)), c.expected);
  }
}

TEST(RelationshipLabelCaptionMeasurer, TheModelKeepsItsMinimumOnTopOfTheMeasuredSize) {
  const FixedLabelMeasurer fixed({0, 0});
  RelationshipLabelCaptionMeasurer measurer(fixed, CanvasScaleContext::forExport(1));
  EXPECT_EQ(plexa_model::computeRelationshipLabelSize(plexa_model::RelationshipLabelCaption(""), {}, measurer),
            plexa_model::GridSize(2, 1));
}

}  // namespace
}  // namespace plexa_core
