#include "plexa_core/canvas/RelationshipHeadComponentLayout.h"

#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"

namespace plexa_core {

template <class Layout>
std::optional<vellox::AbsoluteLayout<Layout>> RelationshipHeadComponentLayout::computeFor(
    plexa_model::RelationshipEnd relationshipEnd, const plexa_model::Route& relationshipRoute,
    const plexa_model::RelationshipTypeAttributes& typeAttributes,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor,
    const CanvasScaleContext& scaleContext) {
  const plexa_model::RelationshipHeadKind kind = typeAttributes.headKind(relationshipEnd);
  const RelationshipCanvasGeometryComputation computation(scaleContext);
  std::optional<vellox::Figure> figure =
      computation.computeCanvasHeadBaseFigure(kind, relationshipEnd, relationshipRoute, attachmentDescriptor);
  if (!figure) return std::nullopt;
  const float strokeWidth = 2 * scaleContext.dimensions.scale.zoomFactor();

  if (const vellox::Path* path = figure->getIf<vellox::Path>()) {
    const vellox::Rect frame = path->boundingRect().insetting(-0.5f * strokeWidth);
    return vellox::AbsoluteLayout<Layout>(
        frame.origin, RelationshipHeadComponentLayout::path(RelationshipHeadPathComponentLayout(
                          frame.size, path->translated(frame.origin.vector().negated()), strokeWidth)));
  }
  // The shape grows by half a line width so that its inward stroke is centred on the base shape.
  const vellox::Shape grownShape = figure->as<vellox::Shape>().insetting(-0.5f * strokeWidth);
  const vellox::Rect frame = grownShape.boundingRect();
  return vellox::AbsoluteLayout<Layout>(
      frame.origin,
      RelationshipHeadComponentLayout::shape(
          RelationshipHeadShapeComponentLayout(grownShape.translated(frame.origin.vector().negated()), strokeWidth)));
}

template std::optional<vellox::AbsoluteLayout<RelationshipHeadComponentLayout>>
RelationshipHeadComponentLayout::computeFor<RelationshipHeadComponentLayout>(
    plexa_model::RelationshipEnd, const plexa_model::Route&, const plexa_model::RelationshipTypeAttributes&,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor&, const CanvasScaleContext&);

}  // namespace plexa_core
