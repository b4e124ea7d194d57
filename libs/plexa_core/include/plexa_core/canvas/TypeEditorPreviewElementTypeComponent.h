#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementTypedPreviewComponent.h"
#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The type editor's sample element: the typed element preview, moved so that its frame starts
// at the local origin.
class TypeEditorPreviewElementTypeComponentLayout {
 public:
  TypeEditorPreviewElementTypeComponentLayout(const vellox::Size& size,
                                              vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout> elementPreviewLayout)
      : size_(size), elementPreviewLayout_(std::move(elementPreviewLayout)) {}

  // Placed at the typed preview's frame origin, so the drawing stays exactly where the typed
  // preview put it. The descriptor carries the type's attributes; `attributes` is taken for
  // the callers' symmetry with the other contents and does not enter the layout. A template
  // only because AbsoluteLayout checks its argument's size() when it is named.
  template <class Layout = TypeEditorPreviewElementTypeComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const ElementTypedPreviewDescriptor& previewDescriptor,
                                                   const plexa_model::ElementTypeAttributes& attributes,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout>& elementPreviewLayout() const {
    return elementPreviewLayout_;
  }

  bool operator==(const TypeEditorPreviewElementTypeComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementTypedPreviewComponentLayout> elementPreviewLayout_;
};

// Draws exactly the typed element preview of the descriptor. Theme colours are read while the
// tree is built and not kept.
class TypeEditorPreviewElementTypeComponent : public vellox::CustomComponentOf<TypeEditorPreviewElementTypeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeEditorPreviewElementTypeComponent";

  TypeEditorPreviewElementTypeComponent(TypeEditorPreviewElementTypeComponentLayout layout,
                                        ElementTypedPreviewDescriptor previewDescriptor,
                                        const plexa_model::ThemeValues& themeValues);

  const TypeEditorPreviewElementTypeComponentLayout& layout() const { return layout_; }
  const ElementTypedPreviewDescriptor& previewDescriptor() const { return previewDescriptor_; }

 private:
  TypeEditorPreviewElementTypeComponentLayout layout_;
  ElementTypedPreviewDescriptor previewDescriptor_;
};

}  // namespace plexa_core
