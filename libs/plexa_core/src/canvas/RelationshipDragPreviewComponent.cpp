#include "plexa_core/canvas/RelationshipDragPreviewComponent.h"

#include <optional>
#include <vector>

#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipDragPreviewComponentLayout::computeFor(
    const RelationshipDragPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  // Both ends go on unchanged: the interaction preview decides where the dots sit.
  const ShadowedRelationshipInteractionPreviewLayout shadowed = computeShadowedRelationshipInteractionPreviewLayout(
      RelationshipInteractionPreviewDescriptor::targetSelection(previewDescriptor.geometry.route(),
                                                                previewDescriptor.sourceAttachmentDescriptor,
                                                                previewDescriptor.targetAttachmentDescriptor),
      scaleContext);
  const vellox::Rect frame = shadowed.frame();
  return vellox::AbsoluteLayout<Layout>(
      frame.origin,
      RelationshipDragPreviewComponentLayout(frame.size, shadowed.translated(frame.origin.vector().negated())));
}

template vellox::AbsoluteLayout<RelationshipDragPreviewComponentLayout>
RelationshipDragPreviewComponentLayout::computeFor<RelationshipDragPreviewComponentLayout>(
    const RelationshipDragPreviewDescriptor&, const CanvasScaleContext&);

namespace {

vellox::CompositeComponent relationshipDragPreviewBody(const RelationshipDragPreviewComponentLayout& layout,
                                                       const plexa_model::RelationshipThemeValues& themeValues,
                                                       const vellox::Color& dynamicDragInnerColor) {
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {vellox::absolute(
      layout.interactionPreviewLayout(),
      [&](const vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout>& shadowedLayout) {
        return RelationshipInteractionPreviewComponent(shadowedLayout, RelationshipInteractionPreviewAppearance::drag,
                                                       themeValues, dynamicDragInnerColor);
      })};
  return vellox::composite(layout.size(), children);
}

}  // namespace

RelationshipDragPreviewComponent::RelationshipDragPreviewComponent(
    RelationshipDragPreviewComponentLayout layout, const plexa_model::RelationshipThemeValues& relationshipThemeValues,
    const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(relationshipDragPreviewBody(layout, relationshipThemeValues, dynamicDragInnerColor)),
      layout_(std::move(layout)) {}

}  // namespace plexa_core
