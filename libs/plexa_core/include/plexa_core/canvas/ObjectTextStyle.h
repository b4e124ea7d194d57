#pragma once

#include "plexa_model/types/ElementTypeAttributes.h"
#include "plexa_model/types/ObjectFontOptions.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/Font.h"
#include "vellox/scene/Text.h"

// The fonts and text styles of object text: element captions here, relationship-label captions
// and type cards elsewhere with size sets of their own. Font names are what the Qt text engine
// resolves against the faces registered at start-up; nothing here knows about Qt.

namespace plexa_core {

namespace font_name {
inline const vellox::FontName firaSans{"FiraSans-Regular"};
inline const vellox::FontName firaSansBold{"FiraSans-Bold"};
inline const vellox::FontName firaSansItalic{"FiraSans-Italic"};
inline const vellox::FontName firaSansBoldItalic{"FiraSans-BoldItalic"};
inline const vellox::FontName firaCode{"FiraCode-Regular"};
inline const vellox::FontName firaCodeBold{"FiraCode-Bold"};
}  // namespace font_name

// One size of object text: the point size and the letter spacing the renderer applies as kerning.
struct ObjectFontSizeSpecification {
  float size;
  float letterSpacing;

  bool operator==(const ObjectFontSizeSpecification&) const = default;
};

// The sizes of the three kinds of object text of one drawing.
struct ObjectFontSizeSpecificationSet {
  ObjectFontSizeSpecification regular;
  ObjectFontSizeSpecification bold;
  ObjectFontSizeSpecification code;

  // Every element caption text: 13/0.2, bold 13/0.4, code 12/-0.3.
  static const ObjectFontSizeSpecificationSet forElementCaption;
  // Every relationship label caption, drawn and measured: the same sizes as element captions.
  static const ObjectFontSizeSpecificationSet forRelationshipLabel;

  bool operator==(const ObjectFontSizeSpecificationSet&) const = default;
};

inline constexpr ObjectFontSizeSpecificationSet ObjectFontSizeSpecificationSet::forElementCaption{
    {13.0f, 0.2f}, {13.0f, 0.4f}, {12.0f, -0.3f}};
inline constexpr ObjectFontSizeSpecificationSet ObjectFontSizeSpecificationSet::forRelationshipLabel{
    {13.0f, 0.2f}, {13.0f, 0.4f}, {12.0f, -0.3f}};

namespace text_line_height {
// exact(18, 14): captions keep one line height whatever the font, so bold or code text never
// changes how many lines fit.
inline const vellox::TextLineHeight& forElementCaption() {
  static const vellox::TextLineHeight lineHeight = vellox::TextLineHeight::exact(18, 14);
  return lineHeight;
}
}  // namespace text_line_height

namespace font {
// Code wins over italic, and takes the code size entry even when bold; the letter spacing is
// always present, also when it is 0.
vellox::Font forObjectText(plexa_model::ObjectFontOptions options, const ObjectFontSizeSpecificationSet& sizeSpecificationSet);
}  // namespace font

// The input of an element caption's text style.
struct ElementCaptionTextStyleConfiguration {
  plexa_model::ObjectFontOptions fontOptions;
  plexa_model::ElementCaptionAlignment alignment;
  vellox::Color color;
  ObjectFontSizeSpecificationSet sizeSpecificationSet;
  vellox::TextLineHeight lineHeight;
  bool hasDebugAppearance;

  bool operator==(const ElementCaptionTextStyleConfiguration&) const = default;
};

namespace text_style {
// Underlined code is underlined thick. The debug look (yellow background, single red underline)
// replaces any underline the options ask for.
vellox::TextStyle forElementCaption(const ElementCaptionTextStyleConfiguration& configuration);
}  // namespace text_style

}  // namespace plexa_core
