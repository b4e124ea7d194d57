#pragma once

#include <array>

#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_core/store/DocumentStrings.h"
#include "plexa_model/types/Palette.h"

// The string records the core and the model draw with, filled from a string table. The process's
// records are each built once, on first read, from the process's table; a language change shows
// at the next launch.
namespace plexa_app {

// The entries of each record, in field order.
const std::array<LocalizedStringEntry, 2>& typeCellCardStringEntries();
const std::array<LocalizedStringEntry, 1>& typeEditorPreviewLabelStringEntries();
const std::array<LocalizedStringEntry, 9>& flowchartTypeTitleEntries();

plexa_core::TypeCellCardStrings localizedTypeCellCardStrings(const plexa_qt_shared::StringTable& table);
plexa_core::TypeEditorPreviewLabelStrings localizedTypeEditorPreviewLabelStrings(
    const plexa_qt_shared::StringTable& table);
plexa_core::DocumentStrings localizedDocumentStrings(const plexa_qt_shared::StringTable& table);
plexa_model::FlowchartTypeTitles localizedFlowchartTypeTitles(const plexa_qt_shared::StringTable& table);
plexa_model::PalettePresetTypeTitles localizedPalettePresetTypeTitles(const plexa_qt_shared::StringTable& table);

const plexa_core::TypeCellCardStrings& localizedTypeCellCardStrings();
const plexa_core::TypeEditorPreviewLabelStrings& localizedTypeEditorPreviewLabelStrings();
const plexa_core::DocumentStrings& localizedDocumentStrings();
const plexa_model::FlowchartTypeTitles& localizedFlowchartTypeTitles();
const plexa_model::PalettePresetTypeTitles& localizedPalettePresetTypeTitles();

}  // namespace plexa_app
