#include "plexa_model/routes/RouteSegmentDragTracks.h"

#include <type_traits>

#include "plexa_model/routes/RouteAttachmentEdges.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

bool isUpOrLeft(GridDirection direction) { return direction == GridDirection::up || direction == GridDirection::left; }

GridDirectionChange checkedChange(GridDirection in, GridDirection out) {
  std::optional<GridDirectionChange> change = gridDirectionChange(in, out);
  toolwerk::precondition(change.has_value(), "A bend must turn between perpendicular directions");
  return *change;
}

}  // namespace

// ---- Moves ----

RouteSegmentDragTrackMove RouteSegmentDragTrackMove::approachingPort(const GridPort& port, GridScalar alongLineAt,
                                                                     GridOrientation orientation) {
  toolwerk::precondition(port.orientation() == orientation, "A port approached along a line must face along it");
  const GridAxis along = parallelAxis(orientation);
  const GridAxis across = perpendicularAxis(orientation);
  const GridScalar portAcross = port.point.coordinate(across);
  if (portAcross == alongLineAt) return {!isUpOrLeft(port.direction), {}, port.point.coordinate(along)};

  const GridPoint front = port.spikePoint();
  const GridPoint onLine = front.withCoordinate(alongLineAt, across);
  const GridDirection towardsPort =
      gridDirection(perpendicular(orientation), portAcross < alongLineAt ? GridAxisDirection::down : GridAxisDirection::up);
  const GridDirection intoPort = opposite(port.direction);
  return {isUpOrLeft(intoPort),
          {{onLine, checkedChange(intoPort, towardsPort)}, {front, checkedChange(towardsPort, intoPort)}},
          front.coordinate(along)};
}

RouteSegmentDragTrackMove RouteSegmentDragTrackMove::fixedOneSegmentMove(const GridPort& port, bool outwardsUpOrLeft,
                                                                         GridScalar lineCoordinate) {
  const GridDirection d = port.direction;
  const GridAxis along = parallelAxis(port.orientation());
  const GridAxis across = perpendicularAxis(port.orientation());
  const GridScalar portAlong = port.point.coordinate(along);
  const GridScalar portAcross = port.point.coordinate(across);
  const GridDirection outwards =
      gridDirection(perpendicular(port.orientation()), outwardsUpOrLeft ? GridAxisDirection::down : GridAxisDirection::up);
  const bool inFront = isUpOrLeft(d) ? lineCoordinate < portAlong : lineCoordinate > portAlong;

  GridPoint point;
  if (inFront) {
    point.setCoordinate(lineCoordinate, along);
    point.setCoordinate(portAcross, across);
    return {outwardsUpOrLeft, {{point, checkedChange(outwards, opposite(d))}}, portAcross};
  }

  // Stay on the side the route comes from: one unit beside the port, out in front of it and back.
  const GridScalar besideAcross = portAcross + GridScalar(outwardsUpOrLeft ? 1 : -1);
  const GridPoint front = port.spikePoint();
  // Beside the port on the side the route comes from, so going on outwards leads back to it.
  const GridDirection backTowardsPort = outwards;
  GridPoint onLine;
  onLine.setCoordinate(lineCoordinate, along);
  onLine.setCoordinate(besideAcross, across);
  return {outwardsUpOrLeft,
          {{onLine, checkedChange(outwards, d)},
           {front.withCoordinate(besideAcross, across), checkedChange(d, backTowardsPort)},
           {front, checkedChange(backTowardsPort, opposite(d))}},
          besideAcross};
}

RouteSegmentDragTrackMove RouteSegmentDragTrackMove::dynamicMove(const GridRect& rect, GridDirection outPortDirection,
                                                                 GridScalar lineCoordinate, GridOrientation orientation) {
  const toolwerk::ClosedRange<GridScalar> extent = rect.coordinatesRange(perpendicularAxis(orientation));
  if (extent.contains(lineCoordinate))
    return approachingPort(edgePort(rect, gridRectEdgeForOutwardsDirection(outPortDirection)), lineCoordinate,
                           orientation);
  const GridAxisDirection side =
      lineCoordinate < extent.lowerBound() ? GridAxisDirection::down : GridAxisDirection::up;
  return fixedOneSegmentMove(edgePort(rect, edgeWithOrientation(orientation, side)), !isUpOrLeft(outPortDirection),
                             lineCoordinate);
}

RouteSegmentDragTrackMove RouteSegmentDragTrackMove::reversingFirstIncomingDirection() const {
  if (midPoints.empty()) return *this;
  RouteSegmentDragTrackMove refitted = *this;
  RouteMidPoint& first = refitted.midPoints.front();
  const GridDirection in = opposite(inDirection(first.directionChange));
  first.directionChange = checkedChange(in, outDirection(first.directionChange));
  refitted.outwardsDecreasing = isUpOrLeft(in);
  return refitted;
}

std::string RouteSegmentDragTrackMove::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outwardsDecreasing", outwardsDecreasing)
      .addBodyComponent("midPoints", midPoints)
      .addBodyComponent("endCoordinate", endCoordinate.value)
      .build();
}

// ---- Two-segment track ----

