#include "plexa_core/canvas/RelationshipSourceHoverPreviewCanvasObject.h"

#include <optional>
#include <utility>
#include <vector>

#include "plexa_core/canvas/CanvasObjectIdentifiers.h"
#include "toolwerk/FatalError.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipSourceHoverPreviewComponentLayout::computeFor(
    const RelationshipSourceHoverPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  // Before any drag there is no route yet: always the stub leaving the anchor.
  const ShadowedRelationshipInteractionPreviewLayout shadowed = computeShadowedRelationshipInteractionPreviewLayout(
      RelationshipInteractionPreviewDescriptor::sourceSelection(previewDescriptor.attachmentDescriptor), scaleContext);
  const vellox::Rect frame = shadowed.frame();
  return vellox::AbsoluteLayout<Layout>(
      frame.origin,
      RelationshipSourceHoverPreviewComponentLayout(frame.size, shadowed.translated(frame.origin.vector().negated())));
}

template vellox::AbsoluteLayout<RelationshipSourceHoverPreviewComponentLayout>
RelationshipSourceHoverPreviewComponentLayout::computeFor<RelationshipSourceHoverPreviewComponentLayout>(
    const RelationshipSourceHoverPreviewDescriptor&, const CanvasScaleContext&);

namespace {

vellox::CompositeComponent relationshipSourceHoverPreviewBody(const RelationshipSourceHoverPreviewComponentLayout& layout,
                                                              const plexa_model::RelationshipThemeValues& themeValues,
                                                              const vellox::Color& dynamicDragInnerColor) {
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {vellox::absolute(
      layout.interactionPreviewLayout(),
      [&](const vellox::ShadowDecoratedLayout<RelationshipInteractionPreviewInnerComponentLayout>& shadowedLayout) {
        return RelationshipInteractionPreviewComponent(shadowedLayout, RelationshipInteractionPreviewAppearance::hover,
                                                       themeValues, dynamicDragInnerColor);
      })};
  return vellox::composite(layout.size(), children);
}

}  // namespace

RelationshipSourceHoverPreviewComponent::RelationshipSourceHoverPreviewComponent(
    RelationshipSourceHoverPreviewComponentLayout layout,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues, const vellox::Color& dynamicDragInnerColor)
    : CustomComponentOf(relationshipSourceHoverPreviewBody(layout, relationshipThemeValues, dynamicDragInnerColor)),
      layout_(std::move(layout)) {}

RelationshipSourceHoverPreviewCanvasObject::RelationshipSourceHoverPreviewCanvasObject(
    RelationshipSourceHoverPreviewDescriptor previewDescriptor, std::shared_ptr<const plexa_model::ThemeValues> themeValues,
    std::shared_ptr<const DynamicColorSet> dynamicColorSet, SharedCanvasScaleContext scaleContext)
    : previewDescriptor_(std::move(previewDescriptor)),
      themeValues_(std::move(themeValues)),
      dynamicColorSet_(std::move(dynamicColorSet)),
      scaleContext_(std::move(scaleContext)) {
  toolwerk::precondition(themeValues_ != nullptr && dynamicColorSet_ != nullptr,
                         canvas_object_detail::nullSharedValueMessage);
}

const vellox::CanvasObjectIdentifier& RelationshipSourceHoverPreviewCanvasObject::identifier() const {
  return canvas_object_identifier::relationshipSourceHoverPreview();
}

vellox::AbsoluteComponent RelationshipSourceHoverPreviewCanvasObject::provideComponent() const {
  const vellox::Color dragInnerColor = dynamicColorSet_->colorsForTheme(themeValues_->kind).handleInnerColor;
  return vellox::absolute(
      RelationshipSourceHoverPreviewComponentLayout::computeFor(previewDescriptor_, *scaleContext_),
      [&](const RelationshipSourceHoverPreviewComponentLayout& layout) {
        return RelationshipSourceHoverPreviewComponent(layout, themeValues_->relationshipValues, dragInnerColor);
      });
}

vellox::AnyCanvasObject RelationshipSourceHoverPreviewCanvasObject::withScaleContext(SharedCanvasScaleContext scaleContext) const {
  RelationshipSourceHoverPreviewCanvasObject copy = *this;
  copy.setScaleContext(std::move(scaleContext));
  return copy;
}

void RelationshipSourceHoverPreviewCanvasObject::setThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) {
  toolwerk::precondition(themeValues != nullptr, canvas_object_detail::nullSharedValueMessage);
  themeValues_ = std::move(themeValues);
}

vellox::AnyCanvasObject RelationshipSourceHoverPreviewCanvasObject::withThemeValues(
    std::shared_ptr<const plexa_model::ThemeValues> themeValues) const {
  RelationshipSourceHoverPreviewCanvasObject copy = *this;
  copy.setThemeValues(std::move(themeValues));
  return copy;
}

}  // namespace plexa_core
