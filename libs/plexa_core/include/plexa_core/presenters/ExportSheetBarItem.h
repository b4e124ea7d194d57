#pragma once

#include <string_view>
#include <variant>

namespace plexa_core {

// A pane of the export sheet.
enum class ExportSheetFormat { pdf, image };

// Which artwork the image pane's bar item shows, after the operating system's version.
enum class ExportSheetImageBarItemVariant {
  catalina,
  bigSur,
  monterey,
};

inline constexpr ExportSheetImageBarItemVariant exportSheetImageBarItemVariantLatest =
    ExportSheetImageBarItemVariant::monterey;

// By the version text's prefix, the first match winning: "10.15" catalina, "10.16" or "11"
// bigSur, "12" monterey, anything else the latest. Prefixes are compared as text, so "110.0"
// begins with "11".
ExportSheetImageBarItemVariant exportSheetImageBarItemVariant(std::string_view systemVersionString);

std::string_view toString(ExportSheetImageBarItemVariant variant);

// An item of the sheet's pane bar: the image pane's with its artwork, or the PDF pane's.
class ExportSheetBarItem {
 public:
  struct Image {
    ExportSheetImageBarItemVariant variant;
    bool operator==(const Image&) const = default;
  };
  struct PDF {
    bool operator==(const PDF&) const = default;
  };

  static ExportSheetBarItem image(ExportSheetImageBarItemVariant variant) { return ExportSheetBarItem(Image{variant}); }
  static ExportSheetBarItem pdf() { return ExportSheetBarItem(PDF{}); }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  bool operator==(const ExportSheetBarItem&) const = default;

 private:
  using Case = std::variant<Image, PDF>;
  explicit ExportSheetBarItem(Case value) : case_(value) {}
  Case case_;
};

}  // namespace plexa_core
