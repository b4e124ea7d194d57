#include "plexa_core/canvas/RelationshipInteractionPreviewComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/ThemeColorConversion.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/ShapeFillSpan.h"
#include "vellox/scene/Shadow.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

namespace {

// The line first, the dots over it, all in one colour.
vellox::CompositeComponent interactionPreviewCopyBody(const RelationshipInteractionPreviewCopyComponentLayout& layout,
                                                      const vellox::Color& color) {
  const auto dot = [&color](const RelationshipInteractionPreviewCircleLayout& circleLayout) {
    return vellox::ellipse(circleLayout.size(), vellox::defaultShapeFillSpan,
                           vellox::FillStyle(color, vellox::defaultFillRule), std::nullopt);
  };
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {
      vellox::absolute(layout.pathLayout(),
                       [&color](const RelationshipInteractionPreviewPathLayout& pathLayout) {
                         return vellox::path(pathLayout.path(), pathLayout.size(), std::nullopt,
                                             vellox::StrokeStyle(color, pathLayout.strokeWidth(), vellox::LineCap::round,
                                                                 vellox::LineJoin::round(), std::nullopt));
                       }),
      vellox::absolute(layout.sourceEndCircleLayout(), dot), vellox::absolute(layout.targetEndCircleLayout(), dot)};
  return vellox::composite(layout.size(), children);
}

vellox::Color interactionPreviewInnerColor(RelationshipInteractionPreviewAppearance appearance,
                                           const plexa_model::RelationshipThemeValues& themeValues,
                                           const vellox::Color& dynamicDragInnerColor) {
  return appearance == RelationshipInteractionPreviewAppearance::drag
             ? dynamicDragInnerColor
             : theme_color::velloxColor(themeValues.outlinePreviewHoverInnerColor);
}

vellox::CompositeComponent interactionPreviewInnerBody(const RelationshipInteractionPreviewInnerComponentLayout& layout,
                                                       RelationshipInteractionPreviewAppearance appearance,
                                                       const plexa_model::RelationshipThemeValues& themeValues,
                                                       const vellox::Color& dynamicDragInnerColor) {
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {
      vellox::absolute(layout.backgroundLayout(),
                       [&](const RelationshipInteractionPreviewBackgroundComponentLayout& background) {
                         return RelationshipInteractionPreviewBackgroundComponent(background, themeValues);
                       }),
      vellox::absolute(layout.foregroundLayout(),
                       [&](const RelationshipInteractionPreviewForegroundComponentLayout& foreground) {
                         return RelationshipInteractionPreviewForegroundComponent(foreground, appearance, themeValues,
                                                                                  dynamicDragInnerColor);
                       })};
  return vellox::composite(layout.size(), children);
}

}  // namespace

RelationshipInteractionPreviewBackgroundComponent::RelationshipInteractionPreviewBackgroundComponent(
    RelationshipInteractionPreviewBackgroundComponentLayout layout,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(
          interactionPreviewCopyBody(layout, theme_color::velloxColor(relationshipThemeValues.outlinePreviewOuterColor))),
      layout_(std::move(layout)) {}

RelationshipInteractionPreviewForegroundComponent::RelationshipInteractionPreviewForegroundComponent(
    RelationshipInteractionPreviewForegroundComponentLayout layout, RelationshipInteractionPreviewAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(interactionPreviewCopyBody(
          layout, interactionPreviewInnerColor(appearance, relationshipThemeValues, dynamicDragInnerColor))),
      layout_(std::move(layout)),
      appearance_(appearance) {}

RelationshipInteractionPreviewInnerComponent::RelationshipInteractionPreviewInnerComponent(
    RelationshipInteractionPreviewInnerComponentLayout layout, RelationshipInteractionPreviewAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(interactionPreviewInnerBody(layout, appearance, relationshipThemeValues, dynamicDragInnerColor)),
      layout_(std::move(layout)),
      appearance_(appearance) {}

RelationshipInteractionPreviewComponent::RelationshipInteractionPreviewComponent(
    vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout> layout,
    RelationshipInteractionPreviewAppearance appearance,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(vellox::shadow(
          vellox::Shadow(layout.shadowLayout(), theme_color::velloxColor(relationshipThemeValues.outlinePreviewShadowColor)),
          RelationshipInteractionPreviewInnerComponent(layout.wrappedLayout(), appearance, relationshipThemeValues,
                                                       dynamicDragInnerColor))),
      layout_(std::move(layout)),
      appearance_(appearance) {}

}  // namespace plexa_core

namespace plexa_core {

ShadowedRelationshipInteractionPreviewLayout computeShadowedRelationshipInteractionPreviewLayout(
    const RelationshipInteractionPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  const float h = scaleContext.dimensions.handleScaleFactor();
  return RelationshipInteractionPreviewInnerComponentLayout::computeFor(previewDescriptor, scaleContext)
      .withShadow(vellox::ShadowLayout(-h, 3 * h));
}

}  // namespace plexa_core
