#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace plexa_qt_shared {

// Translated texts by dotted key, read from a strings file: lines of "key" = "value"; with the
// escapes \" \\ \n \t inside the quotes, // and /* */ comments and blank lines between
// entries. A line that does not parse is skipped.
class StringTable {
 public:
  StringTable() = default;

  static StringTable parse(std::string_view contents);
  // Absent when the file cannot be read.
  static std::optional<StringTable> load(const std::filesystem::path& file);

  std::optional<std::string> lookup(std::string_view key) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::unordered_map<std::string, std::string> entries_;
};

// The process's table, Strings/Localizable.strings of the resource folder, read once on first
// use; empty when there is none.
const StringTable& mainStringTable();
// How many times the process's table has been read (at most once).
int mainStringTableLoadCount();

// The text for a key from the process's table, else the English default.
std::string localizedString(std::string_view key, std::string_view englishDefault);

}  // namespace plexa_qt_shared
