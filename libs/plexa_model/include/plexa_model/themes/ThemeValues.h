#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "plexa_model/types/ElementTypeAttributes.h"
#include "records/values/Record.h"

namespace plexa_model {

// One colour of a theme, components in 0...1. Plain doubles: the model knows nothing of the
// canvas colour type, the core converts component by component.
class ThemeColor {
 public:
  static constexpr std::string_view debugTypeName = "ThemeColor";

  // A component outside 0...1, or NaN, is a programming error: themes are built from constants.
  ThemeColor(double red, double green, double blue, double alpha);

  // Whether the four components make a colour; what readers of outside data check first.
  static bool isValid(double red, double green, double blue, double alpha);

  double red() const { return red_; }
  double green() const { return green_; }
  double blue() const { return blue_; }
  double alpha() const { return alpha_; }

  bool operator==(const ThemeColor&) const = default;
  std::string debugDescription() const;

  // [red, green, blue, alpha] as double records.
  records::Record makeRecord() const;
  // Exactly four numbers, each in 0...1; anything else is a decoding error, never a stop.
  static ThemeColor fromRecord(const records::Record& record);

 private:
  double red_;
  double green_;
  double blue_;
  double alpha_;
};

// Picks the light or the dark pair of the appearance-dependent colours; stored as 0 or 1.
enum class ThemeKind : std::int64_t { light, dark };

std::string_view toString(ThemeKind kind);
constexpr std::int64_t recordEnumCaseCount(ThemeKind) { return 2; }

// Element body colours of one colour scheme.
struct ElementThemeValues {
  static constexpr std::string_view debugTypeName = "ElementThemeValues";

  ThemeColor backgroundColor;
  ThemeColor backgroundHighlightColor;
  ThemeColor backgroundEditColor;
  ThemeColor borderColor;
  ThemeColor borderHighlightColor;
  ThemeColor regularShadowColor;
  ThemeColor largeShadowColor;

  bool operator==(const ElementThemeValues&) const = default;
};

// One group per element colour scheme, each scheme with its own.
struct ElementThemeValuesSet {
  static constexpr std::string_view debugTypeName = "ElementThemeValuesSet";

  ElementThemeValues valuesForColorScheme0;
  ElementThemeValues valuesForColorScheme1;
  ElementThemeValues valuesForColorScheme2;
  ElementThemeValues valuesForColorScheme3;
  ElementThemeValues valuesForColorScheme4;
  ElementThemeValues valuesForColorScheme5;
  ElementThemeValues valuesForColorScheme6;
  ElementThemeValues valuesForColorScheme7;
  ElementThemeValues valuesForColorScheme8;

  const ElementThemeValues& values(ElementColorScheme forScheme) const;

  bool operator==(const ElementThemeValuesSet&) const = default;
};

// Element colours that do not depend on the colour scheme.
struct ElementSharedThemeValues {
  static constexpr std::string_view debugTypeName = "ElementSharedThemeValues";

  ThemeColor captionTextColor;
  ThemeColor captionPlaceholderTextColor;
  ThemeColor attachmentOverlayAnchorOuterColor;
  ThemeColor attachmentOverlayAnchorInnerColor;
  ThemeColor attachmentOverlayAnchorShadowColor;
  ThemeColor attachmentOverlayAreaFillColor;
  ThemeColor attachmentOverlayAreaBorderColor;

  bool operator==(const ElementSharedThemeValues&) const = default;
};

// Relationship, handle and label colours.
struct RelationshipThemeValues {
  static constexpr std::string_view debugTypeName = "RelationshipThemeValues";

  ThemeColor regularColor;
  ThemeColor headFillColor;
  ThemeColor handleShadowColor;
  ThemeColor handleOuterColor;
  ThemeColor handleHoverInnerColor;
  ThemeColor relationshipCollapsedPathColor;
  ThemeColor relationshipCollapsedPathRingFillColor;
  ThemeColor outlinePreviewShadowColor;
  ThemeColor outlinePreviewOuterColor;
  ThemeColor outlinePreviewHoverInnerColor;
  ThemeColor labelConnectionLineColor;
  ThemeColor labelBodyBackgroundColor;
  ThemeColor labelBodyBackgroundHoverColor;
  ThemeColor labelBodyBackgroundDimmedColor;
  ThemeColor labelBodyFrameColor;
  ThemeColor labelBodyShadowColor;
  ThemeColor labelCaptionTextColor;
  ThemeColor labelCaptionTextDimmedColor;

  bool operator==(const RelationshipThemeValues&) const = default;
};

// The colour table of a theme. Immutable data, safe to read from any thread.
struct ThemeValues {
  static constexpr std::string_view debugTypeName = "ThemeValues";

  ThemeKind kind;
  ThemeColor canvasBackgroundColor;
  ThemeColor canvasGridColor;
  ThemeColor selectionRectFillColor;
  ThemeColor selectionRectBorderColor;
  ElementThemeValuesSet elementValuesSet;
  ElementSharedThemeValues elementSharedValues;
  RelationshipThemeValues relationshipValues;
  ThemeColor untypedObjectPreviewFillColor;
  ThemeColor untypedObjectPreviewStrokeColor;

  const ElementThemeValues& elementValues(ElementColorScheme forScheme) const {
    return elementValuesSet.values(forScheme);
  }

  bool operator==(const ThemeValues&) const = default;

  // No record form is defined for the table: nothing of ours writes one, so writing is a
  // programming error and reading always fails with a decoding error.
  records::Record makeRecord() const;
  static ThemeValues fromRecord(const records::Record& record);
};

}  // namespace plexa_model
