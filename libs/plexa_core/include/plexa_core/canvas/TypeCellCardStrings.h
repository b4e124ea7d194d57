#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace plexa_core {

// The two sample texts that type cards print, for element captions and relationship labels
// alike; the application looks them up once per process and hands them on with the document's
// strings.
struct TypeCellCardStrings {
  // Printed by a card whose font options do not include code (regular, bold, italic, underlined).
  std::string regularPreviewString;
  // Printed by a card whose font options include code.
  std::string codePreviewString;

  struct Entry {
    std::string_view key;
    std::string_view englishDefault;
  };
  // The keys and English defaults, in field order.
  static constexpr std::array<Entry, 2> entries{{
      {"palette.item.cardPreview.regular", "Aa"},
      {"palette.item.cardPreview.code", "<Aa>"},
  }};

  // Every text from the lookup, each falling back to its English default where the lookup has
  // none.
  static TypeCellCardStrings localized(const std::function<std::optional<std::string>(std::string_view key)>& lookup);
  static TypeCellCardStrings english() { return localized([](std::string_view) { return std::nullopt; }); }

  bool operator==(const TypeCellCardStrings&) const = default;
};

}  // namespace plexa_core
