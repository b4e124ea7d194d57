#include "plexa_core/canvas/RelationshipUntypedPreviewComponent.h"

#include <optional>
#include <vector>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/Component.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

std::string RelationshipUntypedPreviewDescriptor::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("geometry", geometry)
      .addBodyComponent("sourceAttachmentDescriptor", sourceAttachmentDescriptor)
      .addBodyComponent("targetAttachmentDescriptor", targetAttachmentDescriptor)
      .build();
}

std::string_view toString(RelationshipUntypedPreviewPathInstance instance) {
  switch (instance) {
    case RelationshipUntypedPreviewPathInstance::outer: return "outer";
    case RelationshipUntypedPreviewPathInstance::inner: return "inner";
  }
  return "";
}

namespace {

vellox::AbsoluteLayout<RelationshipUntypedPreviewPathComponentLayout> untypedPreviewPathLayout(const vellox::Path& path,
                                                                                              float strokeWidth) {
  const vellox::Rect frame = path.boundingRect().insetting(-strokeWidth / 2);
  return vellox::AbsoluteLayout<RelationshipUntypedPreviewPathComponentLayout>(
      frame.origin,
      RelationshipUntypedPreviewPathComponentLayout(frame.size, path.translated(frame.origin.vector().negated()), strokeWidth));
}

}  // namespace

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipUntypedPreviewComponentLayout::computeFor(
    const RelationshipUntypedPreviewDescriptor& previewDescriptor, const CanvasScaleContext& scaleContext) {
  const float z = scaleContext.dimensions.scale.zoomFactor();
  const float innerWidth = 2 * z;
  // 1.5z of the outer line shows on each side of the inner one.
  const float outerWidth = innerWidth + 2 * (1.5f * z);
  // A placeholder has no heads: its ends stop where those of a relationship without heads do.
  const vellox::Path path = RelationshipCanvasGeometryComputation(scaleContext)
                                .computeCanvasPath(previewDescriptor.geometry.route(), plexa_model::RelationshipHeadKind::none,
                                                   plexa_model::RelationshipHeadKind::none,
                                                   previewDescriptor.sourceAttachmentDescriptor,
                                                   previewDescriptor.targetAttachmentDescriptor);
  PathLayout outer = untypedPreviewPathLayout(path, outerWidth);
  PathLayout inner = untypedPreviewPathLayout(path, innerWidth);
  const vellox::Rect unionFrame = vellox::Rect::formingUnionOf(std::vector{outer.frame(), inner.frame()});
  const vellox::Vector shift = unionFrame.origin.vector().negated();
  return vellox::AbsoluteLayout<Layout>(
      unionFrame.origin, Layout(unionFrame.size, std::move(outer).translated(shift), std::move(inner).translated(shift)));
}

template vellox::AbsoluteLayout<RelationshipUntypedPreviewComponentLayout>
RelationshipUntypedPreviewComponentLayout::computeFor<RelationshipUntypedPreviewComponentLayout>(
    const RelationshipUntypedPreviewDescriptor&, const CanvasScaleContext&);

namespace {

vellox::RelativeComponent untypedPreviewPathBody(const RelationshipUntypedPreviewPathComponentLayout& layout,
                                                 RelationshipUntypedPreviewPathInstance pathInstance,
                                                 const plexa_model::ThemeValues& themeValues) {
  const plexa_model::ThemeColor& color = pathInstance == RelationshipUntypedPreviewPathInstance::outer
                                             ? themeValues.untypedObjectPreviewStrokeColor
                                             : themeValues.untypedObjectPreviewFillColor;
  return vellox::path(layout.path(), layout.size(), std::nullopt,
                      vellox::StrokeStyle(theme_color::velloxColor(color), layout.strokeWidth(), vellox::LineCap::round,
                                          vellox::LineJoin::round(), std::nullopt));
}

vellox::CompositeComponent untypedPreviewBody(const RelationshipUntypedPreviewComponentLayout& layout,
                                              const plexa_model::ThemeValues& themeValues) {
  const auto line = [&](RelationshipUntypedPreviewPathInstance pathInstance) {
    return [&themeValues, pathInstance](const RelationshipUntypedPreviewPathComponentLayout& pathLayout) {
      return RelationshipUntypedPreviewPathComponent(pathLayout, pathInstance, themeValues);
    };
  };
  const std::vector<std::optional<vellox::AbsoluteComponent>> children = {
      vellox::absolute(layout.outerPathLayout(), line(RelationshipUntypedPreviewPathInstance::outer)),
      vellox::absolute(layout.innerPathLayout(), line(RelationshipUntypedPreviewPathInstance::inner))};
  return vellox::composite(layout.size(), children);
}

}  // namespace

RelationshipUntypedPreviewPathComponent::RelationshipUntypedPreviewPathComponent(
    RelationshipUntypedPreviewPathComponentLayout layout, RelationshipUntypedPreviewPathInstance pathInstance,
    const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(untypedPreviewPathBody(layout, pathInstance, themeValues)),
      layout_(std::move(layout)),
      pathInstance_(pathInstance) {}

RelationshipUntypedPreviewComponent::RelationshipUntypedPreviewComponent(RelationshipUntypedPreviewComponentLayout layout,
                                                                         const plexa_model::ThemeValues& themeValues)
    : CustomComponentOf(untypedPreviewBody(layout, themeValues)), layout_(std::move(layout)) {}

}  // namespace plexa_core
