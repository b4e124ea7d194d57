#include "records/values/PropertyListXml.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <span>
#include <utility>

#include "propertylist/PropertyListInput.h"
#include "propertylist/PropertyListNode.h"
#include "tree/KindKeyedForm.h"

namespace records {

namespace {

using propertylist::Node;

struct XmlCodingFailure {
  std::string message;
};

// ---- Writing ---------------------------------------------------------------------------------

Node xmlNodeForNumber(const PropertyListNumber& number) {
  return std::visit(
      [](const auto& value) -> Node {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::same_as<V, bool>) {
          return Node(plist_new_bool(value ? 1 : 0));
        } else if constexpr (std::same_as<V, std::int64_t>) {
          return Node(plist_new_uint(static_cast<std::uint64_t>(value)));
        } else if constexpr (std::same_as<V, std::uint64_t>) {
          // Read back, every integer is a signed one.
          if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            throw XmlCodingFailure{"Integer out of range"};
          return Node(plist_new_uint(value));
        } else {
          if (!std::isfinite(value)) throw XmlCodingFailure{"A real is not finite"};
          return Node(plist_new_real(value));
        }
      },
      number.value());
}

Node xmlNodeFor(const PropertyListValue& value, std::size_t depth) {
  if (depth > kindkeyed::propertyListMaximumDepth) throw XmlCodingFailure{"Nesting too deep"};
  return std::visit(
      [depth](const auto& content) -> Node {
        using V = std::decay_t<decltype(content)>;
        if constexpr (std::same_as<V, PropertyListNumber>) {
          return xmlNodeForNumber(content);
        } else if constexpr (std::same_as<V, std::string>) {
          if (!kindkeyed::isValidText(content)) throw XmlCodingFailure{"Text is not valid UTF-8"};
          return Node(plist_new_string(content.c_str()));
        } else if constexpr (std::same_as<V, PropertyListValue::Array>) {
          Node array(plist_new_array());
          for (const std::optional<PropertyListValue>& element : content) {
            if (!element) throw XmlCodingFailure{"An array element is absent"};
            plist_array_append_item(array.get(), xmlNodeFor(*element, depth + 1).release());
          }
          return array;
        } else if constexpr (std::same_as<V, PropertyListValue::Dictionary>) {
          Node dictionary(plist_new_dict());
          for (const auto& [key, entry] : content) {
            if (!entry) continue;  // the place of a null record: nothing is stored
            if (!kindkeyed::isValidText(key)) throw XmlCodingFailure{"A key is not valid UTF-8"};
            plist_dict_set_item(dictionary.get(), key.c_str(), xmlNodeFor(*entry, depth + 1).release());
          }
          return dictionary;
        } else if constexpr (std::same_as<V, PropertyListValue::Data>) {
          return Node(plist_new_data(reinterpret_cast<const char*>(content.data()), content.size()));
        } else {
          // The XML form keeps whole seconds.
          double seconds = std::floor(content.secondsSinceReferenceDate);
          if (!std::isfinite(seconds) || seconds < std::numeric_limits<std::int32_t>::min() ||
              seconds > std::numeric_limits<std::int32_t>::max())
            throw XmlCodingFailure{"Date out of range"};
          return Node(plist_new_date(static_cast<std::int32_t>(seconds), 0));
        }
      },
      value.value());
}

// ---- Reading ---------------------------------------------------------------------------------

std::string xmlNodeText(plist_t node) {
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  std::string_view view = text ? std::string_view(text, length) : std::string_view();
  if (!kindkeyed::isValidText(view)) throw XmlCodingFailure{"Text is not valid UTF-8"};
  return std::string(view);
}

// The parser's input check bounds the nesting, so the recursion is bounded too.
PropertyListValue valueOfXmlNode(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return PropertyListNumber::boolean(flag != 0);
    }
    case PLIST_UINT: {
      // The input check made sure that every integer fits 64 signed bits.
      std::uint64_t bits = 0;
      plist_get_uint_val(node, &bits);
      return PropertyListNumber::signedInteger(static_cast<std::int64_t>(bits));
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return PropertyListNumber::real(real);
    }
    case PLIST_STRING: return xmlNodeText(node);
    case PLIST_ARRAY: {
      PropertyListValue::Array elements;
      elements.reserve(plist_array_get_size(node));
      plist_array_iter iterator = nullptr;
      plist_array_new_iter(node, &iterator);
      std::unique_ptr<void, decltype(&std::free)> owner(iterator, &std::free);
      for (;;) {
        plist_t item = nullptr;
        plist_array_next_item(node, iterator, &item);
        if (!item) break;
        elements.emplace_back(valueOfXmlNode(item));
      }
      return elements;
    }
    case PLIST_DICT: {
      PropertyListValue::Dictionary entries;
      plist_dict_iter iterator = nullptr;
      plist_dict_new_iter(node, &iterator);
      std::unique_ptr<void, decltype(&std::free)> owner(iterator, &std::free);
      for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!item) {
          std::free(key);
          break;
        }
        std::unique_ptr<char, decltype(&std::free)> keyOwner(key, &std::free);
        std::string_view keyText = key ? std::string_view(key) : std::string_view();
        if (!kindkeyed::isValidText(keyText)) throw XmlCodingFailure{"A key is not valid UTF-8"};
        entries.emplace(std::string(keyText), valueOfXmlNode(item));
      }
      return entries;
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      std::uint64_t length = 0;
      plist_get_data_val(node, &bytes, &length);
      std::unique_ptr<char, decltype(&std::free)> owner(bytes, &std::free);
      const auto* first = reinterpret_cast<const std::uint8_t*>(bytes);
      return PropertyListValue::Data(first, first + (bytes ? length : 0));
    }
    case PLIST_DATE: {
      std::int32_t seconds = 0, microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      return PropertyListDate{static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6};
    }
    default: throw XmlCodingFailure{"Not a property-list value"};
  }
}

}  // namespace

std::expected<std::string, PropertyListError> encodePropertyListXml(const PropertyListValue& value) {
  try {
    Node top = xmlNodeFor(value, 1);
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(top.get(), &xml, &length);
    if (!xml) return std::unexpected(PropertyListError{"The property list could not be written"});
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
  } catch (const XmlCodingFailure& failure) {
    return std::unexpected(PropertyListError{failure.message});
  }
}

std::expected<PropertyListValue, PropertyListError> decodePropertyListXml(std::string_view text) {
  auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  auto parsed = propertylist::parseXmlPropertyList(bytes, kindkeyed::propertyListMaximumDepth);
  if (!parsed) return std::unexpected(PropertyListError{parsed.error()});
  try {
    return valueOfXmlNode(parsed->get());
  } catch (const XmlCodingFailure& failure) {
    return std::unexpected(PropertyListError{failure.message});
  }
}

}  // namespace records
