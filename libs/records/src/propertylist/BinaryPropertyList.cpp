#include "propertylist/BinaryPropertyList.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

#include "basewerk/Runs.h"

namespace records::propertylist {

namespace {
constexpr std::string_view magic = "bplist00";
constexpr std::size_t trailerSize = 32;
}  // namespace

bool BinaryPropertyList::hasBinaryMagic(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= magic.size() &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), magic.size()) == magic;
}

std::uint64_t BinaryPropertyList::readUnsigned(std::size_t position, std::size_t size) const {
  // Every offset, reference and count is read here: one load of eight bytes where they lie
  // inside the data (all but the last few, and the trailer follows every object).
  if (size >= 1 && size <= 8 && bytes_.size() >= 8 && position <= bytes_.size() - 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes_.data() + position, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = std::byteswap(word);
    return word >> (64 - 8 * size);
  }
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes_[position + i];
  return value;
}

std::size_t BinaryPropertyList::offset(Object object) const {
  return static_cast<std::size_t>(readUnsigned(offsetTable_ + static_cast<std::size_t>(object) * offsetSize_, offsetSize_));
}

std::size_t BinaryPropertyList::contents(std::size_t at, std::uint64_t& count) const {
  std::uint8_t low = bytes_[at] & 0x0F;
  if (low != 0x0F) {
    count = low;
    return at + 1;
  }
  std::size_t size = std::size_t{1} << (bytes_[at + 1] & 0x0F);
  count = readUnsigned(at + 2, size);
  return at + 2 + size;
}

BinaryPropertyList::Kind BinaryPropertyList::kind(Object object) const {
  switch (bytes_[offset(object)] >> 4) {
    case 0x0: return Kind::boolean;
    case 0x1: return Kind::integer;
    case 0x2: return Kind::real;
    case 0x4: return Kind::data;
    case 0x5:
    case 0x6: return Kind::string;
    case 0xA: return Kind::array;
    case 0xD: return Kind::dictionary;
    default: return Kind::other;
  }
}

bool BinaryPropertyList::boolValue(Object object) const { return bytes_[offset(object)] == 0x09; }

std::int64_t BinaryPropertyList::integerValue(Object object) const {
  std::size_t at = offset(object);
  std::size_t size = std::size_t{1} << (bytes_[at] & 0x0F);
  // Sixteen bytes were checked to hold a 64-bit value in their low half.
  if (size == 16) return static_cast<std::int64_t>(readUnsigned(at + 9, 8));
  return static_cast<std::int64_t>(readUnsigned(at + 1, size));
}

double BinaryPropertyList::realValue(Object object) const {
  std::size_t at = offset(object);
  if ((bytes_[at] & 0x0F) == 2) return std::bit_cast<float>(static_cast<std::uint32_t>(readUnsigned(at + 1, 4)));
  return std::bit_cast<double>(readUnsigned(at + 1, 8));
}

bool BinaryPropertyList::isAsciiText(Object object) const { return (bytes_[offset(object)] >> 4) == 0x5; }

std::string_view BinaryPropertyList::asciiText(Object object) const {
  std::uint64_t count = 0;
  std::size_t start = contents(offset(object), count);
  return {reinterpret_cast<const char*>(bytes_.data() + start), static_cast<std::size_t>(count)};
}

std::span<const std::uint8_t> BinaryPropertyList::utf16Text(Object object) const {
  std::uint64_t count = 0;
  std::size_t start = contents(offset(object), count);
  return bytes_.subspan(start, static_cast<std::size_t>(count) * 2);
}

std::span<const std::uint8_t> BinaryPropertyList::dataBytes(Object object) const {
  std::uint64_t count = 0;
  std::size_t start = contents(offset(object), count);
  return bytes_.subspan(start, static_cast<std::size_t>(count));
}

std::optional<std::string> BinaryPropertyList::utf8FromUtf16(std::span<const std::uint8_t> units) {
  std::string out;
  out.reserve(units.size());
  for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
    std::uint32_t c = (std::uint32_t{units[i]} << 8) | units[i + 1];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 >= units.size()) return std::nullopt;
      std::uint32_t low = (std::uint32_t{units[i + 2]} << 8) | units[i + 3];
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return std::nullopt;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::uint64_t BinaryPropertyList::count(Object object) const {
  std::uint64_t count = 0;
  contents(offset(object), count);
  return count;
}

BinaryPropertyList::References BinaryPropertyList::references(Object container) const {
  References references;
  references.start = contents(offset(container), references.count);
  return references;
}

// ---- The check ---------------------------------------------------------------------------------

