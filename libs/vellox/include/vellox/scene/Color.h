#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vellox {

// An RGBA colour with straight (not premultiplied) alpha. Every component lies in 0...1:
// creating one outside that range is a programming error, never clamped.
class Color {
 public:
  Color(double red, double green, double blue, double alpha);
  // A grey: (white, white, white, alpha).
  Color(double white, double alpha);

  double red() const { return storedRed; }
  double green() const { return storedGreen; }
  double blue() const { return storedBlue; }
  double alpha() const { return storedAlpha; }

  Color withAlpha(double alpha) const;

  // Presets. `red_`, `green_` and `blue_` carry an underscore because the components own
  // the plain names.
  static const Color clear;
  static const Color black;
  static const Color darkGray;
  static const Color gray;
  static const Color lightGray;
  static const Color white;
  static const Color red_;
  static const Color green_;
  static const Color blue_;
  static const Color cyan;
  static const Color yellow;
  static const Color magenta;
  static const Color orange;
  static const Color purple;
  static const Color brown;

  // (red=1.0, green=0.0, blue=0.0, alpha=1.0): the body alone, no label.
  std::string debugDescription() const;

  bool operator==(const Color&) const = default;

 private:
  struct Unchecked {};
  constexpr Color(Unchecked, double red, double green, double blue, double alpha)
      : storedRed(red), storedGreen(green), storedBlue(blue), storedAlpha(alpha) {}

  double storedRed;
  double storedGreen;
  double storedBlue;
  double storedAlpha;
};

inline constexpr Color Color::clear{Unchecked{}, 0, 0, 0, 0};
inline constexpr Color Color::black{Unchecked{}, 0, 0, 0, 1};
inline constexpr Color Color::darkGray{Unchecked{}, 0.333, 0.333, 0.333, 1};
inline constexpr Color Color::gray{Unchecked{}, 0.5, 0.5, 0.5, 1};
inline constexpr Color Color::lightGray{Unchecked{}, 0.667, 0.667, 0.667, 1};
inline constexpr Color Color::white{Unchecked{}, 1, 1, 1, 1};
inline constexpr Color Color::red_{Unchecked{}, 1, 0, 0, 1};
inline constexpr Color Color::green_{Unchecked{}, 0, 0.55, 0, 1};
inline constexpr Color Color::blue_{Unchecked{}, 0, 0, 1, 1};
inline constexpr Color Color::cyan{Unchecked{}, 0, 1, 1, 1};
inline constexpr Color Color::yellow{Unchecked{}, 1, 1, 0, 1};
inline constexpr Color Color::magenta{Unchecked{}, 1, 0, 1, 1};
inline constexpr Color Color::orange{Unchecked{}, 1, 0.5, 0, 1};
inline constexpr Color Color::purple{Unchecked{}, 0.5, 0, 0.5, 1};
inline constexpr Color Color::brown{Unchecked{}, 0.6, 0.4, 0.2, 1};

}  // namespace vellox

template <>
struct std::hash<vellox::Color> {
  std::size_t operator()(const vellox::Color& color) const noexcept;
};
