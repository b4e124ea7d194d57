#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plexa_core {

// One placeholder of a localized format: "%@" (a text) or "%d" (an integer), with the argument
// position it names: the next one in order, or n - 1 for "%n$@" and "%n$d", as translations
// reorder arguments.
struct FormatPlaceholder {
  enum class Kind { text, integer };
  Kind kind = Kind::text;
  std::size_t argumentIndex = 0;
};

// Fills the placeholders of `format` in one pass, so that what an argument brings in is never
// read as a format: a caption holding "%" or "%@" stays as it is. "%%" becomes "%". A placeholder
// whose filler returns nothing, and any other "%" sequence, stays as written.
std::string fillPlaceholders(std::string_view format,
                             const std::function<std::optional<std::string>(const FormatPlaceholder&)>& filler);

// An argument of `formattedString`: a text for "%@", an integer for "%d" (either serves both;
// an integer prints in decimal).
using FormatArgument = std::variant<std::string_view, std::int64_t>;

// `format` with its placeholders filled from `arguments` in order (or by position); a placeholder
// without an argument stays as written.
std::string formattedString(std::string_view format, std::initializer_list<FormatArgument> arguments);

}  // namespace plexa_core
