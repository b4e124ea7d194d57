#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace records::propertylist {

// Writes the binary property-list format (version 00) in one linear pass. Objects are added
// children first and referred to by the index each add returns; the last object added is the
// top. Equal short strings, integers and reals are written once; long strings and containers
// are never shared.
// (libplist's own writer looks every object up in a table of fixed size, which makes writing a
// large tree quadratic.)
class BinaryPropertyListWriter {
 public:
  using Index = std::uint32_t;

  // Room for about this many objects and references, so that the tables grow once.
  void reserve(std::size_t objects, std::size_t references);

  Index addBool(bool value);
  Index addInteger(std::int64_t value);
  Index addReal(double value);
  // UTF-8 text without NUL characters, validated by the caller; kept by reference until
  // `finish`.
  Index addString(std::string_view text);
  // Bytes, kept by reference until `finish`; never shared.
  Index addData(std::span<const std::uint8_t> bytes);
  Index addArray(std::span<const Index> elements);
  // Keys and values in pair order.
  Index addDictionary(std::span<const Index> keys, std::span<const Index> values);

  std::vector<std::uint8_t> finish();

 private:
  enum class Kind : std::uint8_t { boolean, integer, real, string, data, array, dictionary };
  struct Object {
    Kind kind;
    std::uint64_t value;     // a Boolean, the bits of an integer or real, or the string's or data's index
    std::uint32_t children;  // position of the first reference in references_
    std::uint32_t count;     // elements of an array, pairs of a dictionary
  };

  Index add(Object object);
  void writeCount(std::uint8_t marker, std::uint64_t count);
  void writeUnsigned(std::uint64_t value, std::size_t size);

  std::vector<Object> objects_;
  std::vector<std::string_view> strings_;
  std::vector<std::span<const std::uint8_t>> data_;
  std::vector<Index> references_;
  std::unordered_map<std::string_view, Index> stringIndex_;
  std::unordered_map<std::uint64_t, Index> integerIndex_;
  std::unordered_map<std::uint64_t, Index> realIndex_;
  Index booleans_[2] = {noIndex, noIndex};
  std::vector<std::uint8_t> bytes_;

  static constexpr Index noIndex = ~Index{0};
};

}  // namespace records::propertylist
