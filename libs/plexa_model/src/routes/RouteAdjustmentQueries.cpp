#include "plexa_model/routes/RouteAdjustmentQueries.h"

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/diagram/Relationship.h"
#include "plexa_model/diagram/RelationshipRouteEnds.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {

RouteEndDefinition routeEndDefinition(const Diagram& diagram, const toolwerk::IdentifierOf<Relationship>& relationship,
                                      RelationshipEnd end) {
  const Attachment& attachment = diagram.loadAttachment(relationship, end);
  return computeRouteEndDefinition(diagram, attachment.elementIdentifier, attachment.kind.anchor());
}

bool runsIncreasing(GridDirection direction) {
  return direction == GridDirection::right || direction == GridDirection::down;
}

}  // namespace

RouteDefinition computeRouteDefinition(const Diagram& diagram,
                                       const toolwerk::IdentifierOf<Relationship>& forRelationshipIdentifiedBy) {
  const Route& route = diagram.loadRelationship(forRelationshipIdentifiedBy).geometry.route();
  RouteEndDefinition source = routeEndDefinition(diagram, forRelationshipIdentifiedBy, RelationshipEnd::source);
  RouteEndDefinition target = routeEndDefinition(diagram, forRelationshipIdentifiedBy, RelationshipEnd::target);
  return {std::move(source), std::move(target), route.midPoints(), route.ordering(), route.adjustmentState()};
}

// ---- Facing terminated tracks ----

std::string_view TrackFacingClassification::caseName() const {
  if (is<SameLine>()) return "sameLine";
  if (is<InsideEndRect>()) return "insideEndRect";
  if (is<OutsideEndRect>()) return "outsideEndRect";
  return "sameDirection";
}

std::string TrackFacingClassification::debugDescription() const {
  if (!is<SameDirection>()) return std::string(caseName());
  return std::string(caseName()) + "(" + (as<SameDirection>().edgeLineAtOrBeyond ? "true" : "false") + ")";
}

std::optional<GridDirection> RouteMidPointDragTrackPair::outerLinesDirection(
    const RouteMidPointDragTwoSegmentsTerminatedTrack& from, const RouteMidPointDragThreeSegmentsTerminatedTrack& to) {
  const GridScalar a = from.secondSegment.line.coordinate;
  const GridScalar b = to.thirdSegment.line.coordinate;
  if (a == b) return std::nullopt;
  return gridDirection(perpendicular(from.secondSegment.orientation()),
                       b > a ? GridAxisDirection::up : GridAxisDirection::down);
}

TrackFacingClassification RouteMidPointDragTrackPair::classify(
    const RouteMidPointDragTwoSegmentsTerminatedTrack& track,
    const RouteMidPointDragThreeSegmentsTerminatedTrack& facing, std::optional<GridDirection> outerLinesDirection) {
  const GridDirection outerDirection = track.secondSegment.direction();
  if (outerDirection == facing.thirdSegment.direction()) {
    const GridScalar edgeLine = track.attachmentInfo.anchorsLayout().rect.coordinate(track.attachmentInfo.attachmentEdge());
    const GridScalar facingEdgeLine =
        facing.attachmentInfo.anchorsLayout().rect.coordinate(facing.attachmentInfo.attachmentEdge());
    return TrackFacingClassification::sameDirection(runsIncreasing(outerDirection) ? facingEdgeLine >= edgeLine
                                                                                   : facingEdgeLine <= edgeLine);
  }
  if (!outerLinesDirection) return TrackFacingClassification::sameLine();
  // The facing element's extent along the first segment, across the outer one.
  const toolwerk::ClosedRange<GridScalar> extent =
      facing.attachmentInfo.anchorsLayout().rect.coordinatesRange(track.firstSegment.orientation());
  return extent.contains(track.secondSegment.line.coordinate) ? TrackFacingClassification::insideEndRect()
                                                              : TrackFacingClassification::outsideEndRect();
}

}  // namespace plexa_model
