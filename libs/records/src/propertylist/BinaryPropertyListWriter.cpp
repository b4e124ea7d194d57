#include "propertylist/BinaryPropertyListWriter.h"

#include "propertylist/BinaryPropertyList.h"

#include <bit>
#include <stdexcept>

namespace records::propertylist {

namespace {

std::size_t bytesFor(std::uint64_t value) {
  std::size_t size = 1;
  while (size < 8 && (value >> (8 * size)) != 0) ++size;
  return size;
}

// Appends the UTF-16 big-endian form of valid UTF-8 text.
void appendUtf16(std::string_view text, std::vector<std::uint8_t>& out) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t i = 0;
  auto unit = [&](std::uint32_t u) {
    out.push_back(static_cast<std::uint8_t>(u >> 8));
    out.push_back(static_cast<std::uint8_t>(u));
  };
  while (i < text.size()) {
    std::uint32_t c = bytes[i];
    std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    if (length > 1) {
      c &= length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07;
      for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
    }
    i += length;
    if (c >= 0x10000) {
      c -= 0x10000;
      unit(0xD800 | (c >> 10));
      unit(0xDC00 | (c & 0x3FF));
    } else {
      unit(c);
    }
  }
}

std::size_t utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++units;  // a lead byte starts a character
    if ((c & 0xF8) == 0xF0) ++units;  // four-byte characters take a surrogate pair
  }
  return units;
}

bool isAscii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

}  // namespace

