#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagram/DiagramRecordTestSupport.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/RawValueEnum.h"

namespace plexa_model {
namespace {

using records::Record;
using records::RecordDecodingError;

struct ColourCase {
  std::string name;
  ThemeColor actual;
  ThemeColor expected;
};

void expectColours(const std::vector<ColourCase>& cases) {
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected) << c.actual.debugDescription();
  }
}

TEST(DefaultTheme, IdentifierKindAndSharedTable) {
  const Theme& theme = Theme::default_();
  EXPECT_EQ(theme.identifier().rawIdentifier(), "B045B590-735A-4E49-9520-7F11A66061AE");
  EXPECT_EQ(theme.metadata(), DefaultBuiltinTheme::shared()->metadata());
  EXPECT_EQ(theme.kind(), ThemeKind::light);
  EXPECT_TRUE(theme.isBuiltin());
  EXPECT_EQ(theme.builtinTheme(), DefaultBuiltinTheme::shared().get());
  // The accessor hands out the shared table itself, not a copy.
  EXPECT_EQ(&theme.values(), &DefaultBuiltinTheme::shared()->values());
  EXPECT_EQ(&Theme::default_(), &theme);
  // A freshly built default theme holds the same constants.
  EXPECT_EQ(DefaultBuiltinTheme().values(), theme.values());
}

TEST(DefaultTheme, ElementColoursPerScheme) {
  const ThemeValues& v = Theme::default_().values();
  using S = ElementColorScheme;
  expectColours({
      {"color0 background", v.elementValues(S::color0).backgroundColor, ThemeColor(0.99, 0.9, 0.7, 1)},
      {"color0 border", v.elementValues(S::color0).borderColor, ThemeColor(0.98, 0.77, 0.26, 1)},
      {"color1 highlight", v.elementValues(S::color1).backgroundHighlightColor, ThemeColor(0.99, 0.86, 0.8, 1)},
      {"color2 border", v.elementValues(S::color2).borderColor, ThemeColor(0.93, 0.33, 0.33, 1)},
      {"color3 edit", v.elementValues(S::color3).backgroundEditColor, ThemeColor(0.99, 0.96, 0.98, 1)},
      {"color4 border highlight", v.elementValues(S::color4).borderHighlightColor, ThemeColor(0.53, 0.45, 0.81, 1)},
      {"color5 background", v.elementValues(S::color5).backgroundColor, ThemeColor(0.68, 0.84, 0.96, 1)},
      {"color6 border", v.elementValues(S::color6).borderColor, ThemeColor(0.5, 0.76, 0.34, 1)},
      {"color7 border", v.elementValues(S::color7).borderColor, ThemeColor(0.4, 0.43, 0.5, 1)},
      {"color8 background", v.elementValues(S::color8).backgroundColor, ThemeColor(0.97, 0.97, 0.97, 1)},
      {"color8 border highlight", v.elementValues(S::color8).borderHighlightColor, ThemeColor(0.87, 0.88, 0.9, 1)},
  });

  const std::vector<double> shadowAlphas = {0.14, 0.18, 0.2, 0.22, 0.24, 0.2, 0.2, 0.24, 0.12};
  for (ElementColorScheme scheme : allEnumCases<ElementColorScheme>) {
    SCOPED_TRACE(toString(scheme));
    const ElementThemeValues& group = v.elementValues(scheme);
    ThemeColor shadow(0, 0, 0, shadowAlphas[static_cast<std::size_t>(scheme)]);
    EXPECT_EQ(group.regularShadowColor, shadow);
    EXPECT_EQ(group.largeShadowColor, shadow);
  }
}

