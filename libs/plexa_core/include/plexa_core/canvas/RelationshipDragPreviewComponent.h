#pragma once

#include <string_view>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipDragPreviewDescriptor.h"
#include "plexa_core/canvas/RelationshipInteractionPreviewComponent.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"

namespace plexa_core {

// A relationship being dragged out of an element: the interaction preview along the live route,
// lifted off the canvas by its shadow, the shadow included in the frame.
class RelationshipDragPreviewComponentLayout {
 public:
  RelationshipDragPreviewComponentLayout(const vellox::Size& size,
                                         ShadowedRelationshipInteractionPreviewLayout interactionPreviewLayout)
      : size_(size), interactionPreviewLayout_(std::move(interactionPreviewLayout)) {}

  // In canvas coordinates, at the shadowed frame's top-left corner. Linear in the route's points:
  // it runs on every mouse event of the drag. A template only because AbsoluteLayout checks its
  // argument's size() when it is named, and this class is not complete yet here.
  template <class Layout = RelationshipDragPreviewComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipDragPreviewDescriptor& previewDescriptor,
                                                   const CanvasScaleContext& scaleContext);

  const vellox::Size& size() const { return size_; }
  // Relative to this layout's origin.
  const ShadowedRelationshipInteractionPreviewLayout& interactionPreviewLayout() const {
    return interactionPreviewLayout_;
  }

  bool operator==(const RelationshipDragPreviewComponentLayout&) const = default;

 private:
  vellox::Size size_;
  ShadowedRelationshipInteractionPreviewLayout interactionPreviewLayout_;
};

// The preview in its drag appearance: the inner copy in the system's handle colour that the
// owner chose for the theme's kind.
class RelationshipDragPreviewComponent : public vellox::CustomComponentOf<RelationshipDragPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipDragPreviewComponent";

  RelationshipDragPreviewComponent(RelationshipDragPreviewComponentLayout layout,
                                   const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                   const vellox::Color& dynamicDragInnerColor);

  const RelationshipDragPreviewComponentLayout& layout() const { return layout_; }

 private:
  RelationshipDragPreviewComponentLayout layout_;
};

}  // namespace plexa_core