void BinaryPropertyListWriter::reserve(std::size_t objects, std::size_t references) {
  objects_.reserve(objects);
  references_.reserve(references);
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::add(Object object) {
  if (objects_.size() >= noIndex) throw std::length_error("Too many property-list objects");
  objects_.push_back(object);
  return static_cast<Index>(objects_.size() - 1);
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addBool(bool value) {
  Index& index = booleans_[value ? 1 : 0];
  if (index == noIndex) index = add({Kind::boolean, value ? 1u : 0u, 0, 0});
  return index;
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addInteger(std::int64_t value) {
  auto bits = static_cast<std::uint64_t>(value);
  auto [entry, isNew] = integerIndex_.try_emplace(bits, noIndex);
  if (isNew) entry->second = add({Kind::integer, bits, 0, 0});
  return entry->second;
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addReal(double value) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  auto [entry, isNew] = realIndex_.try_emplace(bits, noIndex);
  if (isNew) entry->second = add({Kind::real, bits, 0, 0});
  return entry->second;
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addString(std::string_view text) {
  // Long text is written at every use: a reader refuses to expand shared text beyond the
  // input's size.
  if (text.size() > sharedTextMaximumLength) {
    strings_.push_back(text);
    return add({Kind::string, strings_.size() - 1, 0, 0});
  }
  auto [entry, isNew] = stringIndex_.try_emplace(text, noIndex);
  if (isNew) {
    strings_.push_back(text);
    entry->second = add({Kind::string, strings_.size() - 1, 0, 0});
  }
  return entry->second;
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addData(std::span<const std::uint8_t> bytes) {
  data_.push_back(bytes);
  return add({Kind::data, data_.size() - 1, 0, 0});
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addArray(std::span<const Index> elements) {
  auto start = static_cast<std::uint32_t>(references_.size());
  references_.insert(references_.end(), elements.begin(), elements.end());
  return add({Kind::array, 0, start, static_cast<std::uint32_t>(elements.size())});
}

BinaryPropertyListWriter::Index BinaryPropertyListWriter::addDictionary(std::span<const Index> keys,
                                                                          std::span<const Index> values) {
  auto start = static_cast<std::uint32_t>(references_.size());
  references_.insert(references_.end(), keys.begin(), keys.end());
  references_.insert(references_.end(), values.begin(), values.end());
  return add({Kind::dictionary, 0, start, static_cast<std::uint32_t>(keys.size())});
}

void BinaryPropertyListWriter::writeUnsigned(std::uint64_t value, std::size_t size) {
  for (std::size_t i = size; i > 0; --i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * (i - 1))));
}

void BinaryPropertyListWriter::writeCount(std::uint8_t marker, std::uint64_t count) {
  if (count < 15) {
    bytes_.push_back(static_cast<std::uint8_t>(marker | count));
    return;
  }
  bytes_.push_back(static_cast<std::uint8_t>(marker | 0x0F));
  std::size_t size = bytesFor(count);
  std::size_t power = size <= 1 ? 0 : size <= 2 ? 1 : size <= 4 ? 2 : 3;
  bytes_.push_back(static_cast<std::uint8_t>(0x10 | power));
  writeUnsigned(count, std::size_t{1} << power);
}

std::vector<std::uint8_t> BinaryPropertyListWriter::finish() {
  const std::size_t referenceSize = bytesFor(objects_.empty() ? 0 : objects_.size() - 1);
  bytes_.clear();
  std::size_t dataSize = 0;
  for (std::span<const std::uint8_t> data : data_) dataSize += data.size();
  bytes_.reserve(objects_.size() * 4 + references_.size() * referenceSize + dataSize + 64);
  const char magic[] = "bplist00";
  bytes_.insert(bytes_.end(), magic, magic + 8);
  std::vector<std::uint64_t> offsets;
  offsets.reserve(objects_.size());
  for (const Object& object : objects_) {
    offsets.push_back(bytes_.size());
    switch (object.kind) {
      case Kind::boolean:
        bytes_.push_back(object.value ? 0x09 : 0x08);
        break;
      case Kind::integer: {
        // One, two and four bytes hold unsigned values; eight bytes hold any signed value,
        // so a negative number is its two's complement in eight bytes.
        std::uint64_t value = object.value;
        std::size_t power = static_cast<std::int64_t>(value) < 0 ? 3 : value <= 0xFF ? 0 : value <= 0xFFFF ? 1
                          : value <= 0xFFFFFFFF ? 2 : 3;
        bytes_.push_back(static_cast<std::uint8_t>(0x10 | power));
        writeUnsigned(value, std::size_t{1} << power);
        break;
      }
      case Kind::real:
        bytes_.push_back(0x23);
        writeUnsigned(object.value, 8);
        break;
      case Kind::string: {
        std::string_view text = strings_[object.value];
        if (isAscii(text)) {
          writeCount(0x50, text.size());
          bytes_.insert(bytes_.end(), text.begin(), text.end());
        } else {
          writeCount(0x60, utf16Length(text));
          appendUtf16(text, bytes_);
        }
        break;
      }
      case Kind::data: {
        std::span<const std::uint8_t> data = data_[object.value];
        writeCount(0x40, data.size());
        bytes_.insert(bytes_.end(), data.begin(), data.end());
        break;
      }
      case Kind::array:
      case Kind::dictionary: {
        bool isDictionary = object.kind == Kind::dictionary;
        writeCount(isDictionary ? 0xD0 : 0xA0, object.count);
        std::size_t references = isDictionary ? std::size_t{object.count} * 2 : object.count;
        for (std::size_t i = 0; i < references; ++i) writeUnsigned(references_[object.children + i], referenceSize);
        break;
      }
    }
  }
  const std::uint64_t offsetTable = bytes_.size();
  const std::size_t offsetSize = bytesFor(offsetTable);
  for (std::uint64_t offset : offsets) writeUnsigned(offset, offsetSize);
  // Trailer: six unused bytes, the two sizes, object count, top object, offset table position.
  bytes_.insert(bytes_.end(), 6, 0);
  bytes_.push_back(static_cast<std::uint8_t>(offsetSize));
  bytes_.push_back(static_cast<std::uint8_t>(referenceSize));
  writeUnsigned(objects_.size(), 8);
  writeUnsigned(objects_.empty() ? 0 : objects_.size() - 1, 8);
  writeUnsigned(offsetTable, 8);
  return std::move(bytes_);
}

}  // namespace records::propertylist
