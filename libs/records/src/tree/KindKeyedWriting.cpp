#include <algorithm>

#include "propertylist/BinaryPropertyListWriter.h"
#include "tree/KindKeyedForm.h"

namespace records::kindkeyed {

bool isValidText(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  std::size_t i = 0;
  while (i < size) {
    unsigned char lead = bytes[i];
    if (lead == 0) return false;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t codePoint;
    if ((lead & 0xE0) == 0xC0) length = 2, codePoint = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0) length = 3, codePoint = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0) length = 4, codePoint = lead & 0x07;
    else return false;
    if (size - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      if ((bytes[i + k] & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
    }
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

namespace {

using propertylist::BinaryPropertyListWriter;
using Index = BinaryPropertyListWriter::Index;

// Records in a tree, for sizing the writer's tables.
std::size_t recordCount(const Record& record, std::size_t depth) {
  std::size_t count = 1;
  if (depth > recordMaximumDepth) return count;  // refused when written
  if (record.type() == RecordType::array)
    for (const Record& element : record.arrayValue()) count += recordCount(element, depth + 1);
  else if (record.type() == RecordType::dictionary)
    for (const auto& entry : record.dictionaryValue()) count += recordCount(entry.second, depth + 1);
  return count;
}

class TreeWriter {
 public:
  explicit TreeWriter(const Record& root) {
    // Every record is a kind dictionary and a value or container; a dictionary entry adds a key.
    std::size_t records = recordCount(root, 1);
    writer_.reserve(2 * records + 16, 3 * records + 16);
  }

  // The kind-keyed form of a record.
  Index kindKeyed(const Record& record, std::size_t depth) {
    if (depth > recordMaximumDepth) throw CodingFailure{"Records are nested too deeply"};
    switch (record.type()) {
      case RecordType::null:
        return writer_.addDictionary({}, {});
      case RecordType::bool_:
        return entry("bool", writer_.addBool(record.boolValue()));
      case RecordType::int_:
        return entry("int", writer_.addInteger(record.intValue()));
      case RecordType::double_:
        return entry("double", writer_.addReal(record.doubleValue()));
      case RecordType::string:
        return entry("string", text(record.stringValue()));
      case RecordType::array: {
        std::size_t mark = scratch_.size();
        for (const Record& element : record.arrayValue()) {
          Index index = kindKeyed(element, depth + 1);
          scratch_.push_back(index);
        }
        return entry("array", takeArray(mark));
      }
      case RecordType::dictionary: {
        // Sorted by key text: the same record always gives the same bytes.
        const Record::Dictionary& entries = record.dictionaryValue();
        std::vector<const Record::Dictionary::value_type*> sorted;
        sorted.reserve(entries.size());
        for (const auto& e : entries) sorted.push_back(&e);
        std::sort(sorted.begin(), sorted.end(), [](const auto* lhs, const auto* rhs) { return lhs->first < rhs->first; });
        std::size_t mark = scratch_.size();
        for (const auto* e : sorted) {
          scratch_.push_back(text(e->first.string()));
          Index value = kindKeyed(e->second, depth + 1);
          scratch_.push_back(value);
        }
        return entry("dictionary", takeArray(mark));
      }
    }
    return writer_.addDictionary({}, {});
  }

  // A dictionary of fixed keys.
  Index entry(std::string_view key, Index value) {
    Index keyIndex = writer_.addString(key);
    return writer_.addDictionary({&keyIndex, 1}, {&value, 1});
  }

  Index integer(std::int64_t value) { return writer_.addInteger(value); }

  std::vector<std::uint8_t> finish() { return writer_.finish(); }

  Index pair(std::string_view key1, Index value1, std::string_view key2, Index value2) {
    Index keys[] = {writer_.addString(key1), writer_.addString(key2)};
    Index values[] = {value1, value2};
    return writer_.addDictionary(keys, values);
  }

 private:
  Index text(const std::string& value) {
    if (!isValidText(value)) throw CodingFailure{"Text is not UTF-8 without NUL characters"};
    return writer_.addString(value);
  }

  Index takeArray(std::size_t mark) {
    Index index = writer_.addArray(std::span<const Index>(scratch_).subspan(mark));
    scratch_.resize(mark);
    return index;
  }

  BinaryPropertyListWriter writer_;
  // Indexes of the children of the containers being written, innermost last.
  std::vector<Index> scratch_;
};

}  // namespace

std::vector<std::uint8_t> writeRecordTree(const RecordTree& tree) {
  TreeWriter writer(tree.rootRecord);
  Index rootRecord = writer.kindKeyed(tree.rootRecord, 1);
  Index header = writer.entry("schemaVersion", writer.entry("number", writer.integer(tree.header.schemaVersion.number)));
  writer.pair("header", header, "rootRecord", rootRecord);
  return writer.finish();
}

std::vector<std::uint8_t> writeRecord(const Record& record) {
  TreeWriter writer(record);
  writer.kindKeyed(record, 1);
  return writer.finish();
}

}  // namespace records::kindkeyed
