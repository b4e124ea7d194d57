#include "records/tree/RecordTree.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>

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

// Text must be UTF-8 without NUL characters: the property-list library takes C strings and
// re-encodes non-ASCII text, so anything else would not come back as it was.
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

const char* writableText(const std::string& text) {
  if (!isWritableText(text)) throw CodingFailure{"Text is not UTF-8 without NUL characters"};
  return text.c_str();
}

// ---- Writing ----------------------------------------------------------------------------------

plist_t kindKeyedNode(const Record& record, std::size_t depth) {
  if (depth > recordMaximumDepth) throw CodingFailure{"Records are nested too deeply"};
  Node node(plist_new_dict());
  plist_t dict = node.get();
  switch (record.type()) {
    case RecordType::null:
      break;
    case RecordType::bool_:
      plist_dict_set_item(dict, "bool", plist_new_bool(record.boolValue() ? 1 : 0));
      break;
    case RecordType::int_:
      // Two's complement: a negative number is written as the 8-byte integer readers take as negative.
      plist_dict_set_item(dict, "int", plist_new_uint(static_cast<std::uint64_t>(record.intValue())));
      break;
    case RecordType::double_:
      plist_dict_set_item(dict, "double", plist_new_real(record.doubleValue()));
      break;
    case RecordType::string:
      plist_dict_set_item(dict, "string", plist_new_string(writableText(record.stringValue())));
      break;
    case RecordType::array: {
      plist_t elements = plist_new_array();
      plist_dict_set_item(dict, "array", elements);
      for (const Record& element : record.arrayValue()) plist_array_append_item(elements, kindKeyedNode(element, depth + 1));
      break;
    }
    case RecordType::dictionary: {
      plist_t pairs = plist_new_array();
      plist_dict_set_item(dict, "dictionary", pairs);
      // Sorted by key text: the same record always gives the same bytes.
      const Record::Dictionary& entries = record.dictionaryValue();
      std::vector<const Record::Dictionary::value_type*> sorted;
      sorted.reserve(entries.size());
      for (const auto& entry : entries) sorted.push_back(&entry);
      std::sort(sorted.begin(), sorted.end(), [](const auto* lhs, const auto* rhs) { return lhs->first < rhs->first; });
      for (const auto* entry : sorted) {
        plist_array_append_item(pairs, plist_new_string(writableText(entry->first.string())));
        plist_array_append_item(pairs, kindKeyedNode(entry->second, depth + 1));
      }
      break;
    }
  }
  return node.release();
}

std::vector<std::uint8_t> binaryBytes(plist_t root) {
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  if (!bytes) throw CodingFailure{"The property list could not be written"};
  std::vector<std::uint8_t> result(bytes, bytes + length);
  plist_to_bin_free(bytes);
  return result;
}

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
    Node root(plist_new_dict());
    plist_t number = plist_new_dict();
    plist_dict_set_item(number, "number", plist_new_uint(static_cast<std::uint64_t>(tree.header.schemaVersion.number)));
    plist_t header = plist_new_dict();
    plist_dict_set_item(header, "schemaVersion", number);
    plist_dict_set_item(root.get(), "header", header);
    plist_dict_set_item(root.get(), "rootRecord", kindKeyedNode(tree.rootRecord, 1));
    return binaryBytes(root.get());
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
    Node root(kindKeyedNode(record, 1));
    return binaryBytes(root.get());
  });
}

std::expected<Record, PropertyListError> decodeRecord(std::span<const std::uint8_t> bytes) {
  return coding([&] {
    Node root = parsed(bytes);
    return recordFromNode(root.get(), 1);
  });
}

}  // namespace records
