#pragma once

#include <string>
#include <string_view>

namespace plexa_qt_shared {

// `text` on one line, for a line of the program's own: its lines joined by a space, without the
// indentation of continued lines and without the ends.
inline std::string oneLine(std::string_view text) {
  std::string line;
  bool lineEnded = false;
  for (const char character : text) {
    if (character == '\n' || character == '\r') {
      lineEnded = true;
    } else if (lineEnded && (character == ' ' || character == '\t')) {
      continue;
    } else {
      if (lineEnded && !line.empty()) line += ' ';
      lineEnded = false;
      line += character;
    }
  }
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  return line;
}

}  // namespace plexa_qt_shared