TEST(DefaultTheme, CanvasSharedAndRelationshipColours) {
  const ThemeValues& v = Theme::default_().values();
  const ElementSharedThemeValues& e = v.elementSharedValues;
  const RelationshipThemeValues& r = v.relationshipValues;
  const ThemeColor white(1, 1, 1, 1);
  expectColours({
      {"canvas background", v.canvasBackgroundColor, white},
      {"canvas grid", v.canvasGridColor, ThemeColor(0.85, 0.85, 0.85, 1)},
      {"selection fill", v.selectionRectFillColor, ThemeColor(0.4, 0.43, 0.5, 0.2)},
      {"selection border", v.selectionRectBorderColor, ThemeColor(0.4, 0.43, 0.5, 0.4)},
      {"untyped fill", v.untypedObjectPreviewFillColor, ThemeColor(0.99, 0.99, 0.99, 1)},
      {"untyped stroke", v.untypedObjectPreviewStrokeColor, ThemeColor(0.75, 0.75, 0.75, 1)},
      {"caption text", e.captionTextColor, ThemeColor(0, 0, 0, 0.9)},
      {"caption placeholder", e.captionPlaceholderTextColor, ThemeColor(0, 0, 0, 0.3)},
      {"anchor outer", e.attachmentOverlayAnchorOuterColor, white},
      {"anchor inner", e.attachmentOverlayAnchorInnerColor, ThemeColor(0.56, 0.61, 0.7, 1)},
      {"anchor shadow", e.attachmentOverlayAnchorShadowColor, ThemeColor(0, 0, 0, 0.3)},
      {"area fill", e.attachmentOverlayAreaFillColor, ThemeColor(0.4, 0.43, 0.5, 0.2)},
      {"area border", e.attachmentOverlayAreaBorderColor, ThemeColor(0.4, 0.43, 0.5, 0.4)},
      {"regular", r.regularColor, ThemeColor(0.07, 0.09, 0.15, 1)},
      {"head fill", r.headFillColor, white},
      {"handle shadow", r.handleShadowColor, ThemeColor(0, 0, 0, 0.3)},
      {"handle outer", r.handleOuterColor, white},
      {"handle hover inner", r.handleHoverInnerColor, ThemeColor(0.56, 0.61, 0.7, 1)},
      {"collapsed path", r.relationshipCollapsedPathColor, ThemeColor(0.4, 0.4, 0.4, 0.2)},
      {"collapsed path ring", r.relationshipCollapsedPathRingFillColor, white},
      {"outline shadow", r.outlinePreviewShadowColor, ThemeColor(0, 0, 0, 0.3)},
      {"outline outer", r.outlinePreviewOuterColor, white},
      {"outline hover inner", r.outlinePreviewHoverInnerColor, ThemeColor(0.56, 0.61, 0.7, 1)},
      {"label connection line", r.labelConnectionLineColor, ThemeColor(0.07, 0.09, 0.15, 0.2)},
      {"label background", r.labelBodyBackgroundColor, white},
      {"label hover", r.labelBodyBackgroundHoverColor, ThemeColor(0.95, 0.95, 0.96, 1)},
      {"label dimmed", r.labelBodyBackgroundDimmedColor, ThemeColor(1, 1, 1, 0.95)},
      {"label frame", r.labelBodyFrameColor, ThemeColor(0.07, 0.09, 0.15, 0.2)},
      {"label shadow", r.labelBodyShadowColor, ThemeColor(0, 0, 0, 0.1)},
      {"label caption", r.labelCaptionTextColor, ThemeColor(0.07, 0.09, 0.15, 1)},
      {"label caption dimmed", r.labelCaptionTextDimmedColor, ThemeColor(0.07, 0.09, 0.15, 0.27)},
  });
}

Record themeRecord(Record label, Record payload) { return {{"case", label}, {"payload", payload}}; }

TEST(ThemeRecord, DefaultThemeIsWrittenByNameAndReadAsTheSharedTheme) {
  Record record = records::makeRecord(Theme::default_());
  EXPECT_EQ(record, themeRecord(Record::string("builtin"), Record::string("default")));
  Theme read = records::fromRecord<Theme>(record);
  ASSERT_TRUE(read.isBuiltin());
  EXPECT_EQ(read.builtinTheme(), DefaultBuiltinTheme::shared().get());
  EXPECT_EQ(read.metadata(), Theme::default_().metadata());
}

