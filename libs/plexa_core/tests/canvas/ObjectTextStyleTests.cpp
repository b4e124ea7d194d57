#include "plexa_core/canvas/ObjectTextStyle.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace plexa_core {
namespace {

using plexa_model::ElementCaptionAlignment;
using plexa_model::ObjectFontOptions;
using vellox::FontStylisticAlternate;

const std::vector<FontStylisticAlternate> objectTextCodeAlternates{
    FontStylisticAlternate::three, FontStylisticAlternate::four, FontStylisticAlternate::five};

ElementCaptionTextStyleConfiguration objectTextConfiguration(ObjectFontOptions options, bool debug = false) {
  return ElementCaptionTextStyleConfiguration{options,
                                              ElementCaptionAlignment::center,
                                              vellox::Color(0.1, 0.2, 0.3, 0.4),
                                              ObjectFontSizeSpecificationSet::forElementCaption,
                                              text_line_height::forElementCaption(),
                                              debug};
}

TEST(ObjectTextFont, NameSizeSpacingAndAlternatesFollowTheOptions) {
  struct Case {
    ObjectFontOptions options;
    std::string name;
    float size;
    float letterSpacing;
    bool codeAlternates;
  };
  const Case cases[] = {
      {{}, "FiraSans-Regular", 13, 0.2f, false},
      {ObjectFontOptions::underline, "FiraSans-Regular", 13, 0.2f, false},
      {ObjectFontOptions::italic, "FiraSans-Italic", 13, 0.2f, false},
      {ObjectFontOptions::bold, "FiraSans-Bold", 13, 0.4f, false},
      {{ObjectFontOptions::bold, ObjectFontOptions::italic}, "FiraSans-BoldItalic", 13, 0.4f, false},
      {ObjectFontOptions::code, "FiraCode-Regular", 12, -0.3f, true},
      {{ObjectFontOptions::code, ObjectFontOptions::bold}, "FiraCode-Bold", 12, -0.3f, true},
      // Code has no italic face.
      {{ObjectFontOptions::code, ObjectFontOptions::italic}, "FiraCode-Regular", 12, -0.3f, true},
      {{ObjectFontOptions::bold, ObjectFontOptions::underline, ObjectFontOptions::italic, ObjectFontOptions::code},
       "FiraCode-Bold", 12, -0.3f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options.debugDescription());
    const vellox::Font font = font::forObjectText(c.options, ObjectFontSizeSpecificationSet::forElementCaption);
    EXPECT_EQ(font.name().rawValue, c.name);
    EXPECT_EQ(font.size(), c.size);
    EXPECT_EQ(font.letterSpacing(), std::optional<float>(c.letterSpacing));
    EXPECT_EQ(font.stylisticAlternates(), c.codeAlternates ? objectTextCodeAlternates : std::vector<FontStylisticAlternate>{});
  }
}

TEST(ObjectTextFont, TakesTheSizeSetItIsGivenAndKeepsAZeroSpacing) {
  const ObjectFontSizeSpecificationSet set{{10, 0}, {11, 0.5f}, {9, -1}};
  const vellox::Font regular = font::forObjectText({}, set);
  ASSERT_TRUE(regular.letterSpacing().has_value());
  EXPECT_EQ(*regular.letterSpacing(), 0.0f);
  EXPECT_EQ(regular.size(), 10);
  EXPECT_EQ(font::forObjectText(ObjectFontOptions::bold, set).size(), 11);
  EXPECT_EQ(font::forObjectText({ObjectFontOptions::bold, ObjectFontOptions::code}, set).size(), 9);
}

TEST(ElementCaptionTextStyle, UnderlinesBackgroundAndColours) {
  struct Case {
    std::string name;
    ObjectFontOptions options;
    bool debug;
    vellox::UnderlineStyle underline;
    std::optional<vellox::Color> background;
    std::optional<vellox::Color> underlineColor;
  };
  const Case cases[] = {
      {"plain", {}, false, vellox::UnderlineStyle::none, std::nullopt, std::nullopt},
      {"underline", ObjectFontOptions::underline, false, vellox::UnderlineStyle::single, std::nullopt, std::nullopt},
      {"underlined code", {ObjectFontOptions::underline, ObjectFontOptions::code}, false, vellox::UnderlineStyle::thick,
       std::nullopt, std::nullopt},
      {"debug", {}, true, vellox::UnderlineStyle::single, vellox::Color::yellow, vellox::Color::red_},
      {"debug over underlined code", {ObjectFontOptions::underline, ObjectFontOptions::code}, true,
       vellox::UnderlineStyle::single, vellox::Color::yellow, vellox::Color::red_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vellox::TextStyle style = text_style::forElementCaption(objectTextConfiguration(c.options, c.debug));
    EXPECT_EQ(style.underlineStyle, c.underline);
    EXPECT_EQ(style.backgroundColor, c.background);
    EXPECT_EQ(style.underlineColor, c.underlineColor);
    EXPECT_EQ(style.color, vellox::Color(0.1, 0.2, 0.3, 0.4));
    EXPECT_EQ(style.font, font::forObjectText(c.options, ObjectFontSizeSpecificationSet::forElementCaption));
    EXPECT_EQ(style.lineHeight, vellox::TextLineHeight::exact(18, 14));
  }
}

TEST(ElementCaptionTextStyle, AlignmentMapsCaseByCase) {
  struct Case {
    ElementCaptionAlignment alignment;
    vellox::TextAlignment expected;
  };
  for (const Case& c : {Case{ElementCaptionAlignment::left, vellox::TextAlignment::left},
                        Case{ElementCaptionAlignment::center, vellox::TextAlignment::center},
                        Case{ElementCaptionAlignment::right, vellox::TextAlignment::right}}) {
    ElementCaptionTextStyleConfiguration configuration = objectTextConfiguration({});
    configuration.alignment = c.alignment;
    EXPECT_EQ(text_style::forElementCaption(configuration).alignment, c.expected);
  }
}

}  // namespace
}  // namespace plexa_core
