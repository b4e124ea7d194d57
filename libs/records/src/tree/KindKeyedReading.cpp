#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "basewerk/Runs.h"
#include "propertylist/BinaryPropertyList.h"
#include "propertylist/PropertyListInput.h"
#include "tree/KindKeyedForm.h"

namespace records::kindkeyed {

namespace {

using Kind = propertylist::BinaryPropertyList::Kind;

std::string validText(std::string_view text) {
  if (!isValidText(text)) throw CodingFailure{"Text is not valid UTF-8"};
  return std::string(text);
}

// ---- Property lists parsed by libplist (XML) ----------------------------------------------------

class ParsedNodes {
 public:
  using Node = plist_t;
  // libplist walks arrays through iterators of its own: one thread reads.
  static constexpr bool readableOnThreads = false;

  Kind kind(Node node) const {
    switch (plist_get_node_type(node)) {
      case PLIST_BOOLEAN: return Kind::boolean;
      case PLIST_UINT: return Kind::integer;
      case PLIST_REAL: return Kind::real;
      case PLIST_STRING: return Kind::string;
      case PLIST_ARRAY: return Kind::array;
      case PLIST_DICT: return Kind::dictionary;
      default: return Kind::other;
    }
  }
  bool boolValue(Node node) const {
    std::uint8_t flag = 0;
    plist_get_bool_val(node, &flag);
    return flag != 0;
  }
  // The input check made sure that every integer fits 64 signed bits.
  std::int64_t integerValue(Node node) const {
    std::uint64_t value = 0;
    plist_get_uint_val(node, &value);
    return static_cast<std::int64_t>(value);
  }
  double realValue(Node node) const {
    double value = 0;
    plist_get_real_val(node, &value);
    return value;
  }
  std::string text(Node node) const {
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    return validText(text ? std::string_view(text, length) : std::string_view());
  }
  std::optional<Node> entry(Node dictionary, std::string_view key) const {
    plist_t value = plist_dict_get_item(dictionary, std::string(key).c_str());
    return value ? std::optional<Node>(value) : std::nullopt;
  }
  // The first kind key present in the fixed order, and its value.
  std::optional<std::pair<KindKey, Node>> kindEntry(Node dictionary) const {
    for (std::size_t k = 0; k < std::size(kindKeyTexts); ++k)
      if (std::optional<Node> value = entry(dictionary, kindKeyTexts[k]))
        return std::pair<KindKey, Node>(static_cast<KindKey>(k), *value);
    return std::nullopt;
  }
  std::uint64_t count(Node array) const { return plist_array_get_size(array); }
  // Iterates, since indexed access into a libplist array walks the list each time.
  template <class Visit>
  void forEachElement(Node array, Visit&& visit) const {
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
};

// ---- Binary property lists, read in place ---------------------------------------------------------

class BinaryNodes {
 public:
  using Node = propertylist::BinaryPropertyList::Object;
  // Reading changes nothing: any number of threads may read at once.
  static constexpr bool readableOnThreads = true;

  explicit BinaryNodes(const propertylist::BinaryPropertyList& list) : list_(list) {}

  Kind kind(Node node) const { return list_.kind(node); }
  bool boolValue(Node node) const { return list_.boolValue(node); }
  std::int64_t integerValue(Node node) const { return list_.integerValue(node); }
  double realValue(Node node) const { return list_.realValue(node); }
  std::string text(Node node) const {
    if (list_.isAsciiText(node)) return validText(list_.asciiText(node));
    return validText(utf8(list_.utf16Text(node)));
  }
  std::optional<Node> entry(Node dictionary, std::string_view key) const {
    const auto entries = list_.references(dictionary);
    for (std::uint64_t i = 0; i < entries.count; ++i)
      if (keyEquals(list_.key(entries, i), key)) return list_.value(entries, i);
    return std::nullopt;
  }
  // The first kind key present in the fixed order, and its value: one pass over the entries (a
  // record's dictionary holds its one kind key), each key's text read once.
  std::optional<std::pair<KindKey, Node>> kindEntry(Node dictionary) const {
    std::optional<std::pair<KindKey, Node>> found;
    const auto entries = list_.references(dictionary);
    for (std::uint64_t i = 0; i < entries.count; ++i) {
      const std::optional<KindKey> kind = kindKeyOf(list_.key(entries, i));
      if (kind && (!found || *kind < found->first)) found.emplace(*kind, list_.value(entries, i));
    }
    return found;
  }
  std::uint64_t count(Node array) const { return list_.count(array); }
  template <class Visit>
  void forEachElement(Node array, Visit&& visit) const {
    const auto elements = list_.references(array);
    for (std::uint64_t i = 0; i < elements.count; ++i) visit(list_.element(elements, i));
  }