// The position of the error's case: typeMismatch 0, keyNotFound 1, invalidEnumCaseLabel 2,
// invalidRawValue 3, custom 4.
std::size_t caseIndex(const RecordDecodingError& error) {
  return error.visit([](const auto& c) { return RecordDecodingError::Case(c).index(); });
}

TEST(ThemeRecord, DamagedRecordsAreDecodingErrors) {
  struct Case {
    std::string name;
    Record record;
    std::size_t expectedCase;
  };
  const Record metadata = {{"id", "T1"}};
  const std::vector<Case> cases = {
      {"payload Default", themeRecord(Record::string("builtin"), Record::string("Default")), 3},
      {"empty payload", themeRecord(Record::string("builtin"), Record::string("")), 3},
      {"payload not a string", themeRecord(Record::string("builtin"), Record::int_(0)), 0},
      {"case Builtin", themeRecord(Record::string("Builtin"), Record::string("default")), 2},
      {"case dark", themeRecord(Record::string("dark"), Record::string("default")), 2},
      {"empty case", themeRecord(Record::string(""), Record::string("default")), 2},
      {"no payload", Record{{"case", "builtin"}}, 1},
      {"custom without metadata", themeRecord(Record::string("custom"), Record{{"values", 1}}), 1},
      {"custom metadata without id", themeRecord(Record::string("custom"), Record{{"metadata", Record()}}), 0},
      // No file of ours holds a custom theme: its colours are refused, never a stop.
      {"custom with values", themeRecord(Record::string("custom"), Record{{"metadata", metadata}, {"values", 1}}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<RecordDecodingError> error = decodingErrorReading<Theme>(c.record);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(caseIndex(*error), c.expectedCase) << error->debugDescription();
  }
}

TEST(ThemeRecord, LabelErrorsNameTheLabelAndTheType) {
  std::optional<RecordDecodingError> error =
      decodingErrorReading<Theme>(themeRecord(Record::string("Builtin"), Record::string("default")));
  ASSERT_TRUE(error.has_value());
  ASSERT_TRUE(error->is<RecordDecodingError::InvalidEnumCaseLabel>());
  const auto& descriptor = error->as<RecordDecodingError::InvalidEnumCaseLabel>().descriptor;
  EXPECT_EQ(descriptor.label().string(), "Builtin");
  EXPECT_EQ(descriptor.typeName(), "Theme");
}

TEST(BuiltinThemeName, OnlyTheExactNameReads) {
  EXPECT_EQ(builtinThemeNameFromRawValue("default"), BuiltinThemeName::default_);
  for (const char* other : {"", "Default", "DEFAULT", "default ", "dark"}) {
    EXPECT_EQ(builtinThemeNameFromRawValue(other), std::nullopt) << other;
  }
  EXPECT_EQ(rawValue(BuiltinThemeName::default_), "default");
}

TEST(CustomTheme, AnswersWithItsOwnMetadataAndValues) {
  ThemeValues values = Theme::default_().values();
  values.kind = ThemeKind::dark;
  values.canvasBackgroundColor = ThemeColor(0.1, 0.1, 0.1, 1);
  Theme theme = Theme::custom(CustomTheme{ThemeMetadata(toolwerk::IdentifierOf<Theme>("custom-1")), values});
  ASSERT_TRUE(theme.isCustom());
  EXPECT_EQ(theme.identifier().rawIdentifier(), "custom-1");
  EXPECT_EQ(theme.kind(), ThemeKind::dark);
  EXPECT_EQ(theme.values(), values);
  EXPECT_EQ(&theme.values(), &theme.customTheme()->values);
  EXPECT_EQ(theme.builtinTheme(), nullptr);
}

TEST(CustomThemeDeathTest, WritingStopsAtTheValues) {
  Theme theme = Theme::custom(CustomTheme{ThemeMetadata(toolwerk::IdentifierOf<Theme>("c")), Theme::default_().values()});
  EXPECT_DEATH((void)records::makeRecord(theme), "This part was not yet implemented.");
}

}  // namespace
}  // namespace plexa_model
