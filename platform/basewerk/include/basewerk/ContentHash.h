#pragma once

#include <cstdint>
#include <span>

namespace basewerk {

// A 64-bit FNV-1a hash of bytes, fed in pieces. It tells one version of a file from another and
// notices damage; it is no defence against someone who wants a collision. Its values are kept in
// files (recovery notes, journals), so it never changes.
class ContentHash {
 public:
  void add(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t byte : bytes) {
      value_ ^= byte;
      value_ *= 0x100000001b3ull;
    }
  }
  void addNumber(std::uint64_t number) {
    std::uint8_t bytes[8];
    for (int index = 0; index < 8; ++index) bytes[index] = static_cast<std::uint8_t>(number >> (8 * index));
    add(bytes);
  }
  std::uint64_t value() const { return value_; }

  static std::uint64_t of(std::span<const std::uint8_t> bytes) {
    ContentHash hash;
    hash.add(bytes);
    return hash.value();
  }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ull;
};

}  // namespace basewerk
