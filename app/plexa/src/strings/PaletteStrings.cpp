#include "plexa_app/strings/PaletteStrings.h"

#include <string_view>

#include "plexa_core/services/FormattedString.h"

namespace plexa_app {

namespace {

using plexa_qt_shared::StringTable;

constexpr std::string_view emptyStateComment = "The empty state is shown when there are no types in the palette.";
constexpr std::string_view elementCountComment = "The count on element types tab with empty selection.";
constexpr std::string_view relationshipCountComment = "The count on relationship types tab with empty selection.";
constexpr std::string_view selectionCountComment = "The count reflecting the current selection.";

LocalizedStringEntry presetItemEntry(plexa_model::PalettePreset preset) {
  switch (preset) {
    case plexa_model::PalettePreset::universal:
      return {"paletteChooser.item.preset.universal", "Universal", "The palette chooser item for the Universal preset."};
    case plexa_model::PalettePreset::grayscale:
      return {"paletteChooser.item.preset.grayscale", "Grayscale", "The palette chooser item for the Grayscale preset."};
    case plexa_model::PalettePreset::flowchart:
      return {"paletteChooser.item.preset.flowchart", "Flowchart", "The palette chooser item for the Flowchart preset."};
  }
  return {};
}

}  // namespace

LocalizedStringEntry stringEntry(const plexa_core::PaletteChooserItem& item) {
  using Case = plexa_core::PaletteChooserItem::Case;
  switch (item.caseValue()) {
    case Case::preset: return presetItemEntry(*item.presetValue());
    case Case::empty:
      return {"paletteChooser.item.emptyPalette", "Empty Palette",
              "The palette chooser item for creating a new document with an empty palette."};
    case Case::loadFromDocument:
      // A no-break space keeps "Document" on the line of "Existing".
      return {"paletteChooser.item.loadFromDocument", "Load Palette From Existing\u00a0Document",
              "The palette chooser item for creating a new document with a palette from another document."};
  }
  return {};
}

LocalizedStringEntry stringEntry(plexa_core::PaletteChooserSection section) {
  switch (section) {
    case plexa_core::PaletteChooserSection::newDocument: return {"paletteChooser.section.newDocument", "New Document", {}};
    case plexa_core::PaletteChooserSection::presets:
      return {"paletteChooser.section.presets", "Start With Palette Preset", {}};
  }
  return {};
}

LocalizedStringEntry stringEntry(plexa_core::PaletteHeaderTitle title) {
  using Title = plexa_core::PaletteHeaderTitle;
  switch (title) {
    case Title::addNewElement: return {"palette.headerTitle.addNewElement", "Add New Element", {}};
    case Title::addNewRelationship: return {"palette.headerTitle.addNewRelationship", "Add New Relationship", {}};
    case Title::setElementType: return {"palette.headerTitle.setElementType", "Set Element Type", {}};
    case Title::setRelationshipType: return {"palette.headerTitle.setRelationshipType", "Set Relationship Type", {}};
  }
  return {};
}

LocalizedStringEntry stringEntry(plexa_core::PaletteTypeEditorHeaderTitle title) {
  using Title = plexa_core::PaletteTypeEditorHeaderTitle;
  switch (title) {
    case Title::newElementType: return {"palette.typeEditor.headerTitle.newElementType", "New Element Type", {}};
    case Title::newRelationshipType:
      return {"palette.typeEditor.headerTitle.newRelationshipType", "New Relationship Type", {}};
    case Title::editElementType: return {"palette.typeEditor.headerTitle.editElementType", "Edit Element Type", {}};
    case Title::editRelationshipType:
      return {"palette.typeEditor.headerTitle.editRelationshipType", "Edit Relationship Type", {}};
  }
  return {};
}

LocalizedStringEntry stringEntry(plexa_core::PaletteTypeEditorConfirmButtonTitle title) {
  if (title == plexa_core::PaletteTypeEditorConfirmButtonTitle::use)
    return {"palette.typeEditor.buttons.confirm.use", "Use",
            "The 'Use' variant of the confirm button is used for diagram object creation."};
  return {"palette.typeEditor.buttons.confirm.set", "Set",
          "The 'Set' variant of the confirm button is used when setting type."};
}

LocalizedStringEntry stringEntry(plexa_core::PaletteEmptyStateLabelText text) {
  if (text == plexa_core::PaletteEmptyStateLabelText::createElementType)
    return {"palette.emptyState.label.elementType", "Create the first element type to use with a new element.",
            emptyStateComment};
  return {"palette.emptyState.label.relationshipType",
          "Create the first relationship type to use with a new relationship.", emptyStateComment};
}

LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip) {
  if (toolTip.isDeleteInUse())
    return {"paletteEditor.typesPane.bottomBar.buttons.delete.someInUse.tooltip", "Delete selected types (%d in use)",
            "The tooltip on the '-' button when some of the selected types are in use."};
  return {"paletteEditor.typesPane.bottomBar.buttons.delete.tooltip", "Delete selected types",
          "The tooltip on the '-' button."};
}

LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorTypesBarLabelValue& value) {
  using Value = plexa_core::PaletteEditorTypesBarLabelValue;
  return value.visit([](const auto& payload) -> LocalizedStringEntry {
    using Payload = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, Value::ElementTypes>) {
      if (payload.count == 1)
        return {"paletteEditor.typesPane.bottomBar.countLabel.emptySelection.elementTypes.single", "1 element type",
                elementCountComment};
      return {"paletteEditor.typesPane.bottomBar.countLabel.emptySelection.elementTypes.multiple", "%d element types",
              elementCountComment};
    } else if constexpr (std::is_same_v<Payload, Value::RelationshipTypes>) {
      if (payload.count == 1)
        return {"paletteEditor.typesPane.bottomBar.countLabel.emptySelection.relationshipTypes.single",
                "1 relationship type", relationshipCountComment};
      return {"paletteEditor.typesPane.bottomBar.countLabel.emptySelection.relationshipTypes.multiple",
              "%d relationship types", relationshipCountComment};
    } else {
      if (payload.usedCount != 0)
        return {"paletteEditor.typesPane.bottomBar.countLabel.selection.someInUse", "%d of %d selected (%d in use)",
                selectionCountComment};
      return {"paletteEditor.typesPane.bottomBar.countLabel.selection", "%d of %d selected", selectionCountComment};
    }
  });
}

std::string localizedString(const plexa_core::PaletteChooserItem& item, const StringTable& table) {
  return lookUp(stringEntry(item), table);
}
std::string localizedString(plexa_core::PaletteChooserSection section, const StringTable& table) {
  return lookUp(stringEntry(section), table);
}
std::string localizedString(plexa_core::PaletteHeaderTitle title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(plexa_core::PaletteTypeEditorHeaderTitle title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(plexa_core::PaletteTypeEditorConfirmButtonTitle title, const StringTable& table) {
  return lookUp(stringEntry(title), table);
}
std::string localizedString(plexa_core::PaletteEmptyStateLabelText text, const StringTable& table) {
  return lookUp(stringEntry(text), table);
}
std::string localizedString(const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip,
                            const StringTable& table) {
  const std::string format = lookUp(stringEntry(toolTip), table);
  if (auto count = toolTip.inUseCount()) return plexa_core::formattedString(format, {*count});
  return format;
}
std::string localizedString(const plexa_core::PaletteEditorTypesBarLabelValue& value, const StringTable& table) {
  using Value = plexa_core::PaletteEditorTypesBarLabelValue;
  const std::string format = lookUp(stringEntry(value), table);
  return value.visit([&](const auto& payload) -> std::string {
    using Payload = std::decay_t<decltype(payload)>;
    if constexpr (std::is_same_v<Payload, Value::Selection>) {
      if (payload.usedCount != 0)
        return plexa_core::formattedString(format, {payload.selectionCount, payload.totalCount, payload.usedCount});
      return plexa_core::formattedString(format, {payload.selectionCount, payload.totalCount});
    } else {
      // The ".single" text carries no number.
      if (payload.count == 1) return format;
      return plexa_core::formattedString(format, {payload.count});
    }
  });
}

std::string localizedString(const plexa_core::PaletteChooserItem& item) {
  return localizedString(item, plexa_qt_shared::mainStringTable());
}
std::string localizedString(plexa_core::PaletteChooserSection section) {
  return localizedString(section, plexa_qt_shared::mainStringTable());
}
std::string localizedString(plexa_core::PaletteHeaderTitle title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(plexa_core::PaletteTypeEditorHeaderTitle title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(plexa_core::PaletteTypeEditorConfirmButtonTitle title) {
  return localizedString(title, plexa_qt_shared::mainStringTable());
}
std::string localizedString(plexa_core::PaletteEmptyStateLabelText text) {
  return localizedString(text, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip) {
  return localizedString(toolTip, plexa_qt_shared::mainStringTable());
}
std::string localizedString(const plexa_core::PaletteEditorTypesBarLabelValue& value) {
  return localizedString(value, plexa_qt_shared::mainStringTable());
}

}  // namespace plexa_app
