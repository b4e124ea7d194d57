#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "plexa_model/types/Palette.h"

namespace plexa_model {
namespace {

FlowchartTypeTitles titles(const std::string& suffix) {
  return {{"Start" + suffix, "End" + suffix, "Process" + suffix, "Decision" + suffix, "Subprocess" + suffix,
           "IO" + suffix, "Note" + suffix},
          {"Flow" + suffix, "Link" + suffix}};
}

// No preset type breaks the editing rules, and identifiers are unique per kind.
void expectWellFormed(const Palette& palette) {
  std::unordered_set<std::string> elementIdentifiers, relationshipIdentifiers;
  for (const ElementType& type : palette.elementTypes()) {
    EXPECT_TRUE(elementIdentifiers.insert(type.identifier.rawIdentifier()).second);
    EXPECT_EQ(type.identifier.rawIdentifier().size(), 36u);
    ElementTypeAttributes validated = type.attributes();
    validated.validate(type.attributes());
    EXPECT_EQ(validated, type.attributes()) << type.debugDescription();
  }
  for (const RelationshipType& type : palette.relationshipTypes()) {
    EXPECT_TRUE(relationshipIdentifiers.insert(type.identifier.rawIdentifier()).second);
    RelationshipTypeAttributes validated = type.attributes();
    validated.validate(type.attributes());
    EXPECT_EQ(validated, type.attributes()) << type.debugDescription();
  }
}

TEST(PalettePreset, RawStrings) {
  EXPECT_EQ(palettePresetFromRawValue("flowchart"), PalettePreset::flowchart);
  EXPECT_EQ(palettePresetFromRawValue("universal"), PalettePreset::universal);
  EXPECT_EQ(palettePresetFromRawValue("grayscale"), PalettePreset::grayscale);
  EXPECT_EQ(palettePresetFromRawValue(""), std::nullopt);
  EXPECT_EQ(palettePresetFromRawValue("Flowchart"), std::nullopt);
  for (PalettePreset preset : allPalettePresets) EXPECT_EQ(palettePresetFromRawValue(rawValue(preset)), preset);
}

TEST(Palette, Universal) {
  const Palette& universal = Palette::universal();
  ASSERT_EQ(universal.elementTypes().size(), 20u);
  ASSERT_EQ(universal.relationshipTypes().size(), 8u);
  EXPECT_EQ(universal.elementTypes().front(),
            ElementType("1BF5581C-1BAB-4AC8-BA07-2BF368A6526D", std::nullopt,
                        {ElementShape::rect, ElementColorScheme::color0, ElementCaptionStyle::default_}));
  EXPECT_EQ(universal.elementTypes()[12].attributes().shape, ElementShape::diamond);
  EXPECT_EQ(universal.elementTypes()[12].identifier.rawIdentifier(), "558E2631-30D0-4331-AB6E-E22179028ED5");
  EXPECT_EQ(universal.elementTypes().back().attributes().shape, ElementShape::block);
  EXPECT_EQ(universal.relationshipTypes()[5],
            RelationshipType("D16EFDC9-9EFA-4E5F-A09C-680F04AB1199", std::nullopt,
                             {RelationshipLineStyle::dashed, RelationshipHeadKind::circleFilled,
                              RelationshipHeadKind::arrowFilled, {ObjectFontOptions::bold}}));
  EXPECT_EQ(universal.relationshipTypes().back().attributes().labelStyle.fontOptions, ObjectFontOptions::italic);
  for (const ElementType& type : universal.elementTypes()) {
    EXPECT_EQ(type.title(), std::nullopt);
    EXPECT_EQ(type.attributes().captionStyle, ElementCaptionStyle::default_);
  }
  for (const RelationshipType& type : universal.relationshipTypes()) EXPECT_EQ(type.title(), std::nullopt);
  expectWellFormed(universal);
  // Built once: the same value on every access.
  EXPECT_EQ(&Palette::universal(), &universal);
}

TEST(Palette, Grayscale) {
  const Palette& grayscale = Palette::grayscale();
  ASSERT_EQ(grayscale.elementTypes().size(), 12u);
  ASSERT_EQ(grayscale.relationshipTypes().size(), 7u);
  EXPECT_EQ(grayscale.elementTypes().front().identifier.rawIdentifier(), "16FB22CC-9D01-4EB9-AE7F-17EDCF5E1295");
  EXPECT_EQ(grayscale.elementTypes().back(),
            ElementType("6F2AFBBE-067E-430B-AF28-3AF80EF1D2DF", std::nullopt,
                        {ElementShape::sheet, ElementColorScheme::color8, ElementCaptionStyle::default_}));
  EXPECT_EQ(grayscale.relationshipTypes()[3],
            RelationshipType("708DB953-83F8-4594-9A47-3B7F693CF0F2", std::nullopt,
                             {RelationshipLineStyle::dashed, RelationshipHeadKind::circle,
                              RelationshipHeadKind::arrowClosed, {}}));
  for (const ElementType& type : grayscale.elementTypes()) {
    EXPECT_EQ(type.title(), std::nullopt);
    ElementColorScheme scheme = type.attributes().colorScheme;
    EXPECT_TRUE(scheme == ElementColorScheme::color7 || scheme == ElementColorScheme::color8);
  }
  for (const RelationshipType& type : grayscale.relationshipTypes()) EXPECT_EQ(type.title(), std::nullopt);
  expectWellFormed(grayscale);
}

TEST(Palette, FlowchartPlacesTitlesInPaletteOrder) {
  Palette flowchart = Palette::flowchart(titles(""));
  ASSERT_EQ(flowchart.elementTypes().size(), 7u);
  ASSERT_EQ(flowchart.relationshipTypes().size(), 2u);
  std::vector<std::string> elementTitles;
  for (const ElementType& type : flowchart.elementTypes()) elementTitles.push_back(type.title().value_or("<none>"));
  EXPECT_EQ(elementTitles,
            (std::vector<std::string>{"Process", "Decision", "Subprocess", "IO", "Start", "End", "Note"}));
  EXPECT_EQ(flowchart.elementTypes()[6],
            ElementType("4BA906E5-43D2-4AD5-AC97-68ABD83B5BF1", "Note",
                        {ElementShape::sheet, ElementColorScheme::color0,
                         {ObjectFontOptions::italic, ElementCaptionAlignment::left}}));
  EXPECT_EQ(flowchart.elementTypes()[4].attributes(),
            (ElementTypeAttributes{ElementShape::pill, ElementColorScheme::color6, {ObjectFontOptions::bold, ElementCaptionAlignment::center}}));
  EXPECT_EQ(flowchart.relationshipTypes()[0],
            RelationshipType("80199DFB-96C5-420B-A907-C66B9FC05568", "Flow",
                             {RelationshipLineStyle::solid, RelationshipHeadKind::none, RelationshipHeadKind::arrowOpen, {}}));
  EXPECT_EQ(flowchart.relationshipTypes()[1].title(), "Link");
  expectWellFormed(flowchart);
}

TEST(Palette, FlowchartTitlesChangeOnlyTitles) {
  Palette first = Palette::flowchart(titles("1"));
  Palette second = Palette::flowchart(titles("2"));
  for (std::size_t index = 0; index < first.elementTypes().size(); ++index) {
    EXPECT_EQ(first.elementTypes()[index].identifier, second.elementTypes()[index].identifier);
    EXPECT_EQ(first.elementTypes()[index].attributes(), second.elementTypes()[index].attributes());
    EXPECT_NE(first.elementTypes()[index].title(), second.elementTypes()[index].title());
  }
  Palette emptyTitles = Palette::flowchart(FlowchartTypeTitles{});
  for (const ElementType& type : emptyTitles.elementTypes()) EXPECT_EQ(type.title(), std::string());
  for (const RelationshipType& type : emptyTitles.relationshipTypes()) EXPECT_EQ(type.title(), std::string());
}

TEST(Palette, ForPresetAndEmpty) {
  PalettePresetTypeTitles presetTitles{titles("!")};
  for (PalettePreset preset : {PalettePreset::universal, PalettePreset::grayscale}) {
    Palette palette = Palette::forPreset(preset, presetTitles);
    const Palette& shared = preset == PalettePreset::universal ? Palette::universal() : Palette::grayscale();
    EXPECT_EQ(palette.elementTypes(), shared.elementTypes());
    EXPECT_EQ(palette.relationshipTypes(), shared.relationshipTypes());
  }
  Palette flowchart = Palette::forPreset(PalettePreset::flowchart, presetTitles);
  EXPECT_EQ(flowchart.elementTypes()[0].title(), "Process!");

  EXPECT_TRUE(Palette::empty().elementTypes().empty());
  EXPECT_TRUE(Palette::empty().relationshipTypes().empty());
}

}  // namespace
}  // namespace plexa_model
