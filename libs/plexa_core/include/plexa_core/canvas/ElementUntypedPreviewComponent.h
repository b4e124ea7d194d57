#pragma once

#include <string_view>
#include <utility>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementPreviewDescriptor.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

// The placeholder of an element being inserted before its type is chosen: two concentric
// rounded rectangles around the default frame of a `rect` element, the larger rear one under
// the smaller front one, both in the theme's untyped-object preview colours. No element type
// takes part.

namespace plexa_core {

// Names the rectangle; both are drawn alike. Hashable as every enumeration is.
enum class ElementUntypedPreviewRectInstance { rear, front };

std::string_view toString(ElementUntypedPreviewRectInstance instance);

class ElementUntypedPreviewRectComponentLayout {
 public:
  ElementUntypedPreviewRectComponentLayout(const vellox::Size& size, float strokeWidth, float cornerRadius)
      : size_(size), strokeWidth_(strokeWidth), cornerRadius_(cornerRadius) {}

  // The frame in canvas points (grid values × spacing × zoom), inset by 0.5 f for the front
  // rectangle and grown by 3 f for the rear one, f being the dimensions' zoom factor; corner
  // radius 2 f and 5.5 f, so the two outlines run parallel round the corners; outline 1.5 f.
  template <class Layout = ElementUntypedPreviewRectComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(ElementUntypedPreviewRectInstance rectInstance,
                                                   const plexa_model::GridRect& frame,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  float strokeWidth() const { return strokeWidth_; }
  float cornerRadius() const { return cornerRadius_; }

  bool operator==(const ElementUntypedPreviewRectComponentLayout&) const = default;

 private:
  vellox::Size size_;
  float strokeWidth_;
  float cornerRadius_;
};

// The rear rectangle's frame, which encloses the front one: the rear sits at the origin.
class ElementUntypedPreviewComponentLayout {
 public:
  ElementUntypedPreviewComponentLayout(const vellox::Size& size,
                                       vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout> rearRectLayout,
                                       vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout> frontRectLayout)
      : size_(size), rearRectLayout_(rearRectLayout), frontRectLayout_(frontRectLayout) {}

  // In canvas coordinates, around the default `rect` frame centred at the descriptor's point.
  template <class Layout = ElementUntypedPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const ElementUntypedPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout>& rearRectLayout() const {
    return rearRectLayout_;
  }
  const vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout>& frontRectLayout() const {
    return frontRectLayout_;
  }

  bool operator==(const ElementUntypedPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout> rearRectLayout_;
  vellox::AbsoluteLayout<ElementUntypedPreviewRectComponentLayout> frontRectLayout_;
};

// One rounded rectangle filled with the theme's untyped-preview fill colour and outlined in its
// stroke colour.
class ElementUntypedPreviewRectComponent : public vellox::CustomComponentOf<ElementUntypedPreviewRectComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementUntypedPreviewRectComponent";

  // The two colours are read while the rectangle is built and not kept.
  ElementUntypedPreviewRectComponent(ElementUntypedPreviewRectComponentLayout layout,
                                     ElementUntypedPreviewRectInstance instance,
                                     const plexa_model::ThemeValues& themeValues);

  const ElementUntypedPreviewRectComponentLayout& layout() const { return layout_; }
  ElementUntypedPreviewRectInstance instance() const { return instance_; }

 private:
  ElementUntypedPreviewRectComponentLayout layout_;
  ElementUntypedPreviewRectInstance instance_;
};

// The rear rectangle, then the front one over it.
class ElementUntypedPreviewComponent : public vellox::CustomComponentOf<ElementUntypedPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementUntypedPreviewComponent";

  ElementUntypedPreviewComponent(ElementUntypedPreviewComponentLayout layout, const plexa_model::ThemeValues& themeValues);

  const ElementUntypedPreviewComponentLayout& layout() const { return layout_; }

 private:
  ElementUntypedPreviewComponentLayout layout_;
};

}  // namespace plexa_core
