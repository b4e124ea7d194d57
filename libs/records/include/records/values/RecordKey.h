#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace records {

// The name of an entry of a dictionary record. Keys compare by their text, byte for byte.
class RecordKey {
 public:
  static constexpr std::string_view debugTypeName = "RecordKey";

  // Implicit from a literal so that record literals and lookups read naturally.
  RecordKey(const char* text) : string_(text) {}
  explicit RecordKey(std::string text) : string_(std::move(text)) {}
  explicit RecordKey(std::string_view text) : string_(text) {}

  const std::string& string() const { return string_; }
  const std::string& debugDescription() const { return string_; }

  bool operator==(const RecordKey&) const = default;
  // Orders by text; the order in which dictionary entries are written.
  auto operator<=>(const RecordKey&) const = default;

 private:
  std::string string_;
};

}  // namespace records

template <>
struct std::hash<records::RecordKey> {
  std::size_t operator()(const records::RecordKey& key) const noexcept {
    return std::hash<std::string>{}(key.string());
  }
};
