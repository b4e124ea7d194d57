#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace toolwerk {

// A three-part version number, ordered by major, then minor, then patch. Fields are not
// validated: negative numbers are kept.
struct Version {
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;

  // Reads "major.minor.patch". Empty pieces between dots are dropped and pieces that are no
  // signed decimal 64-bit number are skipped; exactly three numbers must remain ("01.002.3" and
  // "1..2.3" give 1.2.3, "1.2.beta" gives nothing).
  static std::optional<Version> fromString(std::string_view text);

  // "1.12.0"; negative numbers with a leading "-".
  std::string description() const;

  bool operator==(const Version&) const = default;
  auto operator<=>(const Version&) const = default;
};

}  // namespace toolwerk
