#include "records/values/PropertyListValue.h"

#include "records/values/Record.h"
#include "toolwerk/DebugDescription.h"

namespace records {

std::string_view RecordPropertyListInitError::caseName() const {
  return is<UnsupportedNumberTypeEncoding>() ? "unsupportedNumberTypeEncoding" : "malformedPropertyList";
}

std::string RecordPropertyListInitError::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponentTypeIdentifierFor(*this).addLabelComponentEnumCaseFor(*this);
  if (is<UnsupportedNumberTypeEncoding>()) builder.addBodyComponent(as<UnsupportedNumberTypeEncoding>().typeEncoding);
  return builder.build();
}

namespace {

Record recordFromNumber(const PropertyListNumber& number) {
  const auto& value = number.value();
  switch (number.typeEncoding()) {
    case 'B':
    case 'c':
      if (const bool* b = std::get_if<bool>(&value)) return Record::bool_(*b);
      if (const auto* i = std::get_if<std::int64_t>(&value)) return Record::bool_(*i != 0);
      break;
    case 'i':
    case 's':
    case 'l':
    case 'q':
      if (const auto* i = std::get_if<std::int64_t>(&value)) return Record::int_(*i);
      if (const bool* b = std::get_if<bool>(&value)) return Record::int_(*b ? 1 : 0);
      break;
    case 'f':
    case 'd':
      if (const double* d = std::get_if<double>(&value)) return Record::double_(*d);
      break;
    default:
      throw RecordPropertyListInitError::unsupportedNumberTypeEncoding(std::string(1, number.typeEncoding()));
  }
  // A signed or floating-point code on a value of another representation (an unsigned value
  // under "q", say) has no faithful record.
  throw RecordPropertyListInitError::unsupportedNumberTypeEncoding(std::string(1, number.typeEncoding()));
}

void appendPropertyListDescription(std::string& text, const std::optional<PropertyListValue>& value) {
  if (!value) {
    text += "nothing";
    return;
  }
  std::visit(
      [&text](const auto& content) {
        using V = std::decay_t<decltype(content)>;
        if constexpr (std::same_as<V, PropertyListNumber>) {
          std::visit(
              [&text](const auto& number) {
                using N = std::decay_t<decltype(number)>;
                if constexpr (std::same_as<N, bool>)
                  text += number ? "true" : "false";
                else
                  text += toolwerk::debugText(number);
              },
              content.value());
        } else if constexpr (std::same_as<V, std::string>) {
          text += toolwerk::quotedDebugText(content);
        } else if constexpr (std::same_as<V, PropertyListValue::Array>) {
          text += '[';
          for (std::size_t i = 0; i < content.size(); ++i) {
            if (i > 0) text += ", ";
            appendPropertyListDescription(text, content[i]);
          }
          text += ']';
        } else if constexpr (std::same_as<V, PropertyListValue::Dictionary>) {
          text += '{';
          bool first = true;
          for (const auto& [key, entry] : content) {
            if (!first) text += ", ";
            first = false;
            text += key;
            text += ": ";
            appendPropertyListDescription(text, entry);
          }
          text += '}';
        } else if constexpr (std::same_as<V, PropertyListValue::Data>) {
          text += "<" + std::to_string(content.size()) + " bytes>";
        } else {
          text += "date(" + toolwerk::debugText(content.secondsSinceReferenceDate) + ")";
        }
      },
      value->value());
}

}  // namespace

std::string PropertyListValue::debugDescription() const {
  std::string text;
  appendPropertyListDescription(text, *this);
  return text;
}

Record Record::fromPropertyList(const PropertyListValue& propertyList) {
  return std::visit(
      [](const auto& value) -> Record {
        using V = std::decay_t<decltype(value)>;
        if constexpr (std::same_as<V, PropertyListNumber>) {
          return recordFromNumber(value);
        } else if constexpr (std::same_as<V, std::string>) {
          return Record::string(value);
        } else if constexpr (std::same_as<V, PropertyListValue::Array>) {
          Array elements;
          elements.reserve(value.size());
          for (const auto& element : value) {
            if (!element) throw RecordPropertyListInitError::malformedPropertyList();
            elements.push_back(fromPropertyList(*element));
          }
          return Record::array(std::move(elements));
        } else if constexpr (std::same_as<V, PropertyListValue::Dictionary>) {
          Dictionary entries;
          entries.reserve(value.size());
          for (const auto& [key, entry] : value) {
            if (!entry) throw RecordPropertyListInitError::malformedPropertyList();
            entries.emplace(RecordKey(key), fromPropertyList(*entry));
          }
          return Record::dictionary(std::move(entries));
        } else {
          throw RecordPropertyListInitError::malformedPropertyList();
        }
      },
      propertyList.value());
}

std::optional<PropertyListValue> Record::propertyList() const {
  switch (type()) {
    case RecordType::null: return std::nullopt;
    case RecordType::bool_: return PropertyListValue(PropertyListNumber::boolean(std::get<bool>(storage_)));
    case RecordType::int_: return PropertyListValue(PropertyListNumber::signedInteger(std::get<std::int64_t>(storage_)));
    case RecordType::double_: return PropertyListValue(PropertyListNumber::real(std::get<double>(storage_)));
    case RecordType::string: return PropertyListValue(std::get<std::string>(storage_));
    case RecordType::array: {
      PropertyListValue::Array elements;
      elements.reserve(arrayValue().size());
      for (const Record& element : arrayValue()) elements.push_back(element.propertyList());
      return PropertyListValue(std::move(elements));
    }
    case RecordType::dictionary: {
      PropertyListValue::Dictionary entries;
      for (const auto& [key, value] : dictionaryValue()) entries.emplace(key.string(), value.propertyList());
      return PropertyListValue(std::move(entries));
    }
  }
  return std::nullopt;
}

}  // namespace records
