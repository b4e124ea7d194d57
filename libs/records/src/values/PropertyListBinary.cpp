#include "records/values/PropertyListBinary.h"

#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "propertylist/BinaryPropertyList.h"
#include "propertylist/BinaryPropertyListWriter.h"
#include "tree/KindKeyedForm.h"

namespace records {

namespace {

using propertylist::BinaryPropertyList;
using propertylist::BinaryPropertyListWriter;

struct BinaryValueCodingFailure {
  std::string message;
};

BinaryPropertyListWriter::Index addBinaryNumber(BinaryPropertyListWriter& writer, const PropertyListNumber& number) {
  return std::visit(
      [&writer](const auto& value) -> BinaryPropertyListWriter::Index {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::same_as<V, bool>) {
          return writer.addBool(value);
        } else if constexpr (std::same_as<V, std::int64_t>) {
          return writer.addInteger(value);
        } else if constexpr (std::same_as<V, std::uint64_t>) {
          // Read back, every integer is a signed one.
          if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw BinaryValueCodingFailure{"Integer out of range"};
          return writer.addInteger(static_cast<std::int64_t>(value));
        } else {
          if (!std::isfinite(value)) throw BinaryValueCodingFailure{"A real is not finite"};
          return writer.addReal(value);
        }
      },
      number.value());
}

// Children first: the writer refers to objects by the indexes it handed out.
BinaryPropertyListWriter::Index addBinaryValue(BinaryPropertyListWriter& writer, const PropertyListValue& value,
                                               std::size_t depth) {
  if (depth > kindkeyed::propertyListMaximumDepth) throw BinaryValueCodingFailure{"Nesting too deep"};
  return std::visit(
      [&writer, depth](const auto& content) -> BinaryPropertyListWriter::Index {
        using V = std::decay_t<decltype(content)>;
        if constexpr (std::same_as<V, PropertyListNumber>) {
          return addBinaryNumber(writer, content);
        } else if constexpr (std::same_as<V, std::string>) {
          if (!kindkeyed::isValidText(content)) throw BinaryValueCodingFailure{"Text is not valid UTF-8"};
          return writer.addString(content);
        } else if constexpr (std::same_as<V, PropertyListValue::Array>) {
          std::vector<BinaryPropertyListWriter::Index> elements;
          elements.reserve(content.size());
          for (const std::optional<PropertyListValue>& element : content) {
            if (!element) throw BinaryValueCodingFailure{"An array element is absent"};
            elements.push_back(addBinaryValue(writer, *element, depth + 1));
          }
          return writer.addArray(elements);
        } else if constexpr (std::same_as<V, PropertyListValue::Dictionary>) {
          std::vector<BinaryPropertyListWriter::Index> keys, values;
          for (const auto& [key, entry] : content) {
            if (!entry) continue;  // the place of a null record: nothing is stored
            if (!kindkeyed::isValidText(key)) throw BinaryValueCodingFailure{"A key is not valid UTF-8"};
            keys.push_back(writer.addString(key));
            values.push_back(addBinaryValue(writer, *entry, depth + 1));
          }
          return writer.addDictionary(keys, values);
        } else if constexpr (std::same_as<V, PropertyListValue::Data>) {
          return writer.addData(content);
        } else {
          throw BinaryValueCodingFailure{"Dates are not written in binary property lists"};
        }
      },
      value.value());
}

std::string binaryText(const BinaryPropertyList& list, BinaryPropertyList::Object object) {
  if (list.isAsciiText(object)) {
    std::string_view text = list.asciiText(object);
    if (!kindkeyed::isValidText(text)) throw BinaryValueCodingFailure{"Text is not valid UTF-8"};
    return std::string(text);
  }
  std::optional<std::string> text = BinaryPropertyList::utf8FromUtf16(list.utf16Text(object));
  if (!text || !kindkeyed::isValidText(*text)) throw BinaryValueCodingFailure{"Text is not valid UTF-16"};
  return std::move(*text);
}

// `open` bounded the nesting, so the recursion is bounded too.
PropertyListValue valueOfBinaryObject(const BinaryPropertyList& list, BinaryPropertyList::Object object) {
  using Kind = BinaryPropertyList::Kind;
  switch (list.kind(object)) {
    case Kind::boolean: return PropertyListNumber::boolean(list.boolValue(object));
    case Kind::integer: return PropertyListNumber::signedInteger(list.integerValue(object));
    case Kind::real: return PropertyListNumber::real(list.realValue(object));
    case Kind::string: return binaryText(list, object);
    case Kind::data: {
      std::span<const std::uint8_t> bytes = list.dataBytes(object);
      return PropertyListValue::Data(bytes.begin(), bytes.end());
    }
    case Kind::array: {
      PropertyListValue::Array elements;
      const auto references = list.references(object);
      elements.reserve(static_cast<std::size_t>(references.count));
      for (std::uint64_t i = 0; i < references.count; ++i)
        elements.emplace_back(valueOfBinaryObject(list, list.element(references, i)));
      return elements;
    }
    case Kind::dictionary: {
      PropertyListValue::Dictionary entries;
      const auto references = list.references(object);
      for (std::uint64_t i = 0; i < references.count; ++i)
        entries.emplace(binaryText(list, list.key(references, i)), valueOfBinaryObject(list, list.value(references, i)));
      return entries;
    }
    case Kind::other: break;
  }
  throw BinaryValueCodingFailure{"Unsupported object"};
}

}  // namespace

std::expected<std::vector<std::uint8_t>, PropertyListError> encodePropertyListBinary(const PropertyListValue& value) {
  try {
    BinaryPropertyListWriter writer;
    addBinaryValue(writer, value, 1);
    return writer.finish();
  } catch (const BinaryValueCodingFailure& failure) {
    return std::unexpected(PropertyListError{failure.message});
  }
}

std::expected<PropertyListValue, PropertyListError> decodePropertyListBinary(std::span<const std::uint8_t> bytes) {
  if (!BinaryPropertyList::hasBinaryMagic(bytes)) return std::unexpected(PropertyListError{"Not a binary property list"});
  auto list = BinaryPropertyList::open(bytes, kindkeyed::propertyListMaximumDepth);
  if (!list) return std::unexpected(PropertyListError{list.error()});
  try {
    return valueOfBinaryObject(*list, list->top());
  } catch (const BinaryValueCodingFailure& failure) {
    return std::unexpected(PropertyListError{failure.message});
  }
}

}  // namespace records
