#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "plexa_app/strings/CommandTitleStrings.h"
#include "plexa_app/strings/LocalizedStringEntry.h"
#include "plexa_app/strings/PaletteStrings.h"
#include "plexa_qt_shared/resources/StringTable.h"

namespace plexa_app_test {

// One row of a title's table: the key and English default a value must be looked up with.
struct ExpectedStringEntry {
  std::string key;
  std::string englishDefault;
};

// A table translating exactly `key`, as "«key»".
inline plexa_qt_shared::StringTable tableTranslating(std::string_view key) {
  return plexa_qt_shared::StringTable::parse("\"" + std::string(key) + "\" = \"\u00ab" + std::string(key) + "\u00bb\";");
}

// The value's entry is the row's, its text without a translation is the English default, and a
// table translating the row's key gives that translation.
template <class Value>
void expectLooksUp(const Value& value, const ExpectedStringEntry& expected, const std::string& name) {
  const plexa_app::LocalizedStringEntry entry = plexa_app::stringEntry(value);
  EXPECT_EQ(entry.key, expected.key) << name;
  EXPECT_EQ(entry.englishDefault, expected.englishDefault) << name;
  EXPECT_EQ(plexa_app::localizedString(value, plexa_qt_shared::StringTable()), expected.englishDefault) << name;
  EXPECT_EQ(plexa_app::localizedString(value, tableTranslating(expected.key)), "\u00ab" + expected.key + "\u00bb")
      << name;
}

}  // namespace plexa_app_test
