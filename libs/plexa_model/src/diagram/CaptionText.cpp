#include "plexa_model/diagram/CaptionText.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include <utf8proc.h>

namespace plexa_model {

namespace {

bool isAscii(std::string_view text) {
  for (char character : text)
    if (static_cast<unsigned char>(character) >= 0x80) return false;
  return true;
}

// None for text that is not valid UTF-8. The explicit length keeps embedded NUL characters.
std::optional<std::string> normalizedToNFC(std::string_view text) {
  utf8proc_uint8_t* normalized = nullptr;
  utf8proc_ssize_t length =
      utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()), static_cast<utf8proc_ssize_t>(text.size()),
                   &normalized, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(normalized, &std::free);
  if (length < 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(normalized), static_cast<std::size_t>(length));
}

}  // namespace

bool canonicallyEquivalentTexts(std::string_view lhs, std::string_view rhs) {
  if (lhs == rhs) return true;
  // ASCII text is its own normal form; a single non-ASCII character (the Kelvin sign) may still
  // normalise to ASCII, so both sides must be ASCII for this shortcut.
  if (isAscii(lhs) && isAscii(rhs)) return false;
  std::optional<std::string> normalizedLhs = normalizedToNFC(lhs);
  std::optional<std::string> normalizedRhs = normalizedToNFC(rhs);
  if (!normalizedLhs || !normalizedRhs) return false;
  return *normalizedLhs == *normalizedRhs;
}

}  // namespace plexa_model
