#include "toolwerk/IdentifierGenerator.h"

#include <cstdint>
#include <memory>
#include <random>

namespace toolwerk {

std::string makeUuidString() {
  // One engine per thread, seeded from the operating system's entropy source.
  thread_local std::mt19937_64 engine = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  std::uint64_t high = engine();
  std::uint64_t low = engine();
  high = (high & ~0xF000ull) | 0x4000ull;                   // version 4
  low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);         // RFC 4122 variant

  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(36);
  auto appendHex = [&](std::uint64_t bits, int firstNibble, int count) {
    for (int i = 0; i < count; ++i) text += digits[(bits >> (60 - 4 * (firstNibble + i))) & 0xF];
  };
  appendHex(high, 0, 8);
  text += '-';
  appendHex(high, 8, 4);
  text += '-';
  appendHex(high, 12, 4);
  text += '-';
  appendHex(low, 0, 4);
  text += '-';
  appendHex(low, 4, 12);
  return text;
}

IdentifierGenerator<std::string> makeUuidIdentifierGenerator() {
  return IdentifierGenerator<std::string>(&makeUuidString);
}

IdentifierGenerator<std::string> makeCountingIdentifierGenerator(std::string prefix) {
  auto count = std::make_shared<std::int64_t>(0);
  return IdentifierGenerator<std::string>(
      [count, prefix = std::move(prefix)] { return prefix + std::to_string(++*count); });
}

}  // namespace toolwerk
