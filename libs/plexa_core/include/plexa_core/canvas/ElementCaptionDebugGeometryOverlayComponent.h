#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Rect.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"

namespace plexa_core {

// A debug aid over an element's caption: the rectangles and shapes that place the caption text,
// at the current zoom, everything in the layout's own coordinates.
class ElementCaptionDebugGeometryOverlayComponentLayout {
 public:
  ElementCaptionDebugGeometryOverlayComponentLayout(const vellox::Size& size, const vellox::Rect& modelFrameRect,
                                                    const vellox::Rect& canvasFrameRect,
                                                    const vellox::Rect& containerInsetRect,
                                                    std::vector<vellox::Rect> containerInsetCompensationRects,
                                                    std::optional<vellox::Shape> hitTestShape,
                                                    std::optional<vellox::Shape> exclusionShape)
      : size_(size),
        modelFrameRect_(modelFrameRect),
        canvasFrameRect_(canvasFrameRect),
        containerInsetRect_(containerInsetRect),
        containerInsetCompensationRects_(std::move(containerInsetCompensationRects)),
        hitTestShape_(std::move(hitTestShape)),
        exclusionShape_(std::move(exclusionShape)) {}

  // At the union's origin, canvas coordinates. A template for the reason given at
  // ElementCaptionStaticTextComponentLayout::computeFor.
  template <class Layout = ElementCaptionDebugGeometryOverlayComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::ElementGeometry& elementGeometry,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  // The shape's caption frame.
  const vellox::Rect& modelFrameRect() const { return modelFrameRect_; }
  // The caption rectangle the caption texts are placed on.
  const vellox::Rect& canvasFrameRect() const { return canvasFrameRect_; }
  // The caption rectangle less the text container's inset (as computed, negative kept).
  const vellox::Rect& containerInsetRect() const { return containerInsetRect_; }
  // The strips compensating an odd caption frame height; possibly none.
  const std::vector<vellox::Rect>& containerInsetCompensationRects() const { return containerInsetCompensationRects_; }
  // The body outline inset by 3 × d, for shapes whose caption container has a hit-test shape.
  const std::optional<vellox::Shape>& hitTestShape() const { return hitTestShape_; }
  const std::optional<vellox::Shape>& exclusionShape() const { return exclusionShape_; }

  bool operator==(const ElementCaptionDebugGeometryOverlayComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Rect modelFrameRect_;
  vellox::Rect canvasFrameRect_;
  vellox::Rect containerInsetRect_;
  std::vector<vellox::Rect> containerInsetCompensationRects_;
  std::optional<vellox::Shape> hitTestShape_;
  std::optional<vellox::Shape> exclusionShape_;
};

// Caption frame dashed, caption rectangle solid, container inset dotted, compensation strips
// filled cyan, hit-test shape solid, exclusion shape dotted; lines 1 point wide at every zoom.
class ElementCaptionDebugGeometryOverlayComponent
    : public vellox::CustomComponentOf<ElementCaptionDebugGeometryOverlayComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementCaptionDebugGeometryOverlayComponent";

  explicit ElementCaptionDebugGeometryOverlayComponent(ElementCaptionDebugGeometryOverlayComponentLayout layout);

  const ElementCaptionDebugGeometryOverlayComponentLayout& layout() const { return layout_; }

 private:
  ElementCaptionDebugGeometryOverlayComponentLayout layout_;
};

}  // namespace plexa_core
