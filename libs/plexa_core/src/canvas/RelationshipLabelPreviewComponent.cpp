#include "plexa_core/canvas/RelationshipLabelPreviewComponent.h"

#include <array>
#include <vector>

#include "plexa_core/canvas/RelationshipLabelCaptionMeasurer.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/diagram/RelationshipLabelPlacement.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"

namespace plexa_core {

RelationshipLabelCaptionDescriptor captionDescriptorForLabelPreview(const RelationshipLabelPreviewDescriptor& previewDescriptor) {
  if (const auto* sample = previewDescriptor.getIf<RelationshipLabelPreviewDescriptor::Sample>())
    return RelationshipLabelCaptionDescriptor::previewSample(sample->previewString);
  return RelationshipLabelCaptionDescriptor::previewDuplicated(
      previewDescriptor.as<RelationshipLabelPreviewDescriptor::Duplication>().descriptor.caption);
}

namespace {

// Where a new label with the caption would go on the route, measured at the base zoom level.
plexa_model::RelationshipLabelGeometry labelPreviewInitialGeometry(const plexa_model::RelationshipLabelCaption& caption,
                                                                   const plexa_model::RelationshipGeometry& relationshipGeometry,
                                                                   const plexa_model::RelationshipLabelStyle& labelStyle,
                                                                   const CanvasScaleContext& scaleContext,
                                                                   const vellox::TextMeasurer& textMeasurer) {
  RelationshipLabelCaptionMeasurer measurer(textMeasurer, scaleContext.withBaseZoomLevel());
  return plexa_model::computeInitialRelationshipLabelGeometry(plexa_model::RelationshipLabelPosition::body,
                                                              relationshipGeometry, labelStyle, caption, measurer);
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipLabelPreviewComponentLayout::computeFor(
    const RelationshipLabelPreviewDescriptor& previewDescriptor, const plexa_model::RelationshipGeometry& relationshipGeometry,
    const plexa_model::RelationshipTypeAttributes& typeAttributes, const CanvasScaleContext& scaleContext,
    const vellox::TextMeasurer& textMeasurer) {
  const plexa_model::RelationshipLabelStyle& labelStyle = typeAttributes.labelStyle;
  const auto computeLabelGeometry = [&]() -> plexa_model::RelationshipLabelGeometry {
    if (const auto* sample = previewDescriptor.getIf<RelationshipLabelPreviewDescriptor::Sample>())
      return labelPreviewInitialGeometry(plexa_model::RelationshipLabelCaption(sample->previewString),
                                         relationshipGeometry, labelStyle, scaleContext, textMeasurer);
    const RelationshipLabelDuplicationPreviewDescriptor& duplication =
        previewDescriptor.as<RelationshipLabelPreviewDescriptor::Duplication>().descriptor;
    if (const auto* existing =
            duplication.geometrySpecification.getIf<RelationshipLabelDuplicationGeometrySpecification::Existing>())
      return existing->geometry;
    return labelPreviewInitialGeometry(duplication.caption, relationshipGeometry, labelStyle, scaleContext, textMeasurer);
  };
  const plexa_model::RelationshipLabelGeometry labelGeometry = computeLabelGeometry();

  BodyLayout bodyLayout = RelationshipLabelBodyComponentLayout::computeFor(
      labelGeometry, captionDescriptorForLabelPreview(previewDescriptor), scaleContext);
  std::optional<ConnectionLineLayout> connectionLineLayout;
  if (previewDescriptor.is<RelationshipLabelPreviewDescriptor::Duplication>())
    connectionLineLayout = RelationshipLabelConnectionLineComponentLayout::computeFor(
        labelGeometry, relationshipGeometry.connectionPointForLabel(plexa_model::RelationshipLabelPosition::body),
        scaleContext);

  // An absent line adds the null rectangle, which the union skips.
  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(
      std::array{bodyLayout.frame(), connectionLineLayout ? connectionLineLayout->frame() : vellox::Rect::null});
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  if (connectionLineLayout) connectionLineLayout = std::move(*connectionLineLayout).translated(shift);
  return vellox::AbsoluteLayout<Layout>(
      unionFrame.origin, Layout(unionFrame.size, std::move(bodyLayout).translated(shift), std::move(connectionLineLayout)));
}

template vellox::AbsoluteLayout<RelationshipLabelPreviewComponentLayout>
RelationshipLabelPreviewComponentLayout::computeFor<RelationshipLabelPreviewComponentLayout>(
    const RelationshipLabelPreviewDescriptor&, const plexa_model::RelationshipGeometry&,
    const plexa_model::RelationshipTypeAttributes&, const CanvasScaleContext&, const vellox::TextMeasurer&);

namespace {

vellox::CompositeComponent labelPreviewBody(const RelationshipLabelPreviewComponentLayout& layout,
                                            const RelationshipLabelCaptionDescriptor& captionDescriptor,
                                            const plexa_model::RelationshipLabelStyle& labelStyle,
                                            const plexa_model::RelationshipThemeValues& themeValues) {
  // The connection line if there is one, then the body, straight into the composite's own list.
  std::vector<vellox::AbsoluteComponent> children;
  children.reserve(2);
  if (layout.connectionLineLayout())
    children.push_back(vellox::absolute(*layout.connectionLineLayout(),
                                        [&](const RelationshipLabelConnectionLineComponentLayout& lineLayout) {
                                          return RelationshipLabelConnectionLineComponent(lineLayout, themeValues);
                                        }));
  children.push_back(vellox::absolute(layout.bodyLayout(), [&](const RelationshipLabelBodyComponentLayout& bodyLayout) {
    return RelationshipLabelBodyComponent(bodyLayout, captionDescriptor, labelStyle,
                                          RelationshipLabelBodyAppearance::forTypedPreview, themeValues);
  }));
  return vellox::CompositeComponent(layout.size(), vellox::CompositeComponentLabel::composite, std::move(children));
}

}  // namespace

RelationshipLabelPreviewComponent::RelationshipLabelPreviewComponent(
    RelationshipLabelPreviewComponentLayout layout, const RelationshipLabelCaptionDescriptor& captionDescriptor,
    plexa_model::RelationshipLabelStyle labelStyle, const plexa_model::RelationshipThemeValues& relationshipThemeValues)
    : CustomComponentOf(labelPreviewBody(layout, captionDescriptor, labelStyle, relationshipThemeValues)),
      layout_(std::move(layout)),
      captionDescriptor_(captionDescriptor),
      labelStyle_(labelStyle) {}

}  // namespace plexa_core
