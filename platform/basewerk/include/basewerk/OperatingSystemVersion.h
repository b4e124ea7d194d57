#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace basewerk {

// The running system's version, from os-release: its name and the major, minor and patch
// numbers of VERSION_ID (missing parts are 0).
struct OperatingSystemVersion {
  std::string name;
  std::int64_t major = 0;
  std::int64_t minor = 0;
  std::int64_t patch = 0;

  // From the contents of an os-release file: NAME and VERSION_ID, quoted or not.
  static OperatingSystemVersion fromOsRelease(std::string_view contents);
  // /etc/os-release, else /usr/lib/os-release; an unreadable file gives "Linux" 0.0.0.
  static OperatingSystemVersion current();

  // PRETTY_NAME of the contents of an os-release file ("Debian GNU/Linux 12 (bookworm)"); without
  // one, the description of NAME and VERSION_ID.
  static std::string prettyNameFromOsRelease(std::string_view contents);
  // The same from /etc/os-release, else /usr/lib/os-release; "Linux 0.0.0" when neither reads.
  static std::string currentPrettyName();

  // "Debian GNU/Linux 12.0.0", or "12.0.0" without a name.
  std::string description() const;

  bool operator==(const OperatingSystemVersion&) const = default;
};

}  // namespace basewerk
