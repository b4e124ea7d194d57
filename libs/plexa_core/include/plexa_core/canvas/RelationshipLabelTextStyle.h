#pragma once

#include "plexa_core/canvas/ObjectTextStyle.h"
#include "plexa_model/types/ObjectFontOptions.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/Text.h"

// The one text style of relationship label captions, drawn or measured: the label style's font,
// centred, with an exact line height, so that a measured caption and a drawn one break alike.

namespace plexa_core {

// The input of a label caption's text style.
struct RelationshipLabelTextStyleConfiguration {
  plexa_model::ObjectFontOptions fontOptions;
  vellox::Color textColor;
  ObjectFontSizeSpecificationSet fontSizeSpecificationSet;
  vellox::TextLineHeight lineHeight;
  bool hasDebugAppearance;

  bool operator==(const RelationshipLabelTextStyleConfiguration&) const = default;
};

namespace text_line_height {
// exact(18, 14), whatever the font.
inline const vellox::TextLineHeight& forRelationshipLabel() {
  static const vellox::TextLineHeight lineHeight = vellox::TextLineHeight::exact(18, 14);
  return lineHeight;
}
}  // namespace text_line_height

namespace text_style {
// Centred, no background, no underline; the debug look adds a yellow background and a single red
// underline and keeps everything else. Label styles carry no underline of their own.
vellox::TextStyle forRelationshipLabel(const RelationshipLabelTextStyleConfiguration& configuration);
}  // namespace text_style

}  // namespace plexa_core
