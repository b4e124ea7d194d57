#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringsTestSupport.h"
#include "plexa_app/strings/LocalizedRecords.h"

namespace plexa_app {
namespace {

using plexa_qt_shared::StringTable;

TEST(LocalizedRecordsTests, EnglishRecordsWithoutTranslations) {
  const StringTable empty;
  const plexa_core::TypeCellCardStrings cards = localizedTypeCellCardStrings(empty);
  EXPECT_EQ(cards.regularPreviewString, "Aa");
  EXPECT_EQ(cards.codePreviewString, "<Aa>");
  EXPECT_EQ(typeCellCardStringEntries()[0].key, "palette.item.cardPreview.regular");
  EXPECT_EQ(typeCellCardStringEntries()[1].key, "palette.item.cardPreview.code");
  EXPECT_EQ(typeCellCardStringEntries()[1].comment,
            "The preview text used in palette item cards for *code* font, applied to both element captions and "
            "relationship labels.");

  EXPECT_EQ(typeEditorPreviewLabelStringEntries()[0].key, "paletteEditor.typeEditorPane.multipleSelection.previewText");
  EXPECT_EQ(localizedTypeEditorPreviewLabelStrings(empty).multipleSelectionString, "Multiple Types Selected");

  const plexa_core::DocumentStrings document = localizedDocumentStrings(empty);
  EXPECT_EQ(document.objectStrings.elementCaptionPlaceholderString, "Untitled Element");
  EXPECT_EQ(document.objectStrings.elementCaptionPreviewString, "Caption");
  EXPECT_EQ(document.objectStrings.relationshipLabelPreviewString, "Label");
  EXPECT_EQ(document.typeCellCardStrings, plexa_core::TypeCellCardStrings::english());
  EXPECT_EQ(document.typeEditorPreviewLabelStrings.multipleSelectionString, "Multiple Types Selected");
}

TEST(LocalizedRecordsTests, FlowchartTitlesFieldByField) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"palettePreset.flowchart.elementType.start", "Start"},
      {"palettePreset.flowchart.elementType.end", "End"},
      {"palettePreset.flowchart.elementType.process", "Process"},
      {"palettePreset.flowchart.elementType.decision", "Decision"},
      {"palettePreset.flowchart.elementType.subprocess", "Subprocess"},
      {"palettePreset.flowchart.elementType.inputOutput", "Input/Output"},
      {"palettePreset.flowchart.elementType.note", "Note"},
      {"palettePreset.flowchart.relationshipType.flow", "Flow"},
      {"palettePreset.flowchart.relationshipType.noteLink", "Note Link"},
  };
  ASSERT_EQ(flowchartTypeTitleEntries().size(), expected.size());
  for (std::size_t index = 0; index < expected.size(); ++index) {
    EXPECT_EQ(flowchartTypeTitleEntries()[index].key, expected[index].first);
    EXPECT_EQ(flowchartTypeTitleEntries()[index].englishDefault, expected[index].second);
  }

  const plexa_model::FlowchartTypeTitles english = localizedFlowchartTypeTitles(StringTable());
  const std::vector<std::string> fields = {
      english.elementTypeTitles.start,      english.elementTypeTitles.end,        english.elementTypeTitles.process,
      english.elementTypeTitles.decision,   english.elementTypeTitles.subprocess, english.elementTypeTitles.inputOutput,
      english.elementTypeTitles.note,       english.relationshipTypeTitles.flow,  english.relationshipTypeTitles.noteLink,
  };
  for (std::size_t index = 0; index < expected.size(); ++index) EXPECT_EQ(fields[index], expected[index].second);

  // Each field reads its own key: a translation of one changes that field only.
  const plexa_model::FlowchartTypeTitles translated =
      localizedFlowchartTypeTitles(StringTable::parse("\"palettePreset.flowchart.elementType.subprocess\" = \"Sous-processus\";\n"
                                                      "\"palettePreset.flowchart.relationshipType.noteLink\" = \"Lien\";"));
  plexa_model::FlowchartTypeTitles expectedTranslated = english;
  expectedTranslated.elementTypeTitles.subprocess = "Sous-processus";
  expectedTranslated.relationshipTypeTitles.noteLink = "Lien";
  EXPECT_EQ(translated, expectedTranslated);
  EXPECT_EQ(localizedPalettePresetTypeTitles(StringTable()).flowchartTypeTitles, english);
}

TEST(LocalizedRecordsTests, TranslatedRecordsAndTheProcessRecordsBuiltOnce) {
  const StringTable table = StringTable::parse(
      "\"palette.item.cardPreview.code\" = \"<Ab>\";\n"
      "\"paletteEditor.typeEditorPane.multipleSelection.previewText\" = \"Plusieurs types\";\n"
      "\"document.objects.element.captionPlaceholder\" = \"Sans titre\";");
  EXPECT_EQ(localizedTypeCellCardStrings(table), (plexa_core::TypeCellCardStrings{"Aa", "<Ab>"}));
  const plexa_core::DocumentStrings document = localizedDocumentStrings(table);
  EXPECT_EQ(document.objectStrings.elementCaptionPlaceholderString, "Sans titre");
  EXPECT_EQ(document.typeCellCardStrings, (plexa_core::TypeCellCardStrings{"Aa", "<Ab>"}));
  EXPECT_EQ(document.typeEditorPreviewLabelStrings.multipleSelectionString, "Plusieurs types");

  EXPECT_EQ(&localizedDocumentStrings(), &localizedDocumentStrings());
  EXPECT_EQ(&localizedPalettePresetTypeTitles(), &localizedPalettePresetTypeTitles());
  EXPECT_EQ(&localizedTypeCellCardStrings(), &localizedTypeCellCardStrings());
  EXPECT_EQ(localizedPalettePresetTypeTitles().flowchartTypeTitles, localizedFlowchartTypeTitles());
  EXPECT_EQ(localizedDocumentStrings().typeEditorPreviewLabelStrings, localizedTypeEditorPreviewLabelStrings());
  EXPECT_LE(plexa_qt_shared::mainStringTableLoadCount(), 1);
}

}  // namespace
}  // namespace plexa_app
