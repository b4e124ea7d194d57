#include "plexa_core/canvas/RelationshipContourComponentLayout.h"

#include <array>

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"

namespace plexa_core {

template <class Layout>
vellox::AbsoluteLayout<Layout> RelationshipContourComponentLayout::computeFor(
    const plexa_model::Route& relationshipRoute, const plexa_model::RelationshipTypeAttributes& typeAttributes,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor,
    const CanvasScaleContext& scaleContext) {
  using plexa_model::RelationshipEnd;
  const float strokeWidth = 2 * scaleContext.dimensions.scale.zoomFactor();
  const RelationshipCanvasGeometryComputation computation(scaleContext);
  std::optional<vellox::LineDashPattern> dashPattern =
      computation.computeCanvasPathDashPattern(typeAttributes.lineStyle, typeAttributes.sourceHeadKind,
                                               relationshipRoute, sourceAttachmentDescriptor, targetAttachmentDescriptor);
  const vellox::Path path = computation.computeCanvasPath(
      relationshipRoute, typeAttributes.headKind(RelationshipEnd::source), typeAttributes.headKind(RelationshipEnd::target),
      sourceAttachmentDescriptor, targetAttachmentDescriptor);
  const vellox::Rect routeFrame = path.boundingRect().insetting(-0.5f * strokeWidth);
  vellox::AbsoluteLayout<RelationshipRouteComponentLayout> routeLayout(
      routeFrame.origin, RelationshipRouteComponentLayout(routeFrame.size,
                                                          path.translated(routeFrame.origin.vector().negated()),
                                                          strokeWidth, std::move(dashPattern)));

  std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> sourceHeadLayout =
      RelationshipHeadComponentLayout::computeFor(RelationshipEnd::source, relationshipRoute, typeAttributes,
                                                  sourceAttachmentDescriptor, scaleContext);
  std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>> targetHeadLayout =
      RelationshipHeadComponentLayout::computeFor(RelationshipEnd::target, relationshipRoute, typeAttributes,
                                                  targetAttachmentDescriptor, scaleContext);

  // An absent head adds the null rectangle, which the union skips.
  const vellox::Rect contourFrame = vellox::Rect::formingUnionOf(
      std::array{routeLayout.frame(), sourceHeadLayout ? sourceHeadLayout->frame() : vellox::Rect::null,
                 targetHeadLayout ? targetHeadLayout->frame() : vellox::Rect::null});
  const vellox::Vector toContour = contourFrame.origin.vector().negated();
  if (sourceHeadLayout) sourceHeadLayout = sourceHeadLayout->translated(toContour);
  if (targetHeadLayout) targetHeadLayout = targetHeadLayout->translated(toContour);
  return vellox::AbsoluteLayout<Layout>(
      contourFrame.origin,
      RelationshipContourComponentLayout(contourFrame.size, routeLayout.translated(toContour),
                                         std::move(sourceHeadLayout), std::move(targetHeadLayout)));
}

template vellox::AbsoluteLayout<RelationshipContourComponentLayout>
RelationshipContourComponentLayout::computeFor<RelationshipContourComponentLayout>(
    const plexa_model::Route&, const plexa_model::RelationshipTypeAttributes&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&, const CanvasScaleContext&);

}  // namespace plexa_core
