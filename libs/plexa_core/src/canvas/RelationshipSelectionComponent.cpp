#include "plexa_core/canvas/RelationshipSelectionComponent.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"
#include "vellox/geometry/Figure.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/FillStyle.h"
#include "vellox/scene/PrimitiveComponent.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipSelectionComponentLayout::computeFor(
    const plexa_model::Route& relationshipRoute, const plexa_model::RelationshipTypeAttributes& typeAttributes,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
    const CanvasScaleContext& scaleContext) {
  using plexa_model::RelationshipEnd;
  const float zoom = scaleContext.dimensions.scale.zoomFactor();
  const float lineWidth = 2 * zoom;
  const float outset = 2 * std::max(zoom, 1.0f);
  const std::vector<vellox::Figure> figures = RelationshipCanvasGeometryComputation(scaleContext)
                                                  .computeCanvasSelectionBaseFigures(
                                                      relationshipRoute, typeAttributes.headKind(RelationshipEnd::source),
                                                      typeAttributes.headKind(RelationshipEnd::target),
                                                      sourceAttachmentDescriptor, targetAttachmentDescriptor);

  std::vector<PartLayout> parts;
  parts.reserve(figures.size());
  for (const vellox::Figure& figure : figures) {
    if (const auto* path = figure.getIf<vellox::Path>()) {
      const vellox::Rect bounds = path->boundingRect().insetting(lineWidth * -0.5f).insetting(-outset);
      parts.emplace_back(bounds.origin, RelationshipSelectionPartComponentLayout::path(RelationshipSelectionPathComponentLayout(
                                            bounds.size, path->translated(bounds.origin.vector().negated()),
                                            lineWidth + 2 * outset)));
    } else {
      const vellox::Shape grown = figure.as<vellox::Shape>().insetting(lineWidth * -0.5f).insetting(-outset);
      const vellox::Rect bounds = grown.boundingRect();
      parts.emplace_back(bounds.origin, RelationshipSelectionPartComponentLayout::shape(RelationshipSelectionShapeComponentLayout(
                                            grown.translated(bounds.origin.vector().negated()))));
    }
  }
  vellox::Rect united = vellox::Rect::null;
  for (const PartLayout& part : parts) united.formUnion(part.frame());
  const vellox::Vector toOrigin = united.origin.vector().negated();
  for (PartLayout& part : parts) part = part.translated(toOrigin);
  return vellox::AbsoluteLayout<Layout>(united.origin, Layout(united.size, std::move(parts)));
}

template vellox::AbsoluteLayout<RelationshipSelectionComponentLayout>
RelationshipSelectionComponentLayout::computeFor<RelationshipSelectionComponentLayout>(
    const plexa_model::Route&, const plexa_model::RelationshipTypeAttributes&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&, const CanvasScaleContext&);

namespace {

vellox::RelativeComponent relationshipSelectionPathBody(const RelationshipSelectionPathComponentLayout& layout,
                                                        const vellox::Color& selectionColor) {
  return vellox::path(layout.path(), layout.size(), std::nullopt,
                      vellox::StrokeStyle(selectionColor, layout.strokeWidth(), vellox::LineCap::round,
                                          vellox::LineJoin::round(), std::nullopt));
}

vellox::RelativeComponent relationshipSelectionShapeBody(const RelationshipSelectionShapeComponentLayout& layout,
                                                         const vellox::Color& selectionColor) {
  return vellox::shape(layout.shape(), vellox::defaultShapeFillSpan,
                       vellox::FillStyle(selectionColor, vellox::defaultFillRule), std::nullopt);
}

vellox::RelativeComponent relationshipSelectionPartBody(const RelationshipSelectionPartComponentLayout& layout,
                                                        const vellox::Color& selectionColor) {
  if (const auto* path = layout.getIf<RelationshipSelectionPathComponentLayout>())
    return RelationshipSelectionPathComponent(*path, selectionColor).asRelativeComponent();
  return RelationshipSelectionShapeComponent(layout.as<RelationshipSelectionShapeComponentLayout>(), selectionColor)
      .asRelativeComponent();
}

vellox::RelativeComponent relationshipSelectionBody(const RelationshipSelectionComponentLayout& layout,
                                                    const vellox::Color& selectionColor) {
  const vellox::Color opaque = selectionColor.withAlpha(1.0);
  std::vector<std::optional<vellox::AbsoluteComponent>> parts;
  parts.reserve(layout.partLayouts().size());
  for (const RelationshipSelectionComponentLayout::PartLayout& part : layout.partLayouts())
    parts.emplace_back(vellox::absolute(part, [&](const RelationshipSelectionPartComponentLayout& relative) {
      return RelationshipSelectionPartComponent(relative, opaque);
    }));
  return vellox::transparent(selectionColor.alpha(), vellox::composite(layout.size(), parts));
}

}  // namespace

RelationshipSelectionPathComponent::RelationshipSelectionPathComponent(RelationshipSelectionPathComponentLayout layout,
                                                                       const vellox::Color& selectionColor)
    : CustomComponentOf(relationshipSelectionPathBody(layout, selectionColor)),
      layout_(std::move(layout)),
      selectionColor_(selectionColor) {}

RelationshipSelectionShapeComponent::RelationshipSelectionShapeComponent(RelationshipSelectionShapeComponentLayout layout,
                                                                         const vellox::Color& selectionColor)
    : CustomComponentOf(relationshipSelectionShapeBody(layout, selectionColor)),
      layout_(std::move(layout)),
      selectionColor_(selectionColor) {}

RelationshipSelectionPartComponent::RelationshipSelectionPartComponent(RelationshipSelectionPartComponentLayout layout,
                                                                       const vellox::Color& selectionColor)
    : CustomComponentOf(relationshipSelectionPartBody(layout, selectionColor)), layout_(std::move(layout)) {}

RelationshipSelectionComponent::RelationshipSelectionComponent(RelationshipSelectionComponentLayout layout,
                                                               const vellox::Color& selectionColor)
    : CustomComponentOf(relationshipSelectionBody(layout, selectionColor)),
      layout_(std::move(layout)),
      selectionColor_(selectionColor) {}

}  // namespace plexa_core
