#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/Font.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The box of the text shown when several types are selected.
class TypeEditorPreviewMultipleSelectionComponentLayout {
 public:
  explicit TypeEditorPreviewMultipleSelectionComponentLayout(const vellox::Size& size) : size_(size) {}

  // Centred on the content's origin, as high as the text on one line and w + spacing − 1 wide
  // for a text w wide: never narrower than the text, so it is neither wrapped nor cut, with
  // room to spare so the background hides the dots beside its ends. A template only because
  // AbsoluteLayout checks its argument's size() when it is named.
  template <class Layout = TypeEditorPreviewMultipleSelectionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const std::string& string, std::int64_t gridSpacing,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }

  bool operator==(const TypeEditorPreviewMultipleSelectionComponentLayout&) const = default;

 private:
  vellox::Size size_;
};

// The text in grey, centred in its box, over a patch of the canvas background colour that masks
// the grid's dots behind it. Theme colours are read while the tree is built and not kept.
class TypeEditorPreviewMultipleSelectionComponent
    : public vellox::CustomComponentOf<TypeEditorPreviewMultipleSelectionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeEditorPreviewMultipleSelectionComponent";

  // Black at 30 %, in light and dark themes alike.
  static const vellox::Color& textColor();
  // Fira Sans 13, letter spacing 0.25; measuring and drawing use the same.
  static vellox::Font textFont();

  TypeEditorPreviewMultipleSelectionComponent(TypeEditorPreviewMultipleSelectionComponentLayout layout, std::string string,
                                              const plexa_model::ThemeValues& themeValues);

  const TypeEditorPreviewMultipleSelectionComponentLayout& layout() const { return layout_; }
  const std::string& string() const { return string_; }

 private:
  TypeEditorPreviewMultipleSelectionComponentLayout layout_;
  std::string string_;
};

}  // namespace plexa_core
