#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// Whether an element's body shows its geometry overlay (a debug setting).
struct ElementBodyDebugAppearance {
  bool showsGeometryOverlay = false;

  bool operator==(const ElementBodyDebugAppearance&) const = default;
  std::string debugDescription() const;
};

// The grid frame, the canvas body frame and the body shapes of an element, in the local
// coordinates of their union.
class ElementBodyDebugGeometryOverlayComponentLayout {
 public:
  ElementBodyDebugGeometryOverlayComponentLayout(const vellox::Size& size, const vellox::Rect& modelFrameRect,
                                                 const vellox::Rect& canvasFrameRect, std::vector<vellox::Shape> shapes)
      : size_(size), modelFrameRect_(modelFrameRect), canvasFrameRect_(canvasFrameRect), shapes_(std::move(shapes)) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  template <class Layout = ElementBodyDebugGeometryOverlayComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  // The element frame on the grid lines, unadjusted.
  const vellox::Rect& modelFrameRect() const { return modelFrameRect_; }
  const vellox::Rect& canvasFrameRect() const { return canvasFrameRect_; }
  // Back to front.
  const std::vector<vellox::Shape>& shapes() const { return shapes_; }

  bool operator==(const ElementBodyDebugGeometryOverlayComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Rect modelFrameRect_;
  vellox::Rect canvasFrameRect_;
  std::vector<vellox::Shape> shapes_;
};

// Thin red outlines over the body: the grid frame dashed, the body frame and every body shape
// solid. One point wide at every zoom, as a debug aid must stay readable.
class ElementBodyDebugGeometryOverlayComponent
    : public vellox::CustomComponentOf<ElementBodyDebugGeometryOverlayComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementBodyDebugGeometryOverlayComponent";

  explicit ElementBodyDebugGeometryOverlayComponent(ElementBodyDebugGeometryOverlayComponentLayout layout);

  const ElementBodyDebugGeometryOverlayComponentLayout& layout() const { return layout_; }

 private:
  ElementBodyDebugGeometryOverlayComponentLayout layout_;
};

}  // namespace plexa_core
