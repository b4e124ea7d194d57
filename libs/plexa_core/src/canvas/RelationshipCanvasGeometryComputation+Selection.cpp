#include "plexa_core/canvas/RelationshipCanvasGeometryComputation.h"
#include "plexa_model/diagram/RelationshipEndAnchorAttachmentDescriptor.h"
#include "plexa_model/routes/Route.h"

namespace plexa_core {

std::vector<vellox::Figure> RelationshipCanvasGeometryComputation::computeCanvasSelectionBaseFigures(
    const plexa_model::Route& route, plexa_model::RelationshipHeadKind sourceHeadKind,
    plexa_model::RelationshipHeadKind targetHeadKind,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
    const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const {
  std::vector<vellox::Figure> figures;
  figures.reserve(3);
  figures.push_back(vellox::Figure::path(computeCanvasPath(route, sourceHeadKind, targetHeadKind,
                                                           sourceAttachmentDescriptor, targetAttachmentDescriptor)));
  if (std::optional<vellox::Figure> source = computeCanvasHeadBaseFigure(
          sourceHeadKind, plexa_model::RelationshipEnd::source, route, sourceAttachmentDescriptor))
    figures.push_back(std::move(*source));
  if (std::optional<vellox::Figure> target = computeCanvasHeadBaseFigure(
          targetHeadKind, plexa_model::RelationshipEnd::target, route, targetAttachmentDescriptor))
    figures.push_back(std::move(*target));
  return figures;
}

}  // namespace plexa_core
