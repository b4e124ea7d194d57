#include "plexa_core/canvas/RelationshipTypedPreviewComponent.h"

#include <array>
#include <vector>

#include "plexa_core/canvas/RelationshipContourComponent.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipTypedPreviewComponentLayout::computeFor(
    const RelationshipTypedPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer) {
  ContourLayout contourLayout = RelationshipContourComponentLayout::computeFor(
      previewDescriptor.geometry.route(), previewDescriptor.typeAttributes, previewDescriptor.sourceAttachmentDescriptor,
      previewDescriptor.targetAttachmentDescriptor, scaleContext);
  std::optional<LabelPreviewLayout> labelPreviewLayout;
  if (previewDescriptor.labelPreviewDescriptor)
    labelPreviewLayout = RelationshipLabelPreviewComponentLayout::computeFor(
        *previewDescriptor.labelPreviewDescriptor, previewDescriptor.geometry, previewDescriptor.typeAttributes,
        scaleContext, textMeasurer);

  // An absent label adds the null rectangle, which the union skips.
  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(
      std::array{contourLayout.frame(), labelPreviewLayout ? labelPreviewLayout->frame() : vellox::Rect::null});
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  if (labelPreviewLayout) labelPreviewLayout = std::move(*labelPreviewLayout).translated(shift);
  return vellox::AbsoluteLayout<Layout>(
      unionFrame.origin,
      Layout(unionFrame.size, std::move(contourLayout).translated(shift), std::move(labelPreviewLayout)));
}

template vellox::AbsoluteLayout<RelationshipTypedPreviewComponentLayout>
RelationshipTypedPreviewComponentLayout::computeFor<RelationshipTypedPreviewComponentLayout>(
    const RelationshipTypedPreviewDescriptor&, const CanvasScaleContext&, const vellox::TextMeasurer&);

namespace {

vellox::RelativeComponent relationshipTypedPreviewBody(const RelationshipTypedPreviewComponentLayout& layout,
                                                       const RelationshipTypedPreviewDescriptor& previewDescriptor,
                                                       const plexa_model::RelationshipThemeValues& themeValues) {
  const plexa_model::RelationshipTypeAttributes& typeAttributes = previewDescriptor.typeAttributes;
  // The contour, then the label preview if there is one, straight into the composite's own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(2);
  children.push_back(
      vellox::absolute(layout.contourLayout(), [&](const RelationshipContourComponentLayout& contourLayout) {
        return RelationshipContourComponent(contourLayout, typeAttributes, themeValues);
      }));
  if (layout.labelPreviewLayout() && previewDescriptor.labelPreviewDescriptor)
    children.push_back(vellox::absolute(
        *layout.labelPreviewLayout(), [&](const RelationshipLabelPreviewComponentLayout& labelLayout) {
          return RelationshipLabelPreviewComponent(labelLayout,
                                                   captionDescriptorForLabelPreview(*previewDescriptor.labelPreviewDescriptor),
                                                   typeAttributes.labelStyle, themeValues);
        }));
  vellox::CompositeComponent composite(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
  if (previewDescriptor.kind == RelationshipTypedPreviewKind::canvasSelectedType)
    return vellox::transparent(RelationshipTypedPreviewComponent::selectedTypeAlpha, std::move(composite));
  return composite;
}

}  // namespace

RelationshipTypedPreviewComponent::RelationshipTypedPreviewComponent(
    RelationshipTypedPreviewComponentLayout layout, const RelationshipTypedPreviewDescriptor& previewDescriptor,
    const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(relationshipTypedPreviewBody(layout, previewDescriptor, relationshipThemeValues)),
      layout_(std::move(layout)),
      kind_(previewDescriptor.kind) {}

}  // namespace plexa_core
