#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace logging {

class MetadataValue;

// Metadata of a logger or of one message: text keys to values. Ordered by key, so that a
// rendered line reads the same every time.
using Metadata = std::map<std::string, MetadataValue>;

// A metadata value: a string, a list of values or a nested map of values.
class MetadataValue {
 public:
  using List = std::vector<MetadataValue>;

  MetadataValue(std::string string) : value_(std::move(string)) {}
  MetadataValue(const char* string) : value_(std::string(string)) {}
  MetadataValue(List list) : value_(std::move(list)) {}
  MetadataValue(Metadata map) : value_(std::move(map)) {}

  bool isString() const { return std::holds_alternative<std::string>(value_); }
  bool isList() const { return std::holds_alternative<List>(value_); }
  bool isMap() const { return std::holds_alternative<Metadata>(value_); }
  const std::string& string() const { return std::get<std::string>(value_); }
  const List& list() const { return std::get<List>(value_); }
  const Metadata& map() const { return std::get<Metadata>(value_); }

  // A string as it is; a list as "[a, b]"; a map as "[k: v, ...]".
  std::string description() const;

  friend bool operator==(const MetadataValue&, const MetadataValue&) = default;

 private:
  std::variant<std::string, List, Metadata> value_;
};

// Each entry as key "=" value, joined with ", "; empty for an empty map.
std::string renderMetadata(const Metadata& metadata);

}  // namespace logging
