#pragma once

#include <string>

#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_core/presenters/palette/PaletteChooserItem.h"
#include "plexa_core/presenters/palette/PaletteEmptyStateLabelText.h"
#include "plexa_core/presenters/palette/PaletteHeaderTitle.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorConfirmButtonTitle.h"
#include "plexa_core/presenters/palette/PaletteTypeEditorHeaderTitle.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesBarLabelValue.h"
#include "plexa_core/presenters/palette_editor/PaletteEditorTypesDeleteButtonToolTip.h"

// The texts of the palette chooser, the palette popover and its type editor, and the palette
// editor's types bar: each value's string-table entry (a format where the value carries counts),
// and its localized text from a given table or from the process's.
namespace plexa_app {

LocalizedStringEntry stringEntry(const plexa_core::PaletteChooserItem& item);
LocalizedStringEntry stringEntry(plexa_core::PaletteChooserSection section);
LocalizedStringEntry stringEntry(plexa_core::PaletteHeaderTitle title);
LocalizedStringEntry stringEntry(plexa_core::PaletteTypeEditorHeaderTitle title);
LocalizedStringEntry stringEntry(plexa_core::PaletteTypeEditorConfirmButtonTitle title);
LocalizedStringEntry stringEntry(plexa_core::PaletteEmptyStateLabelText text);
LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip);
LocalizedStringEntry stringEntry(const plexa_core::PaletteEditorTypesBarLabelValue& value);

std::string localizedString(const plexa_core::PaletteChooserItem& item, const plexa_qt_shared::StringTable& table);
std::string localizedString(plexa_core::PaletteChooserSection section, const plexa_qt_shared::StringTable& table);
std::string localizedString(plexa_core::PaletteHeaderTitle title, const plexa_qt_shared::StringTable& table);
std::string localizedString(plexa_core::PaletteTypeEditorHeaderTitle title, const plexa_qt_shared::StringTable& table);
std::string localizedString(plexa_core::PaletteTypeEditorConfirmButtonTitle title,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(plexa_core::PaletteEmptyStateLabelText text, const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip,
                            const plexa_qt_shared::StringTable& table);
std::string localizedString(const plexa_core::PaletteEditorTypesBarLabelValue& value,
                            const plexa_qt_shared::StringTable& table);

std::string localizedString(const plexa_core::PaletteChooserItem& item);
std::string localizedString(plexa_core::PaletteChooserSection section);
std::string localizedString(plexa_core::PaletteHeaderTitle title);
std::string localizedString(plexa_core::PaletteTypeEditorHeaderTitle title);
std::string localizedString(plexa_core::PaletteTypeEditorConfirmButtonTitle title);
std::string localizedString(plexa_core::PaletteEmptyStateLabelText text);
std::string localizedString(const plexa_core::PaletteEditorTypesDeleteButtonToolTip& toolTip);
std::string localizedString(const plexa_core::PaletteEditorTypesBarLabelValue& value);

}  // namespace plexa_app
