#pragma once

#include <string_view>

#include "plexa_core/canvas/RelationshipInteractionPreviewComponentLayout.h"
#include "plexa_model/themes/ThemeValues.h"
#include "vellox/scene/Color.h"
#include "vellox/scene/CustomComponent.h"
#include "vellox/scene/RelativeLayout.h"

// The interaction preview's drawing. It holds no hit area: the anchor and element below stay
// what a hit test finds. Theme colours are drawn with their own alpha and nothing added.

namespace plexa_core {

// The outer copy, in the theme's preview outline colour.
class RelationshipInteractionPreviewBackgroundComponent
    : public vellox::CustomComponentOf<RelationshipInteractionPreviewBackgroundComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInteractionPreviewBackgroundComponent";

  RelationshipInteractionPreviewBackgroundComponent(RelationshipInteractionPreviewBackgroundComponentLayout layout,
                                                    const plexa_model::RelationshipThemeValues& relationshipThemeValues);

  const RelationshipInteractionPreviewBackgroundComponentLayout& layout() const { return layout_; }

 private:
  RelationshipInteractionPreviewBackgroundComponentLayout layout_;
};

// The inner copy: the theme's hover colour, or the system's handle colour while dragged.
class RelationshipInteractionPreviewForegroundComponent
    : public vellox::CustomComponentOf<RelationshipInteractionPreviewForegroundComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInteractionPreviewForegroundComponent";

  RelationshipInteractionPreviewForegroundComponent(RelationshipInteractionPreviewForegroundComponentLayout layout,
                                                    RelationshipInteractionPreviewAppearance appearance,
                                                    const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                                    const vellox::Color& dynamicDragInnerColor);

  const RelationshipInteractionPreviewForegroundComponentLayout& layout() const { return layout_; }
  RelationshipInteractionPreviewAppearance appearance() const { return appearance_; }

 private:
  RelationshipInteractionPreviewForegroundComponentLayout layout_;
  RelationshipInteractionPreviewAppearance appearance_;
};

// The outer copy under the inner one.
class RelationshipInteractionPreviewInnerComponent
    : public vellox::CustomComponentOf<RelationshipInteractionPreviewInnerComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInteractionPreviewInnerComponent";

  RelationshipInteractionPreviewInnerComponent(RelationshipInteractionPreviewInnerComponentLayout layout,
                                               RelationshipInteractionPreviewAppearance appearance,
                                               const plexa_model::RelationshipThemeValues& relationshipThemeValues,
                                               const vellox::Color& dynamicDragInnerColor);

  const RelationshipInteractionPreviewInnerComponentLayout& layout() const { return layout_; }
  RelationshipInteractionPreviewAppearance appearance() const { return appearance_; }

 private:
  RelationshipInteractionPreviewInnerComponentLayout layout_;
  RelationshipInteractionPreviewAppearance appearance_;
};

// Both copies under one drop shadow in the theme's preview shadow colour; the owner chooses the
// shadow's offset and blur.
class RelationshipInteractionPreviewComponent : public vellox::CustomComponentOf<RelationshipInteractionPreviewComponent> {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipInteractionPreviewComponent";

  RelationshipInteractionPreviewComponent(
      vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout> layout,
      RelationshipInteractionPreviewAppearance appearance,
      const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor);

  const vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout>& layout() const {
    return layout_;
  }
  RelationshipInteractionPreviewAppearance appearance() const { return appearance_; }

 private:
  vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout> layout_;
  RelationshipInteractionPreviewAppearance appearance_;
};

}  // namespace plexa_core

namespace plexa_core {

using ShadowedRelationshipInteractionPreviewLayout =
    vellox::AbsoluteLayout<vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout>>;

// The preview in canvas coordinates under the shadow both of its owners give it, offset (0, −h)
// (y-up, so it falls below) and blur 3h: the frame reaches 3h beyond the preview on the left,
// the right and the top, and 4h below.
ShadowedRelationshipInteractionPreviewLayout computeShadowedRelationshipInteractionPreviewLayout(
    const RelationshipInteractionPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext);

}  // namespace plexa_core
