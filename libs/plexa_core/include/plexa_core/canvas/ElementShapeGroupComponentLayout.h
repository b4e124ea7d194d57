#pragma once

#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementShapeAppearance.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/RelativeLayout.h"

namespace plexa_core {

// One outline of an element, moved so that its bounding rectangle starts at the local origin,
// with the width of its border. The border lies inside the outline, so the frame is the
// outline's bounding rectangle.
class ElementShapeInnerComponentLayout {
 public:
  ElementShapeInnerComponentLayout(const vellox::Size& size, vellox::Shape shape, float strokeWidth)
      : size_(size), shape_(std::move(shape)), strokeWidth_(strokeWidth) {}

  // The outlines of the element in canvas coordinates, rear first; the border is 3 × d wide.
  // A template only because AbsoluteLayout checks its argument's size() when it is named, and
  // this class is not complete yet here; the one instantiation lives beside the definition.
  // `canvasBodyShapes`: the element's body shapes in canvas coordinates
  // (ElementCanvasGeometryComputation::computeCanvasBodyShapes for the same frame, shape and
  // scale) when the caller has them already; worked out here otherwise.
  template <class Layout = ElementShapeInnerComponentLayout>
  static std::vector<vellox::AbsoluteLayout<Layout>> computeFor(
      const plexa_model::GridRect& elementFrame, plexa_model::ElementShape elementShape,
      const CanvasScaleContext& scaleContext, const std::vector<vellox::Shape>* canvasBodyShapes = nullptr);

  const vellox::Size& size() const { return size_; }
  const vellox::Shape& shape() const { return shape_; }
  float strokeWidth() const { return strokeWidth_; }

  bool operator==(const ElementShapeInnerComponentLayout&) const = default;

 private:
  vellox::Size size_;
  vellox::Shape shape_;
  float strokeWidth_;
};

using ElementShapeShadowedLayout = vellox::ShadowDecoratedLayout<ElementShapeInnerComponentLayout>;

// All outlines of an element with their drop shadows, in the group's local coordinates; the
// group's frame is the union of the shadowed frames.
class ElementShapeGroupComponentLayout {
 public:
  ElementShapeGroupComponentLayout(const vellox::Size& size,
                                   std::vector<vellox::AbsoluteLayout<ElementShapeShadowedLayout>> shapeLayouts)
      : size_(size), shapeLayouts_(std::move(shapeLayouts)) {}

  // In canvas coordinates, placed at the union's origin. A template for the reason given at
  // ElementShapeInnerComponentLayout::computeFor.
  // `canvasBodyShapes` as for ElementShapeInnerComponentLayout::computeFor.
  template <class Layout = ElementShapeGroupComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(
      const plexa_model::GridRect& elementFrame, plexa_model::ElementShape elementShape,
      ElementShadowDescriptor shadowDescriptor, const CanvasScaleContext& scaleContext,
      const std::vector<vellox::Shape>* canvasBodyShapes = nullptr);

  const vellox::Size& size() const { return size_; }
  // One per outline, rear first.
  const std::vector<vellox::AbsoluteLayout<ElementShapeShadowedLayout>>& shapeLayouts() const { return shapeLayouts_; }

  bool operator==(const ElementShapeGroupComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::AbsoluteLayout<ElementShapeShadowedLayout>> shapeLayouts_;
};

}  // namespace plexa_core
