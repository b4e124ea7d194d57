#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "plexa_core/canvas/ElementShapeGroupComponentLayout.h"
#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"
#include "plexa_core/canvas/RelationshipTypedPreviewDescriptor.h"
#include "plexa_core/canvas/TypeEditorPreviewDimensions.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/themes/ThemeValues.h"
#include "plexa_model/types/ElementTypeAttributes.h"
#include "vellox/geometry/Size.h"
#include "vellox/scene/AbsoluteLayout.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/TextMeasurer.h"

namespace plexa_core {

// The type editor's sample relationship with the bodies of the two sample elements it joins, all
// relative to the top-left corner of the union of their frames.
class TypeEditorPreviewRelationshipTypeComponentLayout {
 public:
  using RelationshipPreviewLayout = vellox::AbsoluteLayout<RelationshipTypedPreviewComponentLayout>;
  using ElementShapeGroupLayout = vellox::AbsoluteLayout<ElementShapeGroupComponentLayout>;

  TypeEditorPreviewRelationshipTypeComponentLayout(const vellox::Size& size, RelationshipPreviewLayout relationshipPreviewLayout,
                                                   std::vector<ElementShapeGroupLayout> elementShapeGroupLayouts)
      : size_(size),
        relationshipPreviewLayout_(std::move(relationshipPreviewLayout)),
        elementShapeGroupLayouts_(std::move(elementShapeGroupLayouts)) {}

  // At zoom factor 1.0 with `spacing` points per grid unit, placed at the union's origin in the
  // content's coordinates. Every element is a `rect` body under the regular shadow, whatever the
  // relationship's ends say. A template only because AbsoluteLayout checks its argument's size()
  // when it is named.
  template <class Layout = TypeEditorPreviewRelationshipTypeComponentLayout>
  static vellox::AbsoluteLayout<Layout> computeFor(const RelationshipTypedPreviewDescriptor& previewDescriptor,
                                                   const std::vector<plexa_model::GridRect>& elementFrames,
                                                   const TypeEditorPreviewGridDimensions& gridDimensions,
                                                   const vellox::TextMeasurer& textMeasurer);

  const vellox::Size& size() const { return size_; }
  const RelationshipPreviewLayout& relationshipPreviewLayout() const { return relationshipPreviewLayout_; }
  // One per element frame, in the frames' order.
  const std::vector<ElementShapeGroupLayout>& elementShapeGroupLayouts() const { return elementShapeGroupLayouts_; }

  bool operator==(const TypeEditorPreviewRelationshipTypeComponentLayout&) const = default;

 private:
  vellox::Size size_;
  RelationshipPreviewLayout relationshipPreviewLayout_;
  std::vector<ElementShapeGroupLayout> elementShapeGroupLayouts_;
};

// The element bodies in colour scheme `color7` (regular look and shadow), then the relationship
// fully opaque over them, where they meet. Theme colours are read while the tree is built and
// not kept.
class TypeEditorPreviewRelationshipTypeComponent
    : public vellox::CustomComponentOf<TypeEditorPreviewRelationshipTypeComponent> {
 public:
  static constexpr std::string_view debugTypeName = "TypeEditorPreviewRelationshipTypeComponent";

  // Of both sample elements, whatever the edited type and the palette.
  static constexpr plexa_model::ElementColorScheme colorScheme = plexa_model::ElementColorScheme::color7;

  TypeEditorPreviewRelationshipTypeComponent(TypeEditorPreviewRelationshipTypeComponentLayout layout,
                                             const RelationshipTypedPreviewDescriptor& previewDescriptor,
                                             const plexa_model::ThemeValues& themeValues);

  const TypeEditorPreviewRelationshipTypeComponentLayout& layout() const { return layout_; }

 private:
  TypeEditorPreviewRelationshipTypeComponentLayout layout_;
};

}  // namespace plexa_core
