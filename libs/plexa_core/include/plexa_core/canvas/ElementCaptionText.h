#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementCaptionAppearance.h"
#include "plexa_core/canvas/ScalableTextComponent.h"
#include "plexa_model/diagram/Element.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "toolwerk/IdentifierOf.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"

// The caption text of an element: editable for elements of the diagram, static for previews.
// Both are placed on the caption rectangle (the shape's caption frame less d on each side, a
// block's on the left and bottom only) and laid out in the caption container of the base zoom
// level, drawn scaled by the dimension factor d.

namespace plexa_core {

class ElementCaptionStaticTextComponentLayout {
 public:
  using TextLayout = vellox::AbsoluteLayout<vellox::ScaledLayout<ScalableTextComponentBaseLayout>>;

  ElementCaptionStaticTextComponentLayout(const vellox::Size& size, TextLayout textLayout)
      : size_(size), textLayout_(std::move(textLayout)) {}

  // At the caption rectangle's origin, canvas coordinates. A template only because
  // AbsoluteLayout checks its argument's size() when it is named, and this class is not
  // complete yet here; the one instantiation lives beside the definition.
  template <class Layout = ElementCaptionStaticTextComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::ElementGeometry& elementGeometry,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext);

  // The caption rectangle's size.
  const vellox::Size& size() const { return size_; }
  // Always at (0, 0).
  const TextLayout& textLayout() const { return textLayout_; }

  bool operator==(const ElementCaptionStaticTextComponentLayout&) const = default;

 private:
  vellox::Size size_;
  TextLayout textLayout_;
};

class ElementCaptionEditableTextComponentLayout {
 public:
  using TextLayout = vellox::AbsoluteLayout<vellox::ScaledLayout<EditableTextComponentBaseLayout>>;

  ElementCaptionEditableTextComponentLayout(const vellox::Size& size, TextLayout editableTextLayout)
      : size_(size), editableTextLayout_(std::move(editableTextLayout)) {}

  // As the static text's layout.
  template <class Layout = ElementCaptionEditableTextComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::ElementGeometry& elementGeometry,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const TextLayout& editableTextLayout() const { return editableTextLayout_; }

  bool operator==(const ElementCaptionEditableTextComponentLayout&) const = default;

 private:
  vellox::Size size_;
  TextLayout editableTextLayout_;
};

// A preview's caption: never dimmed, never in the debug look.
class ElementCaptionStaticTextComponent : public vellox::CustomComponentOf<ElementCaptionStaticTextComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionStaticTextComponent";

  ElementCaptionStaticTextComponent(ElementCaptionStaticTextComponentLayout layout, plexa_model::ElementCaption caption,
                                    plexa_model::ElementCaptionStyle captionStyle,
                                    plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementCaptionStaticTextComponentLayout& layout() const { return layout_; }
  const plexa_model::ElementCaption& caption() const { return caption_; }
  const plexa_model::ElementCaptionStyle& captionStyle() const { return captionStyle_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementCaptionStaticTextComponentLayout layout_;
  plexa_model::ElementCaption caption_;
  plexa_model::ElementCaptionStyle captionStyle_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

// The caption of an element of the diagram, drawn through an editable text component also while
// no editor is open, so that the editor can find it. Dimmed to 0.2 while the element takes part
// in a relationship attachment, edited or not.
class ElementCaptionEditableTextComponent : public vellox::CustomComponentOf<ElementCaptionEditableTextComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionEditableTextComponent";

  ElementCaptionEditableTextComponent(ElementCaptionEditableTextComponentLayout layout,
                                      toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier,
                                      plexa_model::ElementCaption caption, bool isEditing,
                                      plexa_model::ElementCaptionStyle captionStyle, ElementCaptionAppearance appearance,
                                      plexa_model::ElementSharedThemeValues elementSharedThemeValues);

  const ElementCaptionEditableTextComponentLayout& layout() const { return layout_; }
  const toolwerk::IdentifierOf<plexa_model::Element>& elementIdentifier() const { return elementIdentifier_; }
  const plexa_model::ElementCaption& caption() const { return caption_; }
  bool isEditing() const { return isEditing_; }
  const plexa_model::ElementCaptionStyle& captionStyle() const { return captionStyle_; }
  const ElementCaptionAppearance& appearance() const { return appearance_; }
  const plexa_model::ElementSharedThemeValues& elementSharedThemeValues() const { return elementSharedThemeValues_; }

 private:
  ElementCaptionEditableTextComponentLayout layout_;
  toolwerk::IdentifierOf<plexa_model::Element> elementIdentifier_;
  plexa_model::ElementCaption caption_;
  bool isEditing_;
  plexa_model::ElementCaptionStyle captionStyle_;
  ElementCaptionAppearance appearance_;
  plexa_model::ElementSharedThemeValues elementSharedThemeValues_;
};

}  // namespace plexa_core