 private:
  std::optional<KindKey> kindKeyOf(Node key) const {
    if (list_.isAsciiText(key)) return kindKeyNamed(list_.asciiText(key));
    return kindKeyNamed(utf8(list_.utf16Text(key)));
  }

  static std::optional<KindKey> kindKeyNamed(std::string_view text) {
    for (std::size_t k = 0; k < std::size(kindKeyTexts); ++k)
      if (kindKeyTexts[k] == text) return static_cast<KindKey>(k);
    return std::nullopt;
  }

  bool keyEquals(Node key, std::string_view text) const {
    if (list_.isAsciiText(key)) return list_.asciiText(key) == text;
    return utf8(list_.utf16Text(key)) == text;
  }

  static std::string utf8(std::span<const std::uint8_t> units) {
    std::optional<std::string> text = propertylist::BinaryPropertyList::utf8FromUtf16(units);
    if (!text) throw CodingFailure{"Text is not valid UTF-16"};
    return std::move(*text);
  }

  const propertylist::BinaryPropertyList& list_;
};

// ---- The kind-keyed form, over either -----------------------------------------------------------

// A long array's elements are read in runs on several threads: a document's lists of elements,
// relationships, labels and attachments, the bulk of its records. Starting a thread and faulting
// in its heap cost about what reading a hundred of them does: a document of a thousand elements
// is read on seven threads (with its checking and the decoding of its objects shared out too,
// reading it for an export went from 80 to 36 ms).
constexpr std::uint64_t elementsPerThread = 128;

template <class Nodes>
class KindKeyedReader {
 public:
  using Node = typename Nodes::Node;

  // `sharesLongArrays`: whether long arrays are read on several threads (never below one that is).
  explicit KindKeyedReader(const Nodes& nodes, bool sharesLongArrays = Nodes::readableOnThreads)
      : nodes_(nodes), sharesLongArrays_(sharesLongArrays) {}

  Record record(Node node, std::size_t depth) const {
    if (depth > recordMaximumDepth) throw CodingFailure{"Records are nested too deeply"};
    if (nodes_.kind(node) != Kind::dictionary) throw CodingFailure{"A record is not a dictionary"};
    // The first kind key present, in the fixed order, decides; further entries are ignored.
    if (std::optional<std::pair<KindKey, Node>> kind = nodes_.kindEntry(node))
      return recordOfKind(kind->first, kind->second, depth);
    return Record::null();
  }

  RecordTree tree(Node top) const {
    RecordTreeHeader treeHeader = header(top);
    return RecordTree{std::move(treeHeader), record(required(top, "rootRecord", Kind::dictionary), 1)};
  }

  // The header of a tree whose root record is there but not read.
  RecordTreeHeader header(Node top) const {
    Node headerNode = required(top, "header", Kind::dictionary);
    Node schemaVersion = required(headerNode, "schemaVersion", Kind::dictionary);
    Node number = required(schemaVersion, "number", Kind::integer);
    required(top, "rootRecord", Kind::dictionary);
    return RecordTreeHeader{RecordTreeSchemaVersion(nodes_.integerValue(number))};
  }

 private:
  Node expect(Node node, Kind kind, std::string_view kindKey) const {
    if (nodes_.kind(node) != kind) throw CodingFailure{"\"" + std::string(kindKey) + "\" holds a value of another type"};
    return node;
  }

