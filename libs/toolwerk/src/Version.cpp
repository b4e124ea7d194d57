#include "toolwerk/Version.h"

#include <charconv>
#include <vector>

namespace toolwerk {

namespace {

// An optional sign followed by one or more ASCII digits and nothing else, within 64 bits.
std::optional<std::int64_t> parseSignedDecimal(std::string_view piece) {
  std::string_view digits = piece;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  // from_chars takes a "-" but no "+".
  if (piece.front() == '+') piece.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Version> Version::fromString(std::string_view text) {
  std::int64_t numbers[3];
  std::size_t count = 0;
  while (!text.empty()) {
    std::size_t dot = text.find('.');
    std::string_view piece = text.substr(0, dot);
    text = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
    if (piece.empty()) continue;
    std::optional<std::int64_t> number = parseSignedDecimal(piece);
    if (!number) continue;
    if (count == 3) return std::nullopt;
    numbers[count++] = *number;
  }
  if (count != 3) return std::nullopt;
  return Version{numbers[0], numbers[1], numbers[2]};
}

std::string Version::description() const {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

}  // namespace toolwerk
