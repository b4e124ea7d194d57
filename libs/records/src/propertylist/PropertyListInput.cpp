#include "propertylist/PropertyListInput.h"

#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

namespace records::propertylist {

namespace {

// ---- XML -------------------------------------------------------------------------------------

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text of an integer element must be a 64-bit signed integer, decimal or hexadecimal.
bool isSignedInteger(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return false;
  std::uint64_t magnitude = 0;
  for (char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
    else return false;
    if (__builtin_mul_overflow(magnitude, base, &magnitude) || __builtin_add_overflow(magnitude, digit, &magnitude))
      return false;
  }
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  return magnitude <= limit;
}

// Every entry of every dictionary in the parsed tree.
std::uint64_t countDictionaryEntries(plist_t top) {
  std::uint64_t entries = 0;
  std::vector<plist_t> pending{top};
  while (!pending.empty()) {
    plist_t node = pending.back();
    pending.pop_back();
    plist_type type = plist_get_node_type(node);
    if (type != PLIST_DICT && type != PLIST_ARRAY) continue;
    void* iterator = nullptr;
    if (type == PLIST_DICT) {
      entries += plist_dict_get_size(node);
      plist_dict_new_iter(node, &iterator);
    } else {
      plist_array_new_iter(node, &iterator);
    }
    std::unique_ptr<void, decltype(&std::free)> owner(iterator, &std::free);
    for (;;) {
      plist_t item = nullptr;
      if (type == PLIST_DICT)
        plist_dict_next_item(node, iterator, nullptr, &item);
      else
        plist_array_next_item(node, iterator, &item);
      if (!item) break;
      pending.push_back(item);
    }
  }
  return entries;
}

}  // namespace

std::string checkXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth,
                                 std::uint64_t* dictionaryKeys) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t depth = 0;
  // Whether each open element is a dictionary, innermost last.
  std::vector<bool> openDictionaries;
  auto countKey = [&](std::string_view name) {
    if (dictionaryKeys && name == "key" && !openDictionaries.empty() && openDictionaries.back()) ++*dictionaryKeys;
  };
  std::size_t position = 0;
  auto skipPast = [&](std::string_view end) {
    std::size_t found = text.find(end, position);
    if (found == std::string_view::npos) return false;
    position = found + end.size();
    return true;
  };
  while ((position = text.find('<', position)) != std::string_view::npos) {
    std::string_view rest = text.substr(position);
    if (rest.starts_with("<!--")) {
      if (!skipPast("-->")) return "Unterminated comment";
    } else if (rest.starts_with("<![CDATA[")) {
      if (!skipPast("]]>")) return "Unterminated character data";
    } else if (rest.starts_with("<?")) {
      if (!skipPast("?>")) return "Unterminated processing instruction";
    } else if (rest.starts_with("<!")) {
      // A document type with an internal subset could declare entities: never needed here.
      std::size_t end = text.find('>', position);
      if (end == std::string_view::npos) return "Unterminated declaration";
      if (text.substr(position, end - position).find('[') != std::string_view::npos)
        return "Internal document type subsets are not supported";
      position = end + 1;
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      if (!openDictionaries.empty()) openDictionaries.pop_back();
      if (!skipPast(">")) return "Unterminated tag";
    } else {
      std::size_t end = text.find('>', position);
      if (end == std::string_view::npos) return "Unterminated tag";
      bool selfClosing = text[end - 1] == '/';
      std::string_view name = text.substr(position + 1, end - position - 1);
      std::size_t nameEnd = 0;
      while (nameEnd < name.size() && !isSpace(name[nameEnd]) && name[nameEnd] != '/') ++nameEnd;
      name = name.substr(0, nameEnd);
      position = end + 1;
      countKey(name);
      if (selfClosing) continue;
      if (++depth > maximumDepth) return "Nesting too deep";
      openDictionaries.push_back(name == "dict");
      if (name == "integer") {
        std::size_t close = text.find('<', position);
        if (close == std::string_view::npos) return "Unterminated integer";
        if (!isSignedInteger(text.substr(position, close - position))) return "Integer out of range";
      }
    }
  }
  return {};
}

std::expected<Node, std::string> parseXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth) {
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::unexpected("Property list too large");
  // XML adds two levels: the plist element and the leaf elements.
  std::uint64_t dictionaryKeys = 0;
  if (std::string error = checkXmlPropertyList(bytes, maximumDepth + 2, &dictionaryKeys); !error.empty())
    return std::unexpected(error);
  plist_t root = nullptr;
  if (!bytes.empty())
    plist_from_xml(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &root);
  if (!root) return std::unexpected("Not a property list");
  Node node(root);
  // libplist folds a repeated key into one entry, so fewer entries than keys means a repeat.
  if (countDictionaryEntries(root) != dictionaryKeys) return std::unexpected("A dictionary holds a key twice");
  return node;
}

}  // namespace records::propertylist