class BinaryPropertyListChecker {
 public:
  BinaryPropertyListChecker(BinaryPropertyList& list, std::size_t maximumDepth) : list_(list), maximumDepth_(maximumDepth) {}

  std::string check() {
    const auto& bytes = list_.bytes_;
    if (bytes.size() < magic.size() + 1 + trailerSize) return "Binary property list too short";
    if (!BinaryPropertyList::hasBinaryMagic(bytes)) return "Not a binary property list";
    const std::size_t trailer = bytes.size() - trailerSize;
    list_.offsetSize_ = bytes[trailer + 6];
    list_.referenceSize_ = bytes[trailer + 7];
    const std::uint64_t objectCount = list_.readUnsigned(trailer + 8, 8);
    const std::uint64_t top = list_.readUnsigned(trailer + 16, 8);
    const std::uint64_t offsetTable = list_.readUnsigned(trailer + 24, 8);
    // Writers use any width from one to eight bytes (three is common).
    auto isValidSize = [](std::size_t size) { return size >= 1 && size <= 8; };
    if (!isValidSize(list_.offsetSize_) || !isValidSize(list_.referenceSize_)) return "Invalid integer sizes";
    if (objectCount == 0 || top >= objectCount) return "Invalid object count";
    if (offsetTable < magic.size() || offsetTable > trailer) return "Invalid offset table position";
    if (objectCount > (trailer - offsetTable) / list_.offsetSize_) return "Offset table does not fit";
    list_.objectCount_ = objectCount;
    list_.offsetTable_ = static_cast<std::size_t>(offsetTable);
    list_.top_ = top;
    budget_ = bytes.size();
    textBudget_ = bytes.size();
    const char* error = walk(top);
    if (error == retryInOrder) {
      // A part checked on another thread failed, or the parts together overran a budget: the
      // check is done again in order, on this thread, to find the fault it meets first.
      checksLongArraysInRuns_ = false;
      budget_ = bytes.size();
      textBudget_ = bytes.size();
      checkedKeys_.clear();
      keyNumbers_.clear();
      error = walk(top);
    }
    return error != nullptr ? error : "";
  }

 private:
  struct Container {
    std::size_t references;  // position of the next reference to follow
    std::uint64_t remaining;
    std::uint64_t keysLeft;  // of a dictionary: how many of the remaining references are keys
    // Of a dictionary with more than one key: the keys seen so far, each by the number of its
    // text (see keyNumber).
    std::vector<std::uint32_t> keys = {};
  };

  // A key's text as the reader compares it: ASCII and UTF-16 keys of one text are one key. Text
  // that is not UTF-16 keeps its bytes behind a byte that valid UTF-8 never holds.
  std::string keyText(std::uint8_t type, std::size_t start, std::uint64_t count) const {
    const auto* data = list_.bytes_.data() + start;
    if (type == 0x5) return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
    std::span<const std::uint8_t> units(data, static_cast<std::size_t>(count) * 2);
    if (std::optional<std::string> text = BinaryPropertyList::utf8FromUtf16(units)) return std::move(*text);
    return "\xFF" + std::string(reinterpret_cast<const char*>(units.data()), units.size());
  }

  // One number for each key text: keys of one text, in whatever objects, share it.
  std::uint32_t keyNumber(std::string text) {
    return keyNumbers_.try_emplace(std::move(text), static_cast<std::uint32_t>(keyNumbers_.size())).first->second;
  }

  static bool holdsRepeatedKey(std::vector<std::uint32_t>& keys) {
    std::ranges::sort(keys);
    return std::ranges::adjacent_find(keys) != keys.end();
  }

  // Whether `count` items of `itemSize` bytes starting at `start` lie inside the object area.
  bool fits(std::size_t start, std::uint64_t count, std::size_t itemSize) const {
    if (start > list_.offsetTable_) return false;
    return count <= (list_.offsetTable_ - start) / itemSize;
  }

  bool readCount(std::size_t at, std::uint64_t& count, std::size_t& start) const {
    if ((list_.bytes_[at] & 0x0F) == 0x0F) {
      if (at + 2 > list_.offsetTable_) return false;
      std::uint8_t marker = list_.bytes_[at + 1];
      if ((marker >> 4) != 0x1 || (marker & 0x0F) > 3) return false;
      if (!fits(at + 2, std::size_t{1} << (marker & 0x0F), 1)) return false;
    }
    start = list_.contents(at, count);
    return true;
  }

