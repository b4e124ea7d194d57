#include "vellox/scene/Text.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace vellox {
namespace {

Font makeFont(std::optional<float> letterSpacing = std::nullopt,
              std::vector<FontStylisticAlternate> alternates = {}) {
  return Font(FontName::helveticaNeue, 13, letterSpacing, std::move(alternates));
}

TextStyle makeStyle() {
  return TextStyle{makeFont(), TextAlignment::center, Color::black, std::nullopt,
                   UnderlineStyle::none, std::nullopt, TextLineHeight::exact(18, 14)};
}

TEST(FontName, ConstantsAndRawValues) {
  EXPECT_EQ(FontName::comicSans.rawValue, "Comic Sans MS");
  EXPECT_EQ(FontName("Menlo"), FontName::menlo);
  EXPECT_EQ(FontName::timesNewRoman.rawValue, "Times New Roman");
  EXPECT_EQ(FontName::helveticaNeue.debugDescription(), "Helvetica Neue");
  EXPECT_EQ(std::hash<FontName>{}(FontName("Arial")), std::hash<FontName>{}(FontName::arial));
}

TEST(FontStylisticAlternate, RawValuesOneToTwenty) {
  EXPECT_EQ(fontStylisticAlternate(0), std::nullopt);
  EXPECT_EQ(fontStylisticAlternate(21), std::nullopt);
  EXPECT_EQ(fontStylisticAlternate(-1), std::nullopt);
  EXPECT_EQ(fontStylisticAlternate(20), FontStylisticAlternate::twenty);
  EXPECT_EQ(fontStylisticAlternate(7), FontStylisticAlternate::seven);
  EXPECT_EQ(rawValue(FontStylisticAlternate::one), 1);
  for (std::int64_t raw = 1; raw <= 20; ++raw) EXPECT_EQ(rawValue(*fontStylisticAlternate(raw)), raw);
}

TEST(Font, EqualityAndHashing) {
  using enum FontStylisticAlternate;
  EXPECT_EQ(makeFont(1.5f, {two, five}), makeFont(1.5f, {two, five}));
  EXPECT_EQ(std::hash<Font>{}(makeFont(1.5f, {two})), std::hash<Font>{}(makeFont(1.5f, {two})));
  // Order of alternates matters; letter spacing 0 is not the same as none.
  EXPECT_NE(makeFont(std::nullopt, {two, five}), makeFont(std::nullopt, {five, two}));
  EXPECT_NE(makeFont(0.0f), makeFont(std::nullopt));
  EXPECT_NE(makeFont(), Font(FontName::arial, 13, std::nullopt, {}));
  EXPECT_NE(makeFont(), Font(FontName::helveticaNeue, 14, std::nullopt, {}));
}

TEST(TextLineHeight, Equality) {
  EXPECT_EQ(TextLineHeight::automatic(), TextLineHeight::automatic());
  EXPECT_EQ(TextLineHeight::exact(18, 14), TextLineHeight::exact(18, 14));
  EXPECT_NE(TextLineHeight::exact(18, 14), TextLineHeight::exact(18, 13));
  EXPECT_NE(TextLineHeight::exact(18, 14), TextLineHeight::exact(17, 14));
  EXPECT_NE(TextLineHeight::exact(0, 0), TextLineHeight::automatic());
}

TEST(TextValues, DebugTexts) {
  using enum FontStylisticAlternate;
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {TextLineHeight::exact(18, 14).debugDescription(), "exact(lineHeight=18.0, baselineOffset=14.0)"},
      {TextLineHeight::automatic().debugDescription(), "automatic"},
      {toolwerk::debugText(UnderlineStyle::none), "none"},
      {toolwerk::debugText(UnderlineStyle::thick), "thick"},
      {toolwerk::debugText(TextAlignment::right), "right"},
      {makeFont().debugDescription(),
       "Font(name=Helvetica Neue, size=13.0, letterSpacing=nil, stylisticAlternates=[])"},
      {makeFont(0.5f, {two, twenty}).debugDescription(),
       "Font(name=Helvetica Neue, size=13.0, letterSpacing=0.5, "
       "stylisticAlternates=[Vellox.FontStylisticAlternate.two, Vellox.FontStylisticAlternate.twenty])"},
      {makeStyle().debugDescription(),
       "TextStyle(font=Font(name=Helvetica Neue, size=13.0, letterSpacing=nil, stylisticAlternates=[]), "
       "alignment=center, color=(red=0.0, green=0.0, blue=0.0, alpha=1.0), underlineStyle=none, "
       "lineHeight=exact(lineHeight=18.0, baselineOffset=14.0))"},
      {Text("Hello, \"world\"", makeStyle()).debugDescription(),
       "Text(string=Hello, \"world\", style=" + makeStyle().debugDescription() + ")"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(TextStyle, OptionalColoursAppearInTheTextOnlyWhenSet) {
  TextStyle style = makeStyle();
  style.backgroundColor = Color::white;
  style.underlineStyle = UnderlineStyle::single;
  style.underlineColor = Color::red_;
  EXPECT_EQ(style.debugDescription(),
            "TextStyle(font=Font(name=Helvetica Neue, size=13.0, letterSpacing=nil, stylisticAlternates=[]), "
            "alignment=center, color=(red=0.0, green=0.0, blue=0.0, alpha=1.0), "
            "backgroundColor=(red=1.0, green=1.0, blue=1.0, alpha=1.0), underlineStyle=single, "
            "underlineColor=(red=1.0, green=0.0, blue=0.0, alpha=1.0), "
            "lineHeight=exact(lineHeight=18.0, baselineOffset=14.0))");
  style.backgroundColor.reset();
  style.underlineColor.reset();
  style.underlineStyle = UnderlineStyle::none;
  EXPECT_EQ(style.debugDescription(), makeStyle().debugDescription());
}

TEST(Text, EqualityAndHashingCoverEveryField) {
  Text text("caption", makeStyle());
  EXPECT_EQ(text, Text("caption", makeStyle()));
  EXPECT_NE(text, Text("Caption", makeStyle()));
  TextStyle changed = makeStyle();
  changed.underlineColor = Color::black;
  EXPECT_NE(text, Text("caption", changed));
  changed = makeStyle();
  changed.lineHeight = TextLineHeight::automatic();
  EXPECT_NE(text, Text("caption", changed));

  std::unordered_set<Text> set{text, Text("caption", changed)};
  EXPECT_EQ(set.size(), 2u);
  EXPECT_TRUE(set.contains(Text("caption", makeStyle())));
  EXPECT_EQ(std::hash<TextLineHeight>{}(TextLineHeight::exact(-0.0f, 1)),
            std::hash<TextLineHeight>{}(TextLineHeight::exact(0, 1)));
}

}  // namespace
}  // namespace vellox
