#pragma once

#include <array>
#include <string>
#include <string_view>

#include "plexa_core/services/ObjectStrings.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_qt_shared {

// The texts the canvas draws for objects without a caption of their own, in the order of the
// core's object strings' fields: the untitled element's placeholder caption, an element type's
// sample caption, a relationship type's sample label.
struct ObjectStringEntry {
  std::string_view key;
  std::string_view englishDefault;
};

inline constexpr std::array<ObjectStringEntry, 3> objectStringEntries{{
    // The placeholder caption shown in untitled elements in the canvas.
    {"document.objects.element.captionPlaceholder", "Untitled Element"},
    // The caption shown in the type editor or in the canvas when editing an element type.
    {"document.objects.element.captionPreview", "Caption"},
    // The label shown in the type editor or in the canvas when editing a relationship type.
    {"document.objects.relationship.labelPreview", "Label"},
}};

// The object strings from a table, each falling back to its English default.
plexa_core::ObjectStrings localizedObjectStrings(const StringTable& table);
// The process's, from its string table, made once on first use (thread-safe).
const plexa_core::ObjectStrings& localizedObjectStrings();

}  // namespace plexa_qt_shared