  // The first fault found, or nothing. Messages are literals: no string is made per object.
  const char* walk(std::uint64_t top) {
    std::vector<Container> path;
    const char* error = visit(top, path, false, nullptr);
    return error != nullptr ? error : followReferences(path);
  }

  // Follows the references of the containers on `path`, and of those they hold, until the path is
  // empty; the first fault found, or nothing.
  const char* followReferences(std::vector<Container>& path) {
    const char* error = nullptr;
    while (error == nullptr && !path.empty()) {
      Container& container = path.back();
      if (container.remaining == 0) {
        path.pop_back();
        continue;
      }
      std::uint64_t index = list_.reference(container.references);
      bool isKey = container.keysLeft > 0;
      if (isKey) --container.keysLeft;
      container.references += list_.referenceSize_;
      --container.remaining;
      if (!isKey) {
        const std::size_t depth = path.size();
        error = visit(index, path, false, nullptr);
        // An array (a container without keys) of many objects: a document's elements, say.
        if (error == nullptr && checksLongArraysInRuns_ && path.size() > depth && path.back().keysLeft == 0 &&
            path.back().remaining >= 2 * itemsPerCheckingRun)
          error = checkArrayInRuns(path);
        continue;
      }
      // A key is a string, so visiting it pushes nothing and `container` stays in place. The only
      // key of a dictionary cannot repeat: its text is not needed.
      const bool onlyKey = container.keysLeft == 0 && container.keys.empty();
      std::uint32_t number = 0;
      // Writers share one object among the dictionaries with a key: checked once, it is counted
      // again but neither read nor its text made again.
      if (const auto checked = checkedKeys_.find(index); checked != checkedKeys_.end()) {
        if (budget_ == 0) {
          error = "Too many objects";
          continue;
        }
        --budget_;
        number = checked->second;
      } else {
        std::string key;
        bool shareable = false;
        error = visit(index, path, true, &key, &shareable);
        if (error != nullptr) continue;
        number = keyNumber(std::move(key));
        if (shareable) checkedKeys_.emplace(index, number);
      }
      if (onlyKey) continue;
      container.keys.push_back(number);
      if (container.keysLeft == 0) {
        if (holdsRepeatedKey(container.keys)) error = "A dictionary holds a key twice";
        container.keys = {};
      }
    }
    return error;
  }

  // Checks the items of the array last pushed on `path` in runs on several threads, each by a
  // checker of its own from the budgets left, and takes the array off the path. The parts
  // together pass exactly when checking them in order passes: a fault in any, or budgets that the
  // parts overrun only together, return retryInOrder. (A container's references cannot outrun
  // the budget left at its turn in order either while all the objects after it fit.)
  const char* checkArrayInRuns(std::vector<Container>& path) {
    const Container array = path.back();
    path.pop_back();
    // The depth of the array's items, which a part's path starts at.
    const std::size_t itemDepth = path.size() + 1;
    const std::size_t items = static_cast<std::size_t>(array.remaining);
    const std::size_t runs = basewerk::runCountFor(items, itemsPerCheckingRun);
    struct Part {
      const char* error = nullptr;
      std::uint64_t objects = 0;
      std::uint64_t text = 0;
    };
    std::vector<Part> parts(runs);
    basewerk::doRunsAtOnce(runs, [&](std::size_t run) {
      const basewerk::RunItems range = basewerk::itemsOfRun(items, run, runs);
      BinaryPropertyListChecker part(list_, maximumDepth_ > itemDepth ? maximumDepth_ - itemDepth : 0);
      part.checksLongArraysInRuns_ = false;
      part.budget_ = budget_;
      part.textBudget_ = textBudget_;
      std::vector<Container> partPath;
      const char* error = nullptr;
      for (std::size_t item = range.begin; item < range.end && error == nullptr; ++item) {
        error = part.visit(list_.reference(array.references + item * list_.referenceSize_), partPath, false, nullptr);
        if (error == nullptr) error = part.followReferences(partPath);
      }
      parts[run] = Part{error, budget_ - part.budget_, textBudget_ - part.textBudget_};
    });
    std::uint64_t objects = 0;
    std::uint64_t text = 0;
    for (const Part& part : parts) {
      if (part.error != nullptr) return retryInOrder;
      objects += part.objects;
      text += part.text;
    }
    if (objects > budget_ || text > textBudget_) return retryInOrder;
    budget_ -= objects;
    textBudget_ -= text;
    return nullptr;
  }