  Record recordOfKind(KindKey kindKey, Node value, std::size_t depth) const {
    std::string_view name = kindKeyTexts[static_cast<std::size_t>(kindKey)];
    switch (kindKey) {
      case KindKey::bool_:
        return Record::bool_(nodes_.boolValue(expect(value, Kind::boolean, name)));
      case KindKey::int_:
        return Record::int_(nodes_.integerValue(expect(value, Kind::integer, name)));
      case KindKey::double_:
        // An integer is accepted where a real is asked for.
        if (nodes_.kind(value) == Kind::integer) return Record::double_(static_cast<double>(nodes_.integerValue(value)));
        return Record::double_(nodes_.realValue(expect(value, Kind::real, name)));
      case KindKey::string:
        return Record::string(nodes_.text(expect(value, Kind::string, name)));
      case KindKey::array: {
        expect(value, Kind::array, name);
        const std::uint64_t count = nodes_.count(value);
        if (sharesLongArrays_ && count >= 2 * elementsPerThread) return Record::array(elementsOnThreads(value, count, depth));
        Record::Array elements;
        elements.reserve(static_cast<std::size_t>(count));
        nodes_.forEachElement(value, [&](Node element) { elements.push_back(record(element, depth + 1)); });
        return Record::array(std::move(elements));
      }
      case KindKey::dictionary: {
        expect(value, Kind::array, name);
        std::uint64_t count = nodes_.count(value);
        if (count % 2 != 0) throw CodingFailure{"\"dictionary\" holds an odd number of elements"};
        Record::Dictionary entries;
        entries.reserve(static_cast<std::size_t>(count / 2));
        std::optional<RecordKey> key;
        nodes_.forEachElement(value, [&](Node element) {
          if (!key) {
            if (nodes_.kind(element) != Kind::string) throw CodingFailure{"A dictionary key is not a string"};
            key.emplace(nodes_.text(element));
            return;
          }
          // A repeated key: the later pair wins.
          entries.insert_or_assign(std::move(*key), record(element, depth + 1));
          key.reset();
        });
        return Record::dictionary(std::move(entries));
      }
    }
    return Record::null();
  }

  // The elements in runs, each read by a thread of its own (this one reads the first) into a list
  // of its own, then joined in order: the same records as one thread reads. The first failure in
  // the array's order is the one thrown.
  Record::Array elementsOnThreads(Node array, std::uint64_t count, std::size_t depth) const {
    std::vector<Node> elements;
    elements.reserve(static_cast<std::size_t>(count));
    nodes_.forEachElement(array, [&](Node element) { elements.push_back(element); });
    const KindKeyedReader inner(nodes_, false);
    // The records stay with the document: in huge pages where the process's heap is.
    std::vector<Record::Array> parts = basewerk::makeInRuns(
        elements.size(), elementsPerThread, [&](std::size_t index) { return inner.record(elements[index], depth + 1); });
    Record::Array joined = std::move(parts[0]);
    joined.reserve(static_cast<std::size_t>(count));
    for (std::size_t run = 1; run < parts.size(); ++run)
      std::move(parts[run].begin(), parts[run].end(), std::back_inserter(joined));
    return joined;
  }

  Node required(Node dictionary, std::string_view key, Kind kind) const {
    std::optional<Node> value =
        nodes_.kind(dictionary) == Kind::dictionary ? nodes_.entry(dictionary, key) : std::nullopt;
    if (!value || nodes_.kind(*value) != kind) throw CodingFailure{"Missing or mistyped \"" + std::string(key) + "\""};
    return *value;
  }

  const Nodes& nodes_;
  bool sharesLongArrays_;
};

// Binary data is read in place; anything else goes to libplist as XML.
template <class Read>
auto withTopNode(std::span<const std::uint8_t> bytes, Read&& read) {
  if (propertylist::BinaryPropertyList::hasBinaryMagic(bytes)) {
    auto list = propertylist::BinaryPropertyList::open(bytes, propertyListMaximumDepth);
    if (!list) throw CodingFailure{list.error()};
    BinaryNodes nodes(*list);
    return read(KindKeyedReader<BinaryNodes>(nodes), list->top());
  }
  auto parsed = propertylist::parseXmlPropertyList(bytes, propertyListMaximumDepth);
  if (!parsed) throw CodingFailure{parsed.error()};
  ParsedNodes nodes;
  return read(KindKeyedReader<ParsedNodes>(nodes), parsed->get());
}

}  // namespace

RecordTree readRecordTree(std::span<const std::uint8_t> bytes) {
  return withTopNode(bytes, [](const auto& reader, auto top) { return reader.tree(top); });
}

RecordTreeHeader readRecordTreeHeader(std::span<const std::uint8_t> bytes) {
  return withTopNode(bytes, [](const auto& reader, auto top) { return reader.header(top); });
}

Record readRecord(std::span<const std::uint8_t> bytes) {
  return withTopNode(bytes, [](const auto& reader, auto top) { return reader.record(top, 1); });
}

}  // namespace records::kindkeyed
