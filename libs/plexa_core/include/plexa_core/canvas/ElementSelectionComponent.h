#pragma once

#include <string_view>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Shape.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// The selection shapes of an element (its body shapes grown outward), moved so that the union
// of their bounding rectangles starts at the local origin.
class ElementSelectionComponentLayout {
 public:
  ElementSelectionComponentLayout(const vellox::Size& size, std::vector<vellox::Shape> shapes)
      : size_(size), shapes_(std::move(shapes)) {}

  // In canvas coordinates. A template only because AbsoluteLayout checks its argument's size()
  // when it is named, and this class is not complete yet here.
  // `canvasBodyShapes`: the element's body shapes in canvas coordinates
  // (ElementCanvasGeometryComputation::computeCanvasBodyShapes for the same frame, shape and
  // scale) when the caller has them already; worked out here otherwise.
  template <class Layout = ElementSelectionComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const plexa_model::GridRect& elementFrame,
                                                   plexa_model::ElementShape elementShape,
                                                   const CanvasScaleContext& scaleContext,
                                                   const std::vector<vellox::Shape>* canvasBodyShapes = nullptr);

  const vellox::Size& size() const { return size_; }
  const std::vector<vellox::Shape>& shapes() const { return shapes_; }

  bool operator==(const ElementSelectionComponentLayout&) const = default;

 private:
  vellox::Size size_;
  std::vector<vellox::Shape> shapes_;
};

// The shapes filled opaque inside one transparency group at the colour's alpha, so that where
// a stack's two shapes overlap the outline is no darker than elsewhere.
class ElementSelectionComponent : public vellox::CustomComponentOf<ElementSelectionComponent> {
 public:
  static constexpr std::string_view debugTypeName = "ElementSelectionComponent";

  ElementSelectionComponent(ElementSelectionComponentLayout layout, vellox::Color selectionColor);

  const ElementSelectionComponentLayout& layout() const { return layout_; }
  const vellox::Color& selectionColor() const { return selectionColor_; }

 private:
  ElementSelectionComponentLayout layout_;
  vellox::Color selectionColor_;
};

}  // namespace plexa_core
