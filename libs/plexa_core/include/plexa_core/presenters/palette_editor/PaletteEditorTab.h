#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "plexa_model/types/ObjectTypeKind.h"

namespace plexa_core {

// Which list the palette editor shows. `index` is the tab's position in the editor's tab
// control and the value its preference stores.
enum class PaletteEditorTab : std::uint8_t { elementTypes, relationshipTypes };

constexpr std::int64_t index(PaletteEditorTab tab) { return tab == PaletteEditorTab::elementTypes ? 0 : 1; }

// Exactly 0 and 1 name a tab; any other integer (a damaged preference) names none.
constexpr std::optional<PaletteEditorTab> paletteEditorTab(std::int64_t index) {
  if (index == 0) return PaletteEditorTab::elementTypes;
  if (index == 1) return PaletteEditorTab::relationshipTypes;
  return std::nullopt;
}

constexpr plexa_model::ObjectTypeKind typeKind(PaletteEditorTab tab) {
  return tab == PaletteEditorTab::elementTypes ? plexa_model::ObjectTypeKind::elementType
                                               : plexa_model::ObjectTypeKind::relationshipType;
}

// The tab that lists the types of the kind.
constexpr PaletteEditorTab paletteEditorTab(plexa_model::ObjectTypeKind typeKind) {
  return typeKind == plexa_model::ObjectTypeKind::elementType ? PaletteEditorTab::elementTypes
                                                              : PaletteEditorTab::relationshipTypes;
}

constexpr std::string_view toString(PaletteEditorTab tab) {
  return tab == PaletteEditorTab::elementTypes ? "elementTypes" : "relationshipTypes";
}

}  // namespace plexa_core
