#include "vellox_qt/text/TextAttributes.h"

#include <gtest/gtest.h>

#include "QtTestEnvironment.h"
#include "vellox_qt/conversions/QtConversions.h"

namespace {

vellox::TextStyle style(vellox::TextLineHeight lineHeight = vellox::TextLineHeight::automatic()) {
  return vellox::TextStyle{vellox::Font(vellox::FontName("FiraSans-Regular"), 13, std::nullopt, {}),
                           vellox::TextAlignment::left,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           lineHeight};
}

class TextAttributesTest : public ::testing::Test {
 protected:
  void SetUp() override { vellox_qt_test::ensureBundledFonts(); }
};

TEST_F(TextAttributesTest, LineHeightIsFixedOnlyWhenExact) {
  QTextCharFormat exact = vellox_qt::createAttributes(style(vellox::TextLineHeight::exact(18, 14)));
  auto lineHeight = vellox_qt::exactLineHeight(exact);
  ASSERT_TRUE(lineHeight.has_value());
  EXPECT_EQ(lineHeight->lineHeight, 18);
  EXPECT_EQ(lineHeight->baselineOffset, 14);
  EXPECT_FALSE(vellox_qt::exactLineHeight(vellox_qt::createAttributes(style())).has_value());
}

TEST_F(TextAttributesTest, OptionalColoursArePresentOnlyWhenSet) {
  vellox::TextStyle plain = style();
  QTextCharFormat format = vellox_qt::createAttributes(plain);
  EXPECT_FALSE(format.hasProperty(QTextFormat::BackgroundBrush));
  EXPECT_FALSE(format.hasProperty(QTextFormat::TextUnderlineColor));
  EXPECT_FALSE(format.fontUnderline());
  EXPECT_EQ(vellox_qt::colorFromQt(format.foreground().color()), vellox::Color::black);

  vellox::TextStyle colored = style();
  colored.backgroundColor = vellox::Color(0.25, 0.5, 0.75, 0.5);
  colored.underlineStyle = vellox::UnderlineStyle::single;
  colored.underlineColor = vellox::Color::red_;
  format = vellox_qt::createAttributes(colored);
  ASSERT_TRUE(format.hasProperty(QTextFormat::BackgroundBrush));
  vellox::Color background = vellox_qt::colorFromQt(format.background().color());
  EXPECT_NEAR(background.red(), 0.25, 1.0 / 65535);
  EXPECT_NEAR(background.green(), 0.5, 1.0 / 65535);
  EXPECT_NEAR(background.blue(), 0.75, 1.0 / 65535);
  EXPECT_NEAR(background.alpha(), 0.5, 1.0 / 65535);
  EXPECT_TRUE(format.fontUnderline());
  EXPECT_FALSE(format.hasProperty(vellox_qt::text_format_property::thickUnderline));
  EXPECT_EQ(format.underlineColor(), QColor(255, 0, 0));

  colored.underlineStyle = vellox::UnderlineStyle::thick;
  EXPECT_TRUE(vellox_qt::createAttributes(colored).boolProperty(vellox_qt::text_format_property::thickUnderline));
}

TEST_F(TextAttributesTest, LetterSpacingOnlyWhenTheFontSetsIt) {
  EXPECT_FALSE(vellox_qt::createAttributes(style()).hasProperty(QTextFormat::FontLetterSpacing));
  vellox::TextStyle spaced = style();
  spaced.font = vellox::Font(vellox::FontName("FiraSans-Regular"), 13, 0.0f, {});
  QTextCharFormat format = vellox_qt::createAttributes(spaced);
  ASSERT_TRUE(format.hasProperty(QTextFormat::FontLetterSpacing));
  EXPECT_EQ(format.fontLetterSpacing(), 0);
  EXPECT_EQ(format.fontLetterSpacingType(), QFont::AbsoluteSpacing);
}

TEST_F(TextAttributesTest, AlignmentAndAlternatesAreCarried) {
  struct Case {
    vellox::TextAlignment alignment;
    Qt::Alignment expected;
  };
  for (const Case& c : {Case{vellox::TextAlignment::left, Qt::AlignLeft}, Case{vellox::TextAlignment::center, Qt::AlignHCenter},
                        Case{vellox::TextAlignment::right, Qt::AlignRight}}) {
    vellox::TextStyle aligned = style();
    aligned.alignment = c.alignment;
    EXPECT_EQ(vellox_qt::createAttributes(aligned).intProperty(vellox_qt::text_format_property::alignment),
              static_cast<int>(c.expected));
  }
  vellox::TextStyle alternates = style();
  alternates.font = vellox::Font(vellox::FontName("FiraCode-Regular"), 12, std::nullopt,
                                 {vellox::FontStylisticAlternate::three, vellox::FontStylisticAlternate::one});
  QTextCharFormat format = vellox_qt::createAttributes(alternates);
  EXPECT_EQ(format.property(vellox_qt::text_format_property::stylisticFeatures).toStringList(),
            (QStringList{QStringLiteral("ss03"), QStringLiteral("ss01")}));
  EXPECT_FALSE(vellox_qt::createAttributes(style()).hasProperty(vellox_qt::text_format_property::stylisticFeatures));
  EXPECT_EQ(format.font().pointSizeF(), 12);
}

}  // namespace
