#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementBodyDebugGeometryOverlayComponent.h"
#include "plexa_core/canvas/ElementCaptionAppearance.h"
#include "plexa_core/canvas/ElementCaptionComponent.h"
#include "plexa_core/canvas/ElementDecorationComponent.h"
#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "plexa_core/canvas/ElementShapeGroupComponentLayout.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// How an element's body looks: the outlines' colours, the caption's dimming and debug look, and
// whether the body's geometry overlay is drawn.
struct ElementBodyAppearance {
  ElementShapeAppearance shapeAppearance;
  ElementCaptionAppearance captionAppearance;
  ElementBodyDebugAppearance debugAppearance;

  // Regular colours, nothing dimmed, no debug drawing: every typed preview.
  static const ElementBodyAppearance forTypedPreview;

  bool operator==(const ElementBodyAppearance&) const = default;
};

inline const ElementBodyAppearance ElementBodyAppearance::forTypedPreview{ElementShapeAppearance::forTypedPreview, {}, {}};

// Everything drawn for the element itself, apart from its selection outline and hit areas, in
// the local coordinates of the union of the children's frames. The shape group's frame takes
// in the shadows, so the body reaches beyond the outlines by their extent.
class ElementBodyComponentLayout {
 public:
  ElementBodyComponentLayout(const vellox::Size& size, vellox::AbsoluteLayout<ElementShapeGroupComponentLayout> shapeGroupLayout,
                             std::optional<vellox::AbsoluteLayout<ElementDecorationComponentLayout>> decorationLayout,
                             vellox::AbsoluteLayout<ElementCaptionComponentLayout> captionLayout,
                             std::optional<vellox::AbsoluteLayout<ElementBodyDebugGeometryOverlayComponentLayout>>
                                 debugGeometryOverlayLayout)
      : size_(size),
        shapeGroupLayout_(std::move(shapeGroupLayout)),
        decorationLayout_(std::move(decorationLayout)),
        captionLayout_(std::make_shared<const vellox::AbsoluteLayout<ElementCaptionComponentLayout>>(std::move(captionLayout))),
        debugGeometryOverlayLayout_(std::move(debugGeometryOverlayLayout)) {}

  // In canvas coordinates. Of the appearance only the caption's and the body's debug overlay
  // shape the layout; the overlay is not computed at all unless it is shown. A pure function
  // of its inputs, so typed previews and the type editor lay out bodies here too. A template
  // only because AbsoluteLayout checks its argument's size() when it is named, and this class
  // is not complete yet here.
  // `canvasBodyShapes`: the element's body shapes in canvas coordinates
  // (ElementCanvasGeometryComputation::computeCanvasBodyShapes for the same frame, shape and
  // scale) when the caller has them already; worked out here otherwise.
  template <class Layout = ElementBodyComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::ElementGeometry& elementGeometry,
                                                   const ElementCaptionDescriptor& captionDescriptor,
                                                   const plexa_model::ElementTypeAttributes& typeAttributes,
                                                   const ElementBodyAppearance& appearance,
                                                   ElementShadowDescriptor shadowDescriptor,
                                                   const CanvasScaleContext& scaleContext,
                                                   const vellox::TextMeasurer& textMeasurer,
                                                   const std::vector<vellox::Shape>* canvasBodyShapes = nullptr);

  const vellox::Size& size() const { return size_; }
  const vellox::AbsoluteLayout<ElementShapeGroupComponentLayout>& shapeGroupLayout() const { return shapeGroupLayout_; }
  // Doubled, sheet and block only.
  const std::optional<vellox::AbsoluteLayout<ElementDecorationComponentLayout>>& decorationLayout() const {
    return decorationLayout_;
  }
  const vellox::AbsoluteLayout<ElementCaptionComponentLayout>& captionLayout() const { return *captionLayout_; }
  const std::optional<vellox::AbsoluteLayout<ElementBodyDebugGeometryOverlayComponentLayout>>&
  debugGeometryOverlayLayout() const {
    return debugGeometryOverlayLayout_;
  }

  bool operator==(const ElementBodyComponentLayout& other) const {
    return size_ == other.size_ && shapeGroupLayout_ == other.shapeGroupLayout_ &&
           decorationLayout_ == other.decorationLayout_ && *captionLayout_ == *other.captionLayout_ &&
           debugGeometryOverlayLayout_ == other.debugGeometryOverlayLayout_;
  }

 private:
  vellox::Size size_;
  vellox::AbsoluteLayout<ElementShapeGroupComponentLayout> shapeGroupLayout_;
  std::optional<vellox::AbsoluteLayout<ElementDecorationComponentLayout>> decorationLayout_;
  // Shared, never changed: the caption's layout is the bulk of a body's, and the element's
  // layout and both components keep a copy of the body's.
  std::shared_ptr<const vellox::AbsoluteLayout<ElementCaptionComponentLayout>> captionLayout_;
  std::optional<vellox::AbsoluteLayout<ElementBodyDebugGeometryOverlayComponentLayout>> debugGeometryOverlayLayout_;
};

// Back to front: the outlines, the decoration, the caption, the debug overlay. The body holds no
// hit area; the element's hit areas are components of their own.
class ElementBodyComponent : public vellox::CustomComponentOf<ElementBodyComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementBodyComponent";

  // `elementThemeValues` are the theme's values for the type's colour scheme. The colours are
  // read while the body is built and not kept.
  ElementBodyComponent(ElementBodyComponentLayout layout, const ElementCaptionDescriptor& captionDescriptor,
                       const plexa_model::ElementCaptionStyle& captionStyle, ElementBodyAppearance appearance,
                       ElementShadowDescriptor shadowDescriptor, const plexa_model::ElementThemeValues& elementThemeValues,
                       const plexa_model::ElementSharedThemeValues& elementSharedThemeValues);

  const ElementBodyComponentLayout& layout() const { return layout_; }
  const ElementBodyAppearance& appearance() const { return appearance_; }
  ElementShadowDescriptor shadowDescriptor() const { return shadowDescriptor_; }

 private:
  ElementBodyComponentLayout layout_;
  ElementBodyAppearance appearance_;
  ElementShadowDescriptor shadowDescriptor_;
};

}  // namespace plexa_core
