#pragma once

#include <string>
#include <string_view>

#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app {

// One localizable text: its key in the string table, its English default and the note for
// translators (empty for none). A ".plural" key is an entry of its own with its own default, so
// a table lacking it falls back to the plural's English text, never to the singular translation.
struct LocalizedStringEntry {
  std::string key;
  std::string_view englishDefault;
  std::string_view comment;

  bool operator==(const LocalizedStringEntry&) const = default;
};

// The entry's text from `table`, else its English default.
std::string lookUp(const LocalizedStringEntry& entry, const plexa_qt_shared::StringTable& table);

}  // namespace plexa_app
