#pragma once

// For tests: the value of a file's access control list as the kernel keeps it in the attribute
// "system.posix_acl_access" (version 2, then one little-endian entry of tag, permissions and id
// each, sorted by tag and id), without the library that reads and writes it.

#include <sys/types.h>
#include <sys/xattr.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <vector>

namespace basewerk::test_support {

struct AccessListEntry {
  enum Tag : std::uint16_t { owner = 0x01, user = 0x02, owningGroup = 0x04, group = 0x08, mask = 0x10, others = 0x20 };
  Tag tag;
  std::uint16_t permissions;  // 4 read, 2 write, 1 execute
  std::uint32_t id = ~0u;     // the user or group, for `user` and `group`
};

inline std::vector<char> accessListValue(std::initializer_list<AccessListEntry> entries) {
  std::vector<char> value{2, 0, 0, 0};
  auto append = [&value](std::uint32_t number, int bytes) {
    for (int index = 0; index < bytes; ++index) value.push_back(static_cast<char>((number >> (8 * index)) & 0xFF));
  };
  for (const AccessListEntry& entry : entries) {
    append(entry.tag, 2);
    append(entry.permissions, 2);
    append(entry.id, 4);
  }
  return value;
}

// The value of the file's extended attribute `name` (up to 256 bytes); none where it has none.
inline std::optional<std::vector<char>> attributeValue(const std::filesystem::path& file, const char* name) {
  std::vector<char> value(256);
  const ssize_t size = ::getxattr(file.c_str(), name, value.data(), value.size());
  if (size < 0) return std::nullopt;
  value.resize(static_cast<std::size_t>(size));
  return value;
}

}  // namespace basewerk::test_support