  // Checks one object; a container with entries is pushed for its references to be followed. A
  // dictionary key must be a string, whose text goes into `key` when given.
  // A key whose checking takes nothing from the text budget (ASCII, short) is `shareable`: met
  // again, it needs no checking.
  const char* visit(std::uint64_t index, std::vector<Container>& path, bool mustBeString, std::string* key,
                    bool* shareable = nullptr) {
    if (index >= list_.objectCount_) return "Object reference out of range";
    if (budget_ == 0) return "Too many objects";
    --budget_;
    std::uint64_t at = list_.readUnsigned(list_.offsetTable_ + static_cast<std::size_t>(index) * list_.offsetSize_,
                                          list_.offsetSize_);
    if (at < magic.size() || at >= list_.offsetTable_) return "Object offset out of range";
    const auto offset = static_cast<std::size_t>(at);
    const std::uint8_t marker = list_.bytes_[offset];
    const std::uint8_t type = marker >> 4;
    const std::uint8_t low = marker & 0x0F;
    if (mustBeString && type != 0x5 && type != 0x6) return "Dictionary key is not a string";
    std::uint64_t count = 0;
    std::size_t start = 0;
    switch (type) {
      case 0x0:
        if (low == 0x8 || low == 0x9) return nullptr;
        return "Unsupported object";
      case 0x1: {
        if (low > 4) return "Invalid integer size";
        std::size_t size = std::size_t{1} << low;
        if (!fits(offset + 1, size, 1)) return "Integer out of bounds";
        // Sixteen bytes hold a 64-bit value only when the high half is the sign of the low half.
        if (size == 16) {
          std::uint64_t high = list_.readUnsigned(offset + 1, 8);
          std::uint64_t lowHalf = list_.readUnsigned(offset + 9, 8);
          if (high != ((lowHalf >> 63) ? ~std::uint64_t{0} : 0)) return "Integer out of range";
        }
        return nullptr;
      }
      case 0x2:
        if (low != 2 && low != 3) return "Invalid real size";
        if (!fits(offset + 1, std::size_t{1} << low, 1)) return "Real out of bounds";
        return nullptr;
      case 0x3:
        if (marker != 0x33 || !fits(offset + 1, 8, 1)) return "Invalid date";
        return nullptr;
      case 0x4:
      case 0x5:
      case 0x6: {
        std::size_t unitSize = type == 0x6 ? 2 : 1;
        if (!readCount(offset, count, start) || !fits(start, count, unitSize)) return "Contents out of bounds";
        std::uint64_t length = count * unitSize;
        if (length > sharedTextMaximumLength) {
          if (length > textBudget_) return "Too much text";
          textBudget_ -= length;
        }
        if (key) *key = keyText(type, start, count);
        if (shareable) *shareable = type == 0x5 && length <= sharedTextMaximumLength;
        return nullptr;
      }
      case 0x8:
        if (low > 7 || !fits(offset + 1, low + 1, 1)) return "Invalid identifier";
        return nullptr;
      case 0xA:
      case 0xD: {
        if (!readCount(offset, count, start)) return "Contents out of bounds";
        std::uint64_t references = count;
        if (type == 0xD) {
          if (count > std::numeric_limits<std::uint64_t>::max() / 2) return "Contents out of bounds";
          references = count * 2;
        }
        if (!fits(start, references, list_.referenceSize_)) return "Contents out of bounds";
        if (references > budget_) return "Too many objects";
        if (references == 0) return nullptr;
        if (path.size() + 1 >= maximumDepth_) return "Nesting too deep";
        path.push_back({start, references, type == 0xD ? count : 0});
        return nullptr;
      }
      default:
        return "Unsupported object";
    }
  }

  // Arrays of fewer items than twice this are checked on one thread.
  static constexpr std::size_t itemsPerCheckingRun = 128;
  // Not a fault: a part checked on another thread found one, to be found again in order.
  static constexpr char retryInOrder[] = "(checked again in order)";

  BinaryPropertyList& list_;
  std::size_t maximumDepth_;
  bool checksLongArraysInRuns_ = true;
  std::uint64_t budget_ = 0;
  std::uint64_t textBudget_ = 0;
  std::unordered_map<std::string, std::uint32_t> keyNumbers_;
  // Key objects checked, by object, with the number of their text.
  std::unordered_map<std::uint64_t, std::uint32_t> checkedKeys_;
};

std::expected<BinaryPropertyList, std::string> BinaryPropertyList::open(std::span<const std::uint8_t> bytes,
                                                                        std::size_t maximumDepth) {
  BinaryPropertyList list;
  list.bytes_ = bytes;
  if (std::string error = BinaryPropertyListChecker(list, maximumDepth).check(); !error.empty())
    return std::unexpected(std::move(error));
  return list;
}

}  // namespace records::propertylist
