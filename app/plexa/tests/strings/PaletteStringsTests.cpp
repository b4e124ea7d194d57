#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StringsTestSupport.h"
#include "plexa_app/strings/PaletteStrings.h"

namespace plexa_app {
namespace {

using plexa_app_test::expectLooksUp;
using plexa_app_test::ExpectedStringEntry;
using plexa_qt_shared::StringTable;

TEST(PaletteStringsTests, ChooserItemsAndSections) {
  using plexa_core::PaletteChooserItem;
  using plexa_model::PalettePreset;
  struct Row {
    PaletteChooserItem item;
    ExpectedStringEntry expected;
    std::string_view comment;
  };
  const std::vector<Row> rows = {
      {PaletteChooserItem::preset(PalettePreset::universal),
       {"paletteChooser.item.preset.universal", "Universal"},
       "The palette chooser item for the Universal preset."},
      {PaletteChooserItem::preset(PalettePreset::grayscale),
       {"paletteChooser.item.preset.grayscale", "Grayscale"},
       "The palette chooser item for the Grayscale preset."},
      {PaletteChooserItem::preset(PalettePreset::flowchart),
       {"paletteChooser.item.preset.flowchart", "Flowchart"},
       "The palette chooser item for the Flowchart preset."},
      {PaletteChooserItem::empty(),
       {"paletteChooser.item.emptyPalette", "Empty Palette"},
       "The palette chooser item for creating a new document with an empty palette."},
      {PaletteChooserItem::loadFromDocument(),
       {"paletteChooser.item.loadFromDocument", "Load Palette From Existing\xC2\xA0"
                                                "Document"},
       "The palette chooser item for creating a new document with a palette from another document."},
  };
  for (const Row& row : rows) {
    expectLooksUp(row.item, row.expected, row.expected.key);
    EXPECT_EQ(stringEntry(row.item).comment, row.comment) << row.expected.key;
  }
  // Only the no-break space between the last two words, ordinary spaces elsewhere.
  const std::string loadItem = localizedString(PaletteChooserItem::loadFromDocument(), StringTable());
  EXPECT_EQ(loadItem.find("\xC2\xA0"), std::string("Load Palette From Existing").size());
  EXPECT_EQ(loadItem.find("Existing Document"), std::string::npos);

  expectLooksUp(plexa_core::PaletteChooserSection::newDocument, {"paletteChooser.section.newDocument", "New Document"},
                "newDocument");
  expectLooksUp(plexa_core::PaletteChooserSection::presets,
                {"paletteChooser.section.presets", "Start With Palette Preset"}, "presets");
  EXPECT_TRUE(stringEntry(plexa_core::PaletteChooserSection::presets).comment.empty());

  EXPECT_NE(PaletteChooserItem::preset(PalettePreset::universal), PaletteChooserItem::preset(PalettePreset::grayscale));
  EXPECT_EQ(std::hash<PaletteChooserItem>{}(PaletteChooserItem::empty()),
            std::hash<PaletteChooserItem>{}(PaletteChooserItem::empty()));
}

TEST(PaletteStringsTests, PopoverAndTypeEditorTitles) {
  using plexa_core::PaletteHeaderTitle;
  using plexa_core::PaletteTypeEditorConfirmButtonTitle;
  using plexa_core::PaletteTypeEditorHeaderTitle;
  const std::vector<std::pair<PaletteHeaderTitle, ExpectedStringEntry>> headers = {
      {PaletteHeaderTitle::addNewElement, {"palette.headerTitle.addNewElement", "Add New Element"}},
      {PaletteHeaderTitle::addNewRelationship, {"palette.headerTitle.addNewRelationship", "Add New Relationship"}},
      {PaletteHeaderTitle::setElementType, {"palette.headerTitle.setElementType", "Set Element Type"}},
      {PaletteHeaderTitle::setRelationshipType, {"palette.headerTitle.setRelationshipType", "Set Relationship Type"}},
  };
  for (const auto& [title, expected] : headers) expectLooksUp(title, expected, expected.key);

  const std::vector<std::pair<PaletteTypeEditorHeaderTitle, ExpectedStringEntry>> editorHeaders = {
      {PaletteTypeEditorHeaderTitle::newElementType,
       {"palette.typeEditor.headerTitle.newElementType", "New Element Type"}},
      {PaletteTypeEditorHeaderTitle::newRelationshipType,
       {"palette.typeEditor.headerTitle.newRelationshipType", "New Relationship Type"}},
      {PaletteTypeEditorHeaderTitle::editElementType,
       {"palette.typeEditor.headerTitle.editElementType", "Edit Element Type"}},
      {PaletteTypeEditorHeaderTitle::editRelationshipType,
       {"palette.typeEditor.headerTitle.editRelationshipType", "Edit Relationship Type"}},
  };
  for (const auto& [title, expected] : editorHeaders) expectLooksUp(title, expected, expected.key);

  expectLooksUp(PaletteTypeEditorConfirmButtonTitle::use, {"palette.typeEditor.buttons.confirm.use", "Use"}, "use");
  expectLooksUp(PaletteTypeEditorConfirmButtonTitle::set, {"palette.typeEditor.buttons.confirm.set", "Set"}, "set");
  EXPECT_EQ(stringEntry(PaletteTypeEditorConfirmButtonTitle::use).comment,
            "The 'Use' variant of the confirm button is used for diagram object creation.");
  EXPECT_EQ(stringEntry(PaletteTypeEditorConfirmButtonTitle::set).comment,
            "The 'Set' variant of the confirm button is used when setting type.");

  expectLooksUp(plexa_core::PaletteEmptyStateLabelText::createElementType,
                {"palette.emptyState.label.elementType", "Create the first element type to use with a new element."},
                "element empty state");
  expectLooksUp(plexa_core::PaletteEmptyStateLabelText::createRelationshipType,
                {"palette.emptyState.label.relationshipType",
                 "Create the first relationship type to use with a new relationship."},
                "relationship empty state");
  EXPECT_EQ(stringEntry(plexa_core::PaletteEmptyStateLabelText::createRelationshipType).comment,
            "The empty state is shown when there are no types in the palette.");
}

TEST(PaletteStringsTests, TypesBarCountsAndDeleteToolTips) {
  using Value = plexa_core::PaletteEditorTypesBarLabelValue;
  using ToolTip = plexa_core::PaletteEditorTypesDeleteButtonToolTip;
  const std::string prefix = "paletteEditor.typesPane.bottomBar.";
  struct Row {
    Value value;
    std::string key;
    std::string_view format;
    std::string text;
  };
  const std::vector<Row> rows = {
      {Value::elementTypes(0), "countLabel.emptySelection.elementTypes.multiple", "%d element types", "0 element types"},
      {Value::elementTypes(1), "countLabel.emptySelection.elementTypes.single", "1 element type", "1 element type"},
      {Value::elementTypes(7), "countLabel.emptySelection.elementTypes.multiple", "%d element types", "7 element types"},
      {Value::relationshipTypes(0), "countLabel.emptySelection.relationshipTypes.multiple", "%d relationship types",
       "0 relationship types"},
      {Value::relationshipTypes(1), "countLabel.emptySelection.relationshipTypes.single", "1 relationship type",
       "1 relationship type"},
      {Value::selection(3, 10, 2), "countLabel.selection.someInUse", "%d of %d selected (%d in use)",
       "3 of 10 selected (2 in use)"},
      {Value::selection(3, 10, 0), "countLabel.selection", "%d of %d selected", "3 of 10 selected"},
  };
  for (const Row& row : rows) {
    const LocalizedStringEntry entry = stringEntry(row.value);
    EXPECT_EQ(entry.key, prefix + row.key);
    EXPECT_EQ(entry.englishDefault, row.format) << row.key;
    EXPECT_EQ(localizedString(row.value, StringTable()), row.text) << row.key;
  }
  EXPECT_EQ(stringEntry(Value::elementTypes(2)).comment, "The count on element types tab with empty selection.");
  EXPECT_EQ(stringEntry(Value::relationshipTypes(2)).comment,
            "The count on relationship types tab with empty selection.");
  EXPECT_EQ(stringEntry(Value::selection(1, 2, 0)).comment, "The count reflecting the current selection.");

  // A translation may reorder the counts.
  const StringTable reordered = StringTable::parse(
      "\"paletteEditor.typesPane.bottomBar.countLabel.selection.someInUse\" = \"%2$d: %1$d (%3$d)\";");
  EXPECT_EQ(localizedString(Value::selection(3, 10, 2), reordered), "10: 3 (2)");

  EXPECT_EQ(stringEntry(ToolTip::delete_()).key, prefix + "buttons.delete.tooltip");
  EXPECT_EQ(stringEntry(ToolTip::delete_()).comment, "The tooltip on the '-' button.");
  EXPECT_EQ(localizedString(ToolTip::delete_(), StringTable()), "Delete selected types");
  EXPECT_EQ(stringEntry(ToolTip::deleteInUse(4)).key, prefix + "buttons.delete.someInUse.tooltip");
  EXPECT_EQ(stringEntry(ToolTip::deleteInUse(4)).englishDefault, "Delete selected types (%d in use)");
  EXPECT_EQ(stringEntry(ToolTip::deleteInUse(4)).comment,
            "The tooltip on the '-' button when some of the selected types are in use.");
  EXPECT_EQ(localizedString(ToolTip::deleteInUse(4), StringTable()), "Delete selected types (4 in use)");
}

}  // namespace
}  // namespace plexa_app