// On the second segment's line the route runs on along it, so that segment's direction decides;
// elsewhere the first bend is reached against the out port. The line is parallel to the second
// segment, so its orientation decides nothing here.
bool RouteSegmentDragTwoSegmentsTrack::approachesNewLineDecreasing(GridDirection outPortDirection,
                                                                   GridScalar lineCoordinate,
                                                                   GridOrientation /*lineOrientation*/) const {
  if (lineCoordinate == secondSegment.line.coordinate)
    return secondSegment.endCoordinate <= secondSegment.startCoordinate;
  return !isUpOrLeft(outPortDirection);
}

RouteSegmentDragTrackMove RouteSegmentDragTwoSegmentsTrack::move(GridDirection outPortDirection,
                                                                 GridScalar toLineCoordinate,
                                                                 GridOrientation draggedSegmentOrientation) const {
  const bool decreasing = approachesNewLineDecreasing(outPortDirection, toLineCoordinate, draggedSegmentOrientation);
  if (secondSegment.line.coordinate == toLineCoordinate) return {decreasing, {}, secondSegment.endCoordinate};

  const bool turnsNegative = secondSegment.line.coordinate < toLineCoordinate;
  GridPoint crossing;
  crossing.setCoordinate(firstSegment.line.coordinate, parallelAxis(draggedSegmentOrientation));
  crossing.setCoordinate(toLineCoordinate, perpendicularAxis(draggedSegmentOrientation));
  const GridDirection in = opposite(outPortDirection);
  const GridAxisDirection turn = turnsNegative ? GridAxisDirection::down : GridAxisDirection::up;
  toolwerk::precondition(orientation(in) == draggedSegmentOrientation,
                         "A segment drag track must leave along the dragged segment");
  return {decreasing,
          {{crossing, gridDirectionChange(in, turn)},
           {secondSegment.startPoint(), gridDirectionChangeOut(secondSegment.direction(), turnsNegative)}},
          firstSegment.line.coordinate};
}

// ---- Track enumeration ----

bool RouteSegmentDragTrack::approachesNewLineDecreasing(GridScalar lineCoordinate,
                                                        GridOrientation lineOrientation) const {
  // Asked of the very move the drag makes, so that the answer and the route always agree.
  return move(lineCoordinate, lineOrientation).outwardsDecreasing;
}

RouteSegmentDragTrackMove RouteSegmentDragTrack::move(GridScalar lineCoordinate, GridOrientation orientation) const {
  return visit([&](const auto& track) -> RouteSegmentDragTrackMove {
    using Track = std::decay_t<decltype(track)>;
    if constexpr (std::is_same_v<Track, RouteSegmentDragTwoSegmentsTrack>) {
      return track.move(track.outPort.direction, lineCoordinate, orientation);
    } else {
      const GridRect& rect = track.attachmentInfo.anchorsLayout().rect;
      if (track.attachmentInfo.template is<RouteDynamicEndAttachmentInfo>())
        return RouteSegmentDragTrackMove::dynamicMove(rect, track.outPort.direction, lineCoordinate, orientation);
      const GridPort port = edgePort(rect, track.attachmentInfo.attachmentEdge());
      if constexpr (std::is_same_v<Track, RouteSegmentDragOnePointTerminatedTrack>)
        return RouteSegmentDragTrackMove::approachingPort(port, lineCoordinate, orientation);
      else
        return RouteSegmentDragTrackMove::fixedOneSegmentMove(port, !isUpOrLeft(track.outPort.direction),
                                                              lineCoordinate);
    }
  });
}

GridScalar RouteSegmentDragTrack::limitCoordinate(std::span<const RouteMidPoint> forMidPoints) const {
  const GridPort port = outPort();
  if (!forMidPoints.empty()) return forMidPoints.front().gridPoint.coordinate(parallelAxis(port.orientation()));
  return visit([&](const auto& track) -> GridScalar {
    using Track = std::decay_t<decltype(track)>;
    if constexpr (std::is_same_v<Track, RouteSegmentDragTwoSegmentsTrack>) {
      return track.secondSegment.endCoordinate;
    } else {
      // Without bends the dragged segment meets the element at the side facing its out port (the
      // attachment edge of a one-point track; the crossed side of a one-segment one).
      return track.attachmentInfo.anchorsLayout().rect.coordinate(gridRectEdgeForOutwardsDirection(port.direction));
    }
  });
}

std::string_view RouteSegmentDragTrack::caseName() const {
  if (is<RouteSegmentDragOnePointTerminatedTrack>()) return "onePoint";
  if (is<RouteSegmentDragOneSegmentTerminatedTrack>()) return "oneSegment";
  return "twoSegments";
}

// ---- Texts ----

std::string RouteSegmentDragOnePointTerminatedTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outPort", outPort)
      .addBodyComponent("inPort", inPort)
      .addBodyComponent("attachmentInfo", attachmentInfo)
      .build();
}

std::string RouteSegmentDragOneSegmentTerminatedTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outPort", outPort)
      .addBodyComponent("segment", segment)
      .addBodyComponent("attachmentInfo", attachmentInfo)
      .build();
}

std::string RouteSegmentDragTwoSegmentsTrack::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("outPort", outPort)
      .addBodyComponent("firstSegment", firstSegment)
      .addBodyComponent("secondSegment", secondSegment)
      .build();
}

}  // namespace plexa_model
