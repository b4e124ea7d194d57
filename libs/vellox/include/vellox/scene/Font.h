#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vellox/scene/DefaultTextForm.h"

namespace vellox {

// The name under which the renderer finds a font. A free string: the renderer resolves it
// through its own table of registered and installed faces, never as a file path.
struct FontName {
  std::string rawValue;

  explicit FontName(std::string rawValue) : rawValue(std::move(rawValue)) {}

  static const FontName arial;
  static const FontName baskerville;
  static const FontName comicSans;
  static const FontName courierNew;
  static const FontName futura;
  static const FontName georgia;
  static const FontName gillSans;
  static const FontName helveticaNeue;
  static const FontName lucidaGrande;
  static const FontName menlo;
  static const FontName monaco;
  static const FontName timesNewRoman;

  // The raw string itself.
  const std::string& debugDescription() const { return rawValue; }

  bool operator==(const FontName&) const = default;
};

inline const FontName FontName::arial{"Arial"};
inline const FontName FontName::baskerville{"Baskerville"};
inline const FontName FontName::comicSans{"Comic Sans MS"};
inline const FontName FontName::courierNew{"Courier New"};
inline const FontName FontName::futura{"Futura"};
inline const FontName FontName::georgia{"Georgia"};
inline const FontName FontName::gillSans{"Gill Sans"};
inline const FontName FontName::helveticaNeue{"Helvetica Neue"};
inline const FontName FontName::lucidaGrande{"Lucida Grande"};
inline const FontName FontName::menlo{"Menlo"};
inline const FontName FontName::monaco{"Monaco"};
inline const FontName FontName::timesNewRoman{"Times New Roman"};

// A font's stylistic alternate set, by its number 1...20.
enum class FontStylisticAlternate : std::int64_t {
  one = 1, two, three, four, five, six, seven, eight, nine, ten,
  eleven, twelve, thirteen, fourteen, fifteen, sixteen, seventeen, eighteen, nineteen, twenty
};

// Absent outside 1...20.
std::optional<FontStylisticAlternate> fontStylisticAlternate(std::int64_t rawValue);
constexpr std::int64_t rawValue(FontStylisticAlternate alternate) {
  return static_cast<std::int64_t>(alternate);
}
std::string_view toString(FontStylisticAlternate alternate);
// No debug text of its own: two, or Vellox.FontStylisticAlternate.two when nested.
std::string defaultTextForm(FontStylisticAlternate alternate, TextNesting nesting);

class Font {
 public:
  static constexpr std::string_view debugTypeName = "Font";

  // letterSpacing: extra space between characters; absent keeps the font's own spacing.
  Font(FontName name, float size, std::optional<float> letterSpacing,
       std::vector<FontStylisticAlternate> stylisticAlternates)
      : name_(std::move(name)),
        size_(size),
        letterSpacing_(letterSpacing),
        stylisticAlternates_(std::move(stylisticAlternates)) {}

  const FontName& name() const { return name_; }
  float size() const { return size_; }
  const std::optional<float>& letterSpacing() const { return letterSpacing_; }
  const std::vector<FontStylisticAlternate>& stylisticAlternates() const { return stylisticAlternates_; }

  // Font(name=Arial, size=13.0, letterSpacing=nil, stylisticAlternates=[Vellox.FontStylisticAlternate.two]).
  std::string debugDescription() const;

  bool operator==(const Font&) const = default;

 private:
  FontName name_;
  float size_;
  std::optional<float> letterSpacing_;
  std::vector<FontStylisticAlternate> stylisticAlternates_;
};

}  // namespace vellox

template <>
struct std::hash<vellox::FontName> {
  std::size_t operator()(const vellox::FontName& name) const noexcept {
    return std::hash<std::string>{}(name.rawValue);
  }
};

template <>
struct std::hash<vellox::Font> {
  std::size_t operator()(const vellox::Font& font) const noexcept;
};
