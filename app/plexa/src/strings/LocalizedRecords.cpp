#include "plexa_app/strings/LocalizedRecords.h"

#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"

namespace plexa_app {

using plexa_qt_shared::StringTable;

const std::array<LocalizedStringEntry, 2>& typeCellCardStringEntries() {
  // Keys and English texts are the core's; the notes for translators are ours.
  static const std::array<LocalizedStringEntry, 2> entries{{
      {std::string(plexa_core::TypeCellCardStrings::entries[0].key),
       plexa_core::TypeCellCardStrings::entries[0].englishDefault,
       "The preview text used in palette item cards for *regular* font, applied to both element captions and "
       "relationship labels."},
      {std::string(plexa_core::TypeCellCardStrings::entries[1].key),
       plexa_core::TypeCellCardStrings::entries[1].englishDefault,
       "The preview text used in palette item cards for *code* font, applied to both element captions and "
       "relationship labels."},
  }};
  return entries;
}

const std::array<LocalizedStringEntry, 1>& typeEditorPreviewLabelStringEntries() {
  static const std::array<LocalizedStringEntry, 1> entries{{
      {"paletteEditor.typeEditorPane.multipleSelection.previewText", "Multiple Types Selected", {}},
  }};
  return entries;
}

const std::array<LocalizedStringEntry, 9>& flowchartTypeTitleEntries() {
  static const std::array<LocalizedStringEntry, 9> entries{{
      {"palettePreset.flowchart.elementType.start", "Start", {}},
      {"palettePreset.flowchart.elementType.end", "End", {}},
      {"palettePreset.flowchart.elementType.process", "Process", {}},
      {"palettePreset.flowchart.elementType.decision", "Decision", {}},
      {"palettePreset.flowchart.elementType.subprocess", "Subprocess", {}},
      {"palettePreset.flowchart.elementType.inputOutput", "Input/Output", {}},
      {"palettePreset.flowchart.elementType.note", "Note", {}},
      {"palettePreset.flowchart.relationshipType.flow", "Flow", {}},
      {"palettePreset.flowchart.relationshipType.noteLink", "Note Link", {}},
  }};
  return entries;
}

plexa_core::TypeCellCardStrings localizedTypeCellCardStrings(const StringTable& table) {
  const auto& entries = typeCellCardStringEntries();
  return {lookUp(entries[0], table), lookUp(entries[1], table)};
}

plexa_core::TypeEditorPreviewLabelStrings localizedTypeEditorPreviewLabelStrings(const StringTable& table) {
  return {lookUp(typeEditorPreviewLabelStringEntries()[0], table)};
}

plexa_core::DocumentStrings localizedDocumentStrings(const StringTable& table) {
  return {plexa_qt_shared::localizedObjectStrings(table), localizedTypeCellCardStrings(table),
          localizedTypeEditorPreviewLabelStrings(table)};
}

plexa_model::FlowchartTypeTitles localizedFlowchartTypeTitles(const StringTable& table) {
  const auto& entries = flowchartTypeTitleEntries();
  plexa_model::FlowchartTypeTitles titles;
  titles.elementTypeTitles.start = lookUp(entries[0], table);
  titles.elementTypeTitles.end = lookUp(entries[1], table);
  titles.elementTypeTitles.process = lookUp(entries[2], table);
  titles.elementTypeTitles.decision = lookUp(entries[3], table);
  titles.elementTypeTitles.subprocess = lookUp(entries[4], table);
  titles.elementTypeTitles.inputOutput = lookUp(entries[5], table);
  titles.elementTypeTitles.note = lookUp(entries[6], table);
  titles.relationshipTypeTitles.flow = lookUp(entries[7], table);
  titles.relationshipTypeTitles.noteLink = lookUp(entries[8], table);
  return titles;
}

plexa_model::PalettePresetTypeTitles localizedPalettePresetTypeTitles(const StringTable& table) {
  return {localizedFlowchartTypeTitles(table)};
}

const plexa_core::TypeCellCardStrings& localizedTypeCellCardStrings() {
  static const plexa_core::TypeCellCardStrings strings = localizedTypeCellCardStrings(plexa_qt_shared::mainStringTable());
  return strings;
}

const plexa_core::TypeEditorPreviewLabelStrings& localizedTypeEditorPreviewLabelStrings() {
  static const plexa_core::TypeEditorPreviewLabelStrings strings =
      localizedTypeEditorPreviewLabelStrings(plexa_qt_shared::mainStringTable());
  return strings;
}

const plexa_core::DocumentStrings& localizedDocumentStrings() {
  static const plexa_core::DocumentStrings strings{plexa_qt_shared::localizedObjectStrings(),
                                                   localizedTypeCellCardStrings(),
                                                   localizedTypeEditorPreviewLabelStrings()};
  return strings;
}

const plexa_model::FlowchartTypeTitles& localizedFlowchartTypeTitles() {
  static const plexa_model::FlowchartTypeTitles titles = localizedFlowchartTypeTitles(plexa_qt_shared::mainStringTable());
  return titles;
}

const plexa_model::PalettePresetTypeTitles& localizedPalettePresetTypeTitles() {
  static const plexa_model::PalettePresetTypeTitles titles{localizedFlowchartTypeTitles()};
  return titles;
}

}  // namespace plexa_app
