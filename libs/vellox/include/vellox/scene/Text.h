#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "vellox/scene/Color.h"
#include "vellox/scene/Font.h"
#include "vellox/scene/TaggedUnion.h"

namespace vellox {

enum class TextAlignment { left, center, right };
std::string_view toString(TextAlignment alignment);

enum class UnderlineStyle { none, single, thick };
std::string_view toString(UnderlineStyle style);

namespace text_line_height_cases {
struct Automatic {
  bool operator==(const Automatic&) const = default;
};
struct Exact {
  float lineHeight;
  float baselineOffset;
  bool operator==(const Exact&) const = default;
};
}  // namespace text_line_height_cases

// The height of laid-out lines: the font's own, or exactly `lineHeight` with the baseline
// `baselineOffset` below each line's top.
class TextLineHeight : public TaggedUnion<text_line_height_cases::Automatic, text_line_height_cases::Exact> {
 public:
  using Automatic = text_line_height_cases::Automatic;
  using Exact = text_line_height_cases::Exact;

  static TextLineHeight automatic() { return TextLineHeight(Automatic{}); }
  static TextLineHeight exact(float lineHeight, float baselineOffset) {
    return TextLineHeight(Exact{lineHeight, baselineOffset});
  }

  std::string_view caseName() const;
  // automatic, or exact(lineHeight=18.0, baselineOffset=14.0).
  std::string debugDescription() const;

  bool operator==(const TextLineHeight&) const = default;

 private:
  using TaggedUnion::TaggedUnion;
};

struct TextStyle {
  static constexpr std::string_view debugTypeName = "TextStyle";

  Font font;
  TextAlignment alignment;
  Color color;
  std::optional<Color> backgroundColor;
  UnderlineStyle underlineStyle;
  std::optional<Color> underlineColor;
  TextLineHeight lineHeight;

  // The two optional colours are left out of the text when absent.
  std::string debugDescription() const;

  bool operator==(const TextStyle&) const = default;
};

class Text {
 public:
  static constexpr std::string_view debugTypeName = "Text";

  Text(std::string string, TextStyle style) : string_(std::move(string)), style_(std::move(style)) {}

  const std::string& string() const { return string_; }
  const TextStyle& style() const { return style_; }

  // Text(string=..., style=TextStyle(...)).
  std::string debugDescription() const;

  bool operator==(const Text&) const = default;

 private:
  std::string string_;
  TextStyle style_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::TextLineHeight> {
  std::size_t operator()(const vellox::TextLineHeight& lineHeight) const noexcept;
};

template <>
struct std::hash<vellox::TextStyle> {
  std::size_t operator()(const vellox::TextStyle& style) const noexcept;
};

template <>
struct std::hash<vellox::Text> {
  std::size_t operator()(const vellox::Text& text) const noexcept;
};
