#include "plexa_core/services/FormattedString.h"

#include <charconv>
#include <vector>

namespace plexa_core {

std::string fillPlaceholders(std::string_view format,
                             const std::function<std::optional<std::string>(const FormatPlaceholder&)>& filler) {
  std::string result;
  result.reserve(format.size() + 16);
  std::size_t nextArgument = 0;
  std::size_t position = 0;
  while (position < format.size()) {
    const std::size_t percent = format.find('%', position);
    if (percent == std::string_view::npos) {
      result.append(format.substr(position));
      break;
    }
    result.append(format.substr(position, percent - position));
    std::size_t cursor = percent + 1;
    if (cursor < format.size() && format[cursor] == '%') {
      result += '%';
      position = cursor + 1;
      continue;
    }
    // An optional "n$" names the argument's position (from 1).
    std::optional<std::size_t> explicitIndex;
    std::size_t number = 0;
    const char* digitsEnd = format.data() + cursor;
    auto [end, error] = std::from_chars(format.data() + cursor, format.data() + format.size(), number);
    if (error == std::errc() && end != format.data() + cursor && end < format.data() + format.size() && *end == '$' &&
        number >= 1) {
      explicitIndex = number - 1;
      digitsEnd = end + 1;
    }
    cursor = static_cast<std::size_t>(digitsEnd - format.data());
    if (cursor < format.size() && (format[cursor] == '@' || format[cursor] == 'd')) {
      FormatPlaceholder placeholder{format[cursor] == '@' ? FormatPlaceholder::Kind::text
                                                          : FormatPlaceholder::Kind::integer,
                                    explicitIndex.value_or(nextArgument)};
      if (!explicitIndex) ++nextArgument;
      if (auto filled = filler(placeholder)) {
        result += *filled;
      } else {
        result.append(format.substr(percent, cursor + 1 - percent));
      }
      position = cursor + 1;
      continue;
    }
    result += '%';
    position = percent + 1;
  }
  return result;
}

std::string formattedString(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  const std::vector<FormatArgument> values(arguments);
  return fillPlaceholders(format, [&](const FormatPlaceholder& placeholder) -> std::optional<std::string> {
    if (placeholder.argumentIndex >= values.size()) return std::nullopt;
    const FormatArgument& argument = values[placeholder.argumentIndex];
    if (const auto* text = std::get_if<std::string_view>(&argument)) return std::string(*text);
    return std::to_string(std::get<std::int64_t>(argument));
  });
}

}  // namespace plexa_core
