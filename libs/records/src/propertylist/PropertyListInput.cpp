#include "propertylist/PropertyListInput.h"

#include <limits>
#include <string_view>
#include <vector>

namespace records::propertylist {

namespace {

constexpr std::string_view binaryMagic = "bplist00";
constexpr std::size_t trailerSize = 32;

// ---- Binary ---------------------------------------------------------------------------------

class BinaryChecker {
 public:
  BinaryChecker(std::span<const std::uint8_t> bytes, std::size_t maximumDepth)
      : bytes_(bytes), maximumDepth_(maximumDepth) {}

  std::string check() {
    if (bytes_.size() < binaryMagic.size() + 1 + trailerSize) return "Binary property list too short";
    if (std::string_view(reinterpret_cast<const char*>(bytes_.data()), binaryMagic.size()) != binaryMagic)
      return "Not a binary property list";
    const std::size_t trailer = bytes_.size() - trailerSize;
    offsetSize_ = bytes_[trailer + 6];
    referenceSize_ = bytes_[trailer + 7];
    const std::uint64_t objectCount = readUnsigned(trailer + 8, 8);
    const std::uint64_t topObject = readUnsigned(trailer + 16, 8);
    const std::uint64_t offsetTable = readUnsigned(trailer + 24, 8);
    if (!isValidIntegerSize(offsetSize_) || !isValidIntegerSize(referenceSize_)) return "Invalid integer sizes";
    if (objectCount == 0 || topObject >= objectCount) return "Invalid object count";
    if (offsetTable < binaryMagic.size() || offsetTable > trailer) return "Invalid offset table position";
    if (objectCount > (trailer - offsetTable) / offsetSize_) return "Offset table does not fit";
    objectCount_ = objectCount;
    offsetTable_ = static_cast<std::size_t>(offsetTable);
    // Every object reached counts, shared ones each time: the parser expands shared objects,
    // so this keeps its work and memory linear in the input.
    budget_ = bytes_.size();
    return walk(topObject);
  }

 private:
  // Writers use any width from one to eight bytes (three is common).
  static bool isValidIntegerSize(std::size_t size) { return size >= 1 && size <= 8; }

  std::uint64_t readUnsigned(std::size_t position, std::size_t size) const {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i) value = (value << 8) | bytes_[position + i];
    return value;
  }

  // The offset of an object; 0 when it is not inside the object area.
  std::size_t objectOffset(std::uint64_t index) const {
    std::uint64_t offset = readUnsigned(offsetTable_ + static_cast<std::size_t>(index) * offsetSize_, offsetSize_);
    if (offset < binaryMagic.size() || offset >= offsetTable_) return 0;
    return static_cast<std::size_t>(offset);
  }

  // Whether `count` items of `itemSize` bytes starting at `start` lie inside the object area.
  bool fits(std::size_t start, std::uint64_t count, std::size_t itemSize) const {
    if (start > offsetTable_) return false;
    return count <= (offsetTable_ - start) / itemSize;
  }

  // The count of a string, data or container object and where its contents start.
  bool readCount(std::size_t offset, std::uint64_t& count, std::size_t& start) const {
    std::uint8_t low = bytes_[offset] & 0x0F;
    if (low != 0x0F) {
      count = low;
      start = offset + 1;
      return true;
    }
    if (offset + 2 > offsetTable_) return false;
    std::uint8_t marker = bytes_[offset + 1];
    if ((marker >> 4) != 0x1 || (marker & 0x0F) > 3) return false;
    std::size_t size = std::size_t{1} << (marker & 0x0F);
    if (!fits(offset + 2, size, 1)) return false;
    count = readUnsigned(offset + 2, size);
    start = offset + 2 + size;
    return true;
  }

  struct Container {
    std::size_t references;  // position of the next reference to follow
    std::uint64_t remaining;
    std::uint64_t keysLeft;  // of a dictionary: how many of the remaining references are keys
  };

  std::string walk(std::uint64_t top) {
    std::vector<Container> path;
    std::string error = visit(top, path, false);
    while (error.empty() && !path.empty()) {
      Container& container = path.back();
      if (container.remaining == 0) {
        path.pop_back();
        continue;
      }
      std::uint64_t index = readUnsigned(container.references, referenceSize_);
      bool isKey = container.keysLeft > 0;
      if (isKey) --container.keysLeft;
      container.references += referenceSize_;
      --container.remaining;
      error = visit(index, path, isKey);
    }
    return error;
  }

