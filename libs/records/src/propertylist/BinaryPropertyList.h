#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace records::propertylist {

// Strings up to this many bytes may be written once and shared; longer ones are written at
// every use, so that reading never expands shared text into more than the input holds.
inline constexpr std::size_t sharedTextMaximumLength = 64;

// A binary property list (version 00) read in place. `open` checks the whole object graph
// reachable from the top first: the trailer, every offset, count and reference, the kinds of
// objects, dictionary keys being strings, integers fitting 64 bits, the nesting depth, the
// number of objects once shared ones are expanded (at most one per input byte) and the bytes
// of longer strings once expanded (at most the input's size), so that expanding shared objects
// cannot multiply the work or the memory, and every dictionary holding each key once (a repeated
// key would read as one entry here and as another in XML). The accessors then trust what was
// checked.
class BinaryPropertyList {
 public:
  using Object = std::uint64_t;  // an object index
  enum class Kind { boolean, integer, real, string, data, array, dictionary, other };

  static std::expected<BinaryPropertyList, std::string> open(std::span<const std::uint8_t> bytes,
                                                             std::size_t maximumDepth);
  static bool hasBinaryMagic(std::span<const std::uint8_t> bytes);

  Object top() const { return top_; }
  Kind kind(Object object) const;

  bool boolValue(Object object) const;
  // 1, 2 and 4 byte integers are unsigned, 8 and 16 byte integers signed.
  std::int64_t integerValue(Object object) const;
  double realValue(Object object) const;
  // An ASCII string's bytes in place; empty for a UTF-16 string.
  std::string_view asciiText(Object object) const;
  bool isAsciiText(Object object) const;
  // The UTF-16 code units of a UTF-16 string, in big-endian byte order.
  std::span<const std::uint8_t> utf16Text(Object object) const;

  // Big-endian UTF-16 as UTF-8, every surrogate paired; nothing for anything else.
  static std::optional<std::string> utf8FromUtf16(std::span<const std::uint8_t> units);

  // The bytes of a data object, in place.
  std::span<const std::uint8_t> dataBytes(Object object) const;

  // Elements of an array; pairs of a dictionary.
  std::uint64_t count(Object object) const;

  // Where the references of an array or a dictionary lie, found once: walking a container then
  // reads each reference, not the container's offset and header again for each one.
  struct References {
    std::size_t start = 0;
    std::uint64_t count = 0;  // elements, or pairs
  };
  References references(Object container) const;
  Object element(const References& array, std::uint64_t position) const {
    return reference(array.start + static_cast<std::size_t>(position) * referenceSize_);
  }
  Object key(const References& dictionary, std::uint64_t position) const { return element(dictionary, position); }
  Object value(const References& dictionary, std::uint64_t position) const {
    return reference(dictionary.start + static_cast<std::size_t>(dictionary.count + position) * referenceSize_);
  }

 private:
  BinaryPropertyList() = default;
  friend class BinaryPropertyListChecker;

  std::uint64_t readUnsigned(std::size_t position, std::size_t size) const;
  std::size_t offset(Object object) const;
  // Where the contents of a string, data or container object start, and its count.
  std::size_t contents(std::size_t offset, std::uint64_t& count) const;
  Object reference(std::size_t position) const { return readUnsigned(position, referenceSize_); }

  std::span<const std::uint8_t> bytes_;
  std::size_t offsetSize_ = 0;
  std::size_t referenceSize_ = 0;
  std::uint64_t objectCount_ = 0;
  std::size_t offsetTable_ = 0;
  Object top_ = 0;
};

}  // namespace records::propertylist
