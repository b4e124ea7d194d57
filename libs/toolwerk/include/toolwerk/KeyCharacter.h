#pragma once

namespace toolwerk {

// The characters that keyboard handling compares key events against. The arrow keys are
// private-use code points; the view layer maps its arrow keys to them.
struct KeyCharacter {
  static constexpr char32_t carriageReturn = U'\r';
  static constexpr char32_t newLine = U'\n';
  static constexpr char32_t escape = U'\x1B';
  static constexpr char32_t arrowUp = U'\uF700';
  static constexpr char32_t arrowDown = U'\uF701';
  static constexpr char32_t arrowLeft = U'\uF702';
  static constexpr char32_t arrowRight = U'\uF703';
};

}  // namespace toolwerk
