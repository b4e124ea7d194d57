#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementBodyComponent.h"
#include "plexa_core/canvas/ElementTypedPreviewDescriptor.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// An element that is not in the diagram, laid out as the element body of its type would be:
// the preview is exactly the body's frame, with the body at its origin.
class ElementTypedPreviewComponentLayout {
 public:
  ElementTypedPreviewComponentLayout(const vellox::Size& size, vellox::AbsoluteLayout<ElementBodyComponentLayout> bodyLayout)
      : size_(size), bodyLayout_(std::move(bodyLayout)) {}

  // In canvas coordinates. The grid geometry is measured at the base zoom level, so the
  // previewed element has the same grid size at every zoom; the body itself is laid out at the
  // context's current zoom. The measurer is asked nothing about sizing when a duplicate keeps
  // its geometry. A template only because AbsoluteLayout checks its argument's size() when it
  // is named, and this class is not complete yet here.
  template <class Layout = ElementTypedPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const ElementTypedPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementBodyComponentLayout>& bodyLayout() const { return bodyLayout_; }

  bool operator==(const ElementTypedPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementBodyComponentLayout> bodyLayout_;
};

// The element body in the typed-preview look. By case: a drag insertion shows the placeholder
// under the deep shadow; a drag duplication the duplicated caption (or the placeholder for an
// empty one) under the deep shadow; a selected type the placeholder under the regular shadow,
// the whole drawn at 0.6 opacity; an edited type and the type editor the sample text under the
// regular shadow.
class ElementTypedPreviewComponent : public vellox::CustomComponentOf<ElementTypedPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementTypedPreviewComponent";
  // The opacity of a selected type's preview.
  static constexpr double selectedTypeAlpha = 0.6;

  // The colours of the type's scheme and the shared element colours are read while the tree is
  // built and not kept.
  ElementTypedPreviewComponent(ElementTypedPreviewComponentLayout layout, ElementTypedPreviewDescriptor previewDescriptor,
                               const plexa_model::ThemeValues& themeValues);

  const ElementTypedPreviewComponentLayout& layout() const { return layout_; }
  const ElementTypedPreviewDescriptor& previewDescriptor() const { return previewDescriptor_; }

 private:
  ElementTypedPreviewComponentLayout layout_;
  ElementTypedPreviewDescriptor previewDescriptor_;
};

}  // namespace plexa_core
