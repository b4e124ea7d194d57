#include "plexa_qt_shared/resources/StringTable.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "plexa_qt_shared/resources/ResourceFolder.h"

namespace plexa_qt_shared {

namespace {

std::atomic<int> stringTableLoads{0};

struct StringsFileReader {
  std::string_view text;
  std::size_t position = 0;

  bool atEnd() const { return position >= text.size(); }

  // Skips white space and comments.
  void skipTrivia() {
    while (!atEnd()) {
      char c = text[position];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        ++position;
      } else if (text.substr(position, 2) == "//") {
        std::size_t end = text.find('\n', position);
        position = end == std::string_view::npos ? text.size() : end + 1;
      } else if (text.substr(position, 2) == "/*") {
        std::size_t end = text.find("*/", position + 2);
        position = end == std::string_view::npos ? text.size() : end + 2;
      } else {
        return;
      }
    }
  }

  std::optional<std::string> quoted() {
    skipTrivia();
    if (atEnd() || text[position] != '"') return std::nullopt;
    ++position;
    std::string result;
    while (!atEnd()) {
      char c = text[position++];
      if (c == '"') return result;
      if (c == '\n') return std::nullopt;
      if (c == '\\' && !atEnd()) {
        char escaped = text[position++];
        switch (escaped) {
          case 'n': result += '\n'; break;
          case 't': result += '\t'; break;
          default: result += escaped; break;
        }
      } else {
        result += c;
      }
    }
    return std::nullopt;
  }

  bool symbol(char expected) {
    skipTrivia();
    if (atEnd() || text[position] != expected) return false;
    ++position;
    return true;
  }

  // Moves past the rest of a line that did not parse.
  void skipLine() {
    std::size_t end = text.find('\n', position);
    position = end == std::string_view::npos ? text.size() : end + 1;
  }
};

}  // namespace

StringTable StringTable::parse(std::string_view contents) {
  StringTable table;
  StringsFileReader reader{contents};
  reader.skipTrivia();
  while (!reader.atEnd()) {
    std::size_t start = reader.position;
    auto key = reader.quoted();
    bool parsed = false;
    if (key && reader.symbol('=')) {
      if (auto value = reader.quoted(); value && reader.symbol(';')) {
        table.entries_.insert_or_assign(std::move(*key), std::move(*value));
        parsed = true;
      }
    }
    if (!parsed) {
      reader.position = start;
      reader.skipLine();
    }
    reader.skipTrivia();
  }
  return table;
}

std::optional<StringTable> StringTable::load(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) return std::nullopt;
  std::stringstream contents;
  contents << stream.rdbuf();
  return parse(contents.str());
}

std::optional<std::string> StringTable::lookup(std::string_view key) const {
  auto found = entries_.find(std::string(key));
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

const StringTable& mainStringTable() {
  static const StringTable table = [] {
    ++stringTableLoads;
    auto folder = resourceFolder();
    if (!folder) return StringTable();
    return StringTable::load(*folder / "Strings" / "Localizable.strings").value_or(StringTable());
  }();
  return table;
}

int mainStringTableLoadCount() { return stringTableLoads.load(); }

std::string localizedString(std::string_view key, std::string_view englishDefault) {
  if (auto value = mainStringTable().lookup(key)) return *value;
  return std::string(englishDefault);
}

}  // namespace plexa_qt_shared