  // Checks one object; a container with entries is pushed for its references to be followed.
  std::string visit(std::uint64_t index, std::vector<Container>& path, bool mustBeString) {
    if (index >= objectCount_) return "Object reference out of range";
    if (budget_ == 0) return "Too many objects";
    --budget_;
    std::size_t offset = objectOffset(index);
    if (offset == 0) return "Object offset out of range";
    std::uint8_t marker = bytes_[offset];
    std::uint8_t type = marker >> 4;
    std::uint8_t low = marker & 0x0F;
    if (mustBeString && type != 0x5 && type != 0x6) return "Dictionary key is not a string";
    std::uint64_t count = 0;
    std::size_t start = 0;
    switch (type) {
      case 0x0:
        if (low == 0x8 || low == 0x9) return {};
        return "Unsupported object";
      case 0x1: {
        if (low > 4) return "Invalid integer size";
        std::size_t size = std::size_t{1} << low;
        if (!fits(offset + 1, size, 1)) return "Integer out of bounds";
        // Sixteen bytes hold a 64-bit value only when the high half is the sign of the low half.
        if (size == 16) {
          std::uint64_t high = readUnsigned(offset + 1, 8);
          std::uint64_t lowHalf = readUnsigned(offset + 9, 8);
          if (high != ((lowHalf >> 63) ? ~std::uint64_t{0} : 0)) return "Integer out of range";
        }
        return {};
      }
      case 0x2:
        if (low != 2 && low != 3) return "Invalid real size";
        if (!fits(offset + 1, std::size_t{1} << low, 1)) return "Real out of bounds";
        return {};
      case 0x3:
        if (marker != 0x33 || !fits(offset + 1, 8, 1)) return "Invalid date";
        return {};
      case 0x4:
      case 0x5:
        if (!readCount(offset, count, start) || !fits(start, count, 1)) return "Contents out of bounds";
        return {};
      case 0x6:
        if (!readCount(offset, count, start) || !fits(start, count, 2)) return "Contents out of bounds";
        return {};
      case 0x8:
        if (low > 7 || !fits(offset + 1, low + 1, 1)) return "Invalid identifier";
        return {};
      case 0xA:
      case 0xD: {
        if (!readCount(offset, count, start)) return "Contents out of bounds";
        std::uint64_t references = count;
        if (type == 0xD) {
          if (count > std::numeric_limits<std::uint64_t>::max() / 2) return "Contents out of bounds";
          references = count * 2;
        }
        if (!fits(start, references, referenceSize_)) return "Contents out of bounds";
        if (references > budget_) return "Too many objects";
        if (references == 0) return {};
        if (path.size() + 1 >= maximumDepth_) return "Nesting too deep";
        path.push_back({start, references, type == 0xD ? count : 0});
        return {};
      }
      default:
        return "Unsupported object";
    }
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t maximumDepth_;
  std::size_t offsetSize_ = 0;
  std::size_t referenceSize_ = 0;
  std::uint64_t objectCount_ = 0;
  std::size_t offsetTable_ = 0;
  std::uint64_t budget_ = 0;
};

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

}  // namespace

std::string checkBinaryPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth) {
  return BinaryChecker(bytes, maximumDepth).check();
}

std::string checkXmlPropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth) {
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  std::size_t depth = 0;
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
      if (selfClosing) continue;
      if (++depth > maximumDepth) return "Nesting too deep";
      if (name == "integer") {
        std::size_t close = text.find('<', position);
        if (close == std::string_view::npos) return "Unterminated integer";
        if (!isSignedInteger(text.substr(position, close - position))) return "Integer out of range";
      }
    }
  }
  return {};
}

std::expected<Node, std::string> parsePropertyList(std::span<const std::uint8_t> bytes, std::size_t maximumDepth) {
  if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::unexpected("Property list too large");
  const char* data = reinterpret_cast<const char*>(bytes.data());
  const auto length = static_cast<std::uint32_t>(bytes.size());
  plist_t root = nullptr;
  if (bytes.size() >= binaryMagic.size() &&
      std::string_view(data, binaryMagic.size()) == binaryMagic) {
    if (std::string error = checkBinaryPropertyList(bytes, maximumDepth); !error.empty()) return std::unexpected(error);
    plist_from_bin(data, length, &root);
  } else {
    // XML adds two levels: the plist element and the leaf elements.
    if (std::string error = checkXmlPropertyList(bytes, maximumDepth + 2); !error.empty())
      return std::unexpected(error);
    if (length > 0) plist_from_xml(data, length, &root);
  }
  if (!root) return std::unexpected("Not a property list");
  return Node(root);
}

}  // namespace records::propertylist
