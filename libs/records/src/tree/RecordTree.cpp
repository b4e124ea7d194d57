#include "records/tree/RecordTree.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>

#include "propertylist/BinaryPropertyListWriter.h"
#include "propertylist/PropertyListInput.h"
#include "propertylist/PropertyListNode.h"
#include "toolwerk/DebugDescription.h"

namespace records {

std::string PropertyListError::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent("message", message).build();
}

namespace {

using propertylist::Node;

// Thrown inside this file only; the public functions turn it into their result.
struct CodingFailure {
  std::string message;
};

// Text must be UTF-8 without NUL characters: the property-list library reads strings as C
// strings and re-encodes non-ASCII text, so anything else would not come back as it was.
bool isWritableText(std::string_view text) {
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

// ---- Writing ----------------------------------------------------------------------------------

using propertylist::BinaryPropertyListWriter;
using Index = BinaryPropertyListWriter::Index;

class TreeWriter {
 public:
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
    if (!isWritableText(value)) throw CodingFailure{"Text is not UTF-8 without NUL characters"};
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

// ---- Reading ----------------------------------------------------------------------------------

bool hasType(plist_t node, plist_type type) { return node && plist_get_node_type(node) == type; }

std::int64_t integerValue(plist_t node) {
  std::uint64_t value = 0;
  plist_get_uint_val(node, &value);
  return static_cast<std::int64_t>(value);
}

std::string textValue(plist_t node) {
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  std::string_view view(text ? text : "", text ? length : 0);
  if (!isWritableText(view)) throw CodingFailure{"Text is not valid UTF-8"};
  return std::string(view);
}

// Calls `visit` for each element of an array node, in order.
template <class Visit>
void forEachElement(plist_t array, Visit&& visit) {
  plist_array_iter iterator = nullptr;
  plist_array_new_iter(array, &iterator);
  std::unique_ptr<void, decltype(&std::free)> owner(iterator, &std::free);
  for (;;) {
    plist_t item = nullptr;
    plist_array_next_item(array, iterator, &item);
    if (!item) break;
    visit(item);
  }
}

Record recordFromNode(plist_t node, std::size_t depth) {
  if (depth > recordMaximumDepth) throw CodingFailure{"Records are nested too deeply"};
  if (!hasType(node, PLIST_DICT)) throw CodingFailure{"A record is not a dictionary"};
  // The first kind key present decides; further entries are ignored.
  if (plist_t value = plist_dict_get_item(node, "bool")) {
    if (!hasType(value, PLIST_BOOLEAN)) throw CodingFailure{"\"bool\" does not hold a Boolean"};
    std::uint8_t flag = 0;
    plist_get_bool_val(value, &flag);
    return Record::bool_(flag != 0);
  }
  if (plist_t value = plist_dict_get_item(node, "int")) {
    if (!hasType(value, PLIST_UINT)) throw CodingFailure{"\"int\" does not hold an integer"};
    return Record::int_(integerValue(value));
  }
  if (plist_t value = plist_dict_get_item(node, "double")) {
    if (hasType(value, PLIST_UINT)) return Record::double_(static_cast<double>(integerValue(value)));
    if (!hasType(value, PLIST_REAL)) throw CodingFailure{"\"double\" does not hold a number"};
    double number = 0;
    plist_get_real_val(value, &number);
    return Record::double_(number);
  }
  if (plist_t value = plist_dict_get_item(node, "string")) {
    if (!hasType(value, PLIST_STRING)) throw CodingFailure{"\"string\" does not hold a string"};
    return Record::string(textValue(value));
  }
  if (plist_t value = plist_dict_get_item(node, "array")) {
    if (!hasType(value, PLIST_ARRAY)) throw CodingFailure{"\"array\" does not hold an array"};
    Record::Array elements;
    elements.reserve(plist_array_get_size(value));
    forEachElement(value, [&](plist_t item) { elements.push_back(recordFromNode(item, depth + 1)); });
    return Record::array(std::move(elements));
  }
  if (plist_t value = plist_dict_get_item(node, "dictionary")) {
    if (!hasType(value, PLIST_ARRAY)) throw CodingFailure{"\"dictionary\" does not hold an array"};
    std::uint32_t size = plist_array_get_size(value);
    if (size % 2 != 0) throw CodingFailure{"\"dictionary\" holds an odd number of elements"};
    Record::Dictionary entries;
    entries.reserve(size / 2);
    std::optional<RecordKey> key;
    forEachElement(value, [&](plist_t item) {
      if (!key) {
        if (!hasType(item, PLIST_STRING)) throw CodingFailure{"A dictionary key is not a string"};
        key.emplace(textValue(item));
        return;
      }
      // A repeated key: the later pair wins.
      entries.insert_or_assign(std::move(*key), recordFromNode(item, depth + 1));
      key.reset();
    });
    return Record::dictionary(std::move(entries));
  }
  return Record::null();
}

plist_t requiredEntry(plist_t dict, const char* key, plist_type type) {
  plist_t value = hasType(dict, PLIST_DICT) ? plist_dict_get_item(dict, key) : nullptr;
  if (!hasType(value, type)) throw CodingFailure{std::string("Missing or mistyped \"") + key + "\""};
  return value;
}

// Nesting bound handed to the input check: two containers per record level, plus the top.
constexpr std::size_t propertyListMaximumDepth = 2 * recordMaximumDepth + 2;

template <class F>
auto coding(F&& f) -> std::expected<decltype(f()), PropertyListError> {
  try {
    return f();
  } catch (const CodingFailure& failure) {
    return std::unexpected(PropertyListError{failure.message});
  } catch (const std::bad_alloc&) {
    return std::unexpected(PropertyListError{"Out of memory"});
  } catch (const std::length_error& error) {
    return std::unexpected(PropertyListError{error.what()});
  }
}

Node parsed(std::span<const std::uint8_t> bytes) {
  auto node = propertylist::parsePropertyList(bytes, propertyListMaximumDepth);
  if (!node) throw CodingFailure{node.error()};
  return std::move(*node);
}

}  // namespace

std::expected<std::vector<std::uint8_t>, PropertyListError> encodeRecordTree(const RecordTree& tree) {
  return coding([&] {
    TreeWriter writer;
    Index rootRecord = writer.kindKeyed(tree.rootRecord, 1);
    Index header = writer.entry("schemaVersion", writer.entry("number", writer.integer(tree.header.schemaVersion.number)));
    writer.pair("header", header, "rootRecord", rootRecord);
    return writer.finish();
  });
}

std::expected<RecordTree, PropertyListError> decodeRecordTree(std::span<const std::uint8_t> bytes) {
  return coding([&] {
    Node root = parsed(bytes);
    plist_t header = requiredEntry(root.get(), "header", PLIST_DICT);
    plist_t schemaVersion = requiredEntry(header, "schemaVersion", PLIST_DICT);
    plist_t number = requiredEntry(schemaVersion, "number", PLIST_UINT);
    plist_t rootRecord = requiredEntry(root.get(), "rootRecord", PLIST_DICT);
    return RecordTree{{RecordTreeSchemaVersion(integerValue(number))}, recordFromNode(rootRecord, 1)};
  });
}

std::expected<std::vector<std::uint8_t>, PropertyListError> encodeRecord(const Record& record) {
  return coding([&] {
    TreeWriter writer;
    writer.kindKeyed(record, 1);
    return writer.finish();
  });
}

std::expected<Record, PropertyListError> decodeRecord(std::span<const std::uint8_t> bytes) {
  return coding([&] {
    Node root = parsed(bytes);
    return recordFromNode(root.get(), 1);
  });
}

}  // namespace records
