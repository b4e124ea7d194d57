#pragma once

#include <optional>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipHeadFigure.h"
#include "plexa_model/diagram/RelationshipEnd.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridRotationDirection.h"
#include "plexa_model/types/RelationshipTypeAttributes.h"
#include "vellox/geometry/Figure.h"
#include "vellox/geometry/Path.h"
#include "vellox/geometry/Point.h"
#include "vellox/geometry/Rect.h"
#include "vellox/scene/StrokeStyle.h"

namespace plexa_model {
class Route;
class RelationshipEndInteractiveAttachmentDescriptor;
struct RelationshipEndInteractiveAnchorAttachmentDescriptor;
struct GridPoint;
struct GridScalar;
}  // namespace plexa_model

namespace plexa_core {

// Turns a relationship's grid route into canvas geometry at the context's zoom: the route line,
// its dash pattern, the head figures, the figures the selection outline follows and the plain
// path of the interaction previews. Every operation is a pure function of its arguments and the
// held context; callers make one on the spot and drop it after the call.
//
// Z is the context's zoom factor, G its grid spacing; the line width of every relationship line
// and head is W = 2 × Z. Lengths stay in 32-bit floats in the order written here, and grid
// coordinates go through the grid convertor (integer product first).
class RelationshipCanvasGeometryComputation {
 public:
  explicit RelationshipCanvasGeometryComputation(CanvasScaleContext scaleContext)
      : scaleContext_(std::move(scaleContext)) {}

  const CanvasScaleContext& scaleContext() const { return scaleContext_; }

  // The route line, from the source end to the target end through every mid point, each end
  // drawn back by its head delta plus the allowance of its head kind.
  vellox::Path computeCanvasPath(const plexa_model::Route& route, plexa_model::RelationshipHeadKind sourceHeadKind,
                                 plexa_model::RelationshipHeadKind targetHeadKind,
                                 const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
                                 const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const;

  // None for a solid line, and for a dashed or dotted route one unit long whose ends leave too
  // little line for a dash. Callers pass the source end's head kind; it stands for both ends.
  std::optional<vellox::LineDashPattern> computeCanvasPathDashPattern(
      plexa_model::RelationshipLineStyle lineStyle, plexa_model::RelationshipHeadKind headKind,
      const plexa_model::Route& relationshipRoute,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const;

  // The head at one end, at its head delta (without the allowance); none for head kind `none`.
  std::optional<vellox::Figure> computeCanvasHeadBaseFigure(
      plexa_model::RelationshipHeadKind kind, plexa_model::RelationshipEnd atEnd, const plexa_model::Route& ofRoute,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor) const;

  // How far the head point lies back from the route's grid end point.
  float computeCanvasHeadDelta(const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& attachmentDescriptor,
                               plexa_model::GridScalar routeLength) const;

  // How much further back than the head point the route line stops, so that it ends inside the
  // head's stroke: half a line width at a pointed tip, at the crown of a half circle, at the apex
  // of a flipped arrow, nothing where the head covers the line's end anyway.
  float computeRouteEndAllowance(plexa_model::RelationshipHeadKind headKind) const;

  // The route line as a path figure, then the source head's figure, then the target head's, each
  // head only when its kind draws one.
  std::vector<vellox::Figure> computeCanvasSelectionBaseFigures(
      const plexa_model::Route& route, plexa_model::RelationshipHeadKind sourceHeadKind,
      plexa_model::RelationshipHeadKind targetHeadKind,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const;

  // The route through its grid points, its ends on the elements' drawn outlines: no head delta,
  // no allowance. A target that is not attached ends at the plain canvas point of the route's end.
  vellox::Path computeCanvasPathForPreview(
      const plexa_model::Route& route,
      const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& sourceAttachmentDescriptor,
      const plexa_model::RelationshipEndInteractiveAttachmentDescriptor& targetAttachmentDescriptor) const;
  // Where a preview's end meets the element's drawn outline: the interaction previews put their
  // end dots here too, so dot and line always meet.
  vellox::Point _computePreviewEndPoint(
      plexa_model::RelationshipEnd atEnd, const plexa_model::Route& ofRoute,
      const plexa_model::RelationshipEndInteractiveAnchorAttachmentDescriptor& attachmentDescriptor) const;

 private:
  float zoomFactor() const;
  // The same factor read through the dimensions: what line widths and head sizes scale with.
  float dimensionFactor() const;
  vellox::Point canvasPoint(const plexa_model::GridPoint& point) const;

  // Four entries ending in a zero gap, so that with the source delta as phase the dashes are
  // centred on the grid from the route's source point on.
  std::vector<float> _dashPatternLengths(plexa_model::RelationshipLineStyle lineStyle) const;

  // The end's grid point moved back along the route (away from the element) by the delta.
  vellox::Point _computeCanvasPoint(plexa_model::RelationshipEnd atEnd, const plexa_model::Route& ofRoute,
                                    float delta) const;
  vellox::Path _computePathForHeadFigure(RelationshipHeadPathFigure figure, const vellox::Point& headPoint,
                                         plexa_model::GridDirection headDirection) const;
  vellox::Path _computePathForDoubleArrowHead(const vellox::Point& headPoint,
                                              plexa_model::GridDirection headDirection) const;
  vellox::Path _computePathForBarHead(const vellox::Point& headPoint, plexa_model::GridDirection headDirection) const;
  vellox::Path _computePathForFlippedArrowHead(const vellox::Point& headPoint,
                                               plexa_model::GridDirection headDirection) const;
  // The head point moved back along the route and then sideways, to the rotated side.
  vellox::Point _computePathPoint(const vellox::Point& headPoint, plexa_model::GridDirection headDirection,
                                  plexa_model::GridRotationDirection sideRotationDirection, float sideDelta,
                                  float backDelta) const;
  // A length × length square behind the head point, the side nearest the element centred on it.
  vellox::Rect _computeBaseShapeFrame(const vellox::Point& headPoint, plexa_model::GridDirection headDirection,
                                      float length) const;

  CanvasScaleContext scaleContext_;
};

}  // namespace plexa_core
