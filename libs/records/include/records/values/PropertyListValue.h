#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "records/detail/VariantCases.h"
#include <vector>

namespace records {

// A number as the preferences store keeps it: a value and the one-character type-encoding code
// that tells Booleans ("c", "B"), signed integers ("i", "s", "l", "q"), floating-point numbers
// ("f", "d") and unsigned integers ("C", "S", "I", "L", "Q") apart.
class PropertyListNumber {
 public:
  static PropertyListNumber boolean(bool value, char typeEncoding = 'c') { return {typeEncoding, value}; }
  static PropertyListNumber signedInteger(std::int64_t value, char typeEncoding = 'q') { return {typeEncoding, value}; }
  static PropertyListNumber unsignedInteger(std::uint64_t value, char typeEncoding = 'Q') {
    return {typeEncoding, value};
  }
  static PropertyListNumber real(double value, char typeEncoding = 'd') { return {typeEncoding, value}; }

  char typeEncoding() const { return typeEncoding_; }
  const std::variant<bool, std::int64_t, std::uint64_t, double>& value() const { return value_; }

  bool operator==(const PropertyListNumber&) const = default;

 private:
  PropertyListNumber(char typeEncoding, std::variant<bool, std::int64_t, std::uint64_t, double> value)
      : typeEncoding_(typeEncoding), value_(value) {}

  char typeEncoding_;
  std::variant<bool, std::int64_t, std::uint64_t, double> value_;
};

struct PropertyListDate {
  double secondsSinceReferenceDate = 0;
  bool operator==(const PropertyListDate&) const = default;
};

// A property-list value. Entries of lists and dictionaries may be absent (a null record's place).
class PropertyListValue {
 public:
  using Array = std::vector<std::optional<PropertyListValue>>;
  using Dictionary = std::map<std::string, std::optional<PropertyListValue>>;
  using Data = std::vector<std::uint8_t>;
  using Value = std::variant<PropertyListNumber, std::string, Array, Dictionary, Data, PropertyListDate>;

  PropertyListValue(PropertyListNumber number) : value_(std::move(number)) {}
  PropertyListValue(std::string text) : value_(std::move(text)) {}
  PropertyListValue(Array elements) : value_(std::move(elements)) {}
  PropertyListValue(Dictionary entries) : value_(std::move(entries)) {}
  PropertyListValue(Data data) : value_(std::move(data)) {}
  PropertyListValue(PropertyListDate date) : value_(date) {}

  const Value& value() const { return value_; }

  bool operator==(const PropertyListValue&) const = default;

  // For logs: true, 5, 1.5, "text", [a, b], {key: value}, <3 bytes>, date(…); an absent entry
  // is "nothing".
  std::string debugDescription() const;

 private:
  Value value_;
};

// Why a property-list value has no record.
class RecordPropertyListInitError : public detail::VariantCases<RecordPropertyListInitError> {
 public:
  static constexpr std::string_view debugTypeName = "RecordPropertyListInitError";

  struct UnsupportedNumberTypeEncoding {
    std::string typeEncoding;
    bool operator==(const UnsupportedNumberTypeEncoding&) const = default;
  };
  struct MalformedPropertyList {
    bool operator==(const MalformedPropertyList&) const = default;
  };
  using Case = std::variant<UnsupportedNumberTypeEncoding, MalformedPropertyList>;

  static RecordPropertyListInitError unsupportedNumberTypeEncoding(std::string typeEncoding) {
    return RecordPropertyListInitError(UnsupportedNumberTypeEncoding{std::move(typeEncoding)});
  }
  static RecordPropertyListInitError malformedPropertyList() {
    return RecordPropertyListInitError(MalformedPropertyList{});
  }


  bool operator==(const RecordPropertyListInitError&) const = default;

  std::string_view caseName() const;
  std::string debugDescription() const;

 private:
  friend class detail::VariantCases<RecordPropertyListInitError>;
  explicit RecordPropertyListInitError(Case value) : case_(std::move(value)) {}
  Case case_;
};

}  // namespace records
