#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace records {

// The version of the record format a tree was written in. Steps like an integer, so a range of
// versions can be walked one by one.
struct RecordTreeSchemaVersion {
  static constexpr std::string_view debugTypeName = "RecordTreeSchemaVersion";

  std::int64_t number = 0;

  constexpr RecordTreeSchemaVersion() = default;
  constexpr RecordTreeSchemaVersion(std::int64_t number) : number(number) {}

  constexpr RecordTreeSchemaVersion advancedBy(std::int64_t n) const { return {number + n}; }
  constexpr std::int64_t distanceTo(RecordTreeSchemaVersion other) const { return other.number - number; }

  // The decimal number.
  std::string description() const { return std::to_string(number); }

  constexpr auto operator<=>(const RecordTreeSchemaVersion&) const = default;
};

}  // namespace records

template <>
struct std::hash<records::RecordTreeSchemaVersion> {
  std::size_t operator()(records::RecordTreeSchemaVersion version) const noexcept {
    return std::hash<std::int64_t>{}(version.number);
  }
};
