#pragma once

// The stretches of route on each side of a dragged segment that follow it to its new line: from
// the dragged segment's end outwards, every segment running away from the dragged one.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridRect.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteMidPoint.h"

namespace plexa_model {

// The bend whose outgoing direction is `out` and whose incoming one is the perpendicular
// direction towards smaller coordinates (left or up) when `inNegative`, towards larger ones
// otherwise.
constexpr GridDirectionChange gridDirectionChangeOut(GridDirection out, bool inNegative) {
  GridDirection in =
      gridDirection(perpendicular(orientation(out)), inNegative ? GridAxisDirection::down : GridAxisDirection::up);
  return *gridDirectionChange(in, out);
}

// How one side of a dragged segment is laid again for the segment's new line.
struct RouteSegmentDragTrackMove {
  static constexpr std::string_view debugTypeName = "RouteSegmentDragTrackMove";

  // Travelling outwards at this end of the dragged segment goes up or left.
  bool outwardsDecreasing = false;
  // The side's new bends, from the dragged segment outwards.
  std::vector<RouteMidPoint> midPoints;
  // Where the dragged segment now ends on this side, along its line.
  GridScalar endCoordinate;

  // Runs along the line (parallel to the port's direction) towards the port and enters it
  // straight: no bend when the port lies on the line, otherwise onto the line one unit in front
  // of the port and across to it.
  static RouteSegmentDragTrackMove approachingPort(const GridPort& port, GridScalar alongLineAt,
                                                   GridOrientation orientation);
  // Reaches the port of an end whose edge runs along the line: one bend when the line lies in
  // front of the port, otherwise out one unit beside the port, round and back into it.
  // `outwardsUpOrLeft` tells which way the route runs along the line towards the end.
  static RouteSegmentDragTrackMove fixedOneSegmentMove(const GridPort& port, bool outwardsUpOrLeft,
                                                       GridScalar lineCoordinate);
  // A dynamic end is reached through the side the line crosses, or, when it passes beside the
  // element, through the edge facing the line.
  static RouteSegmentDragTrackMove dynamicMove(const GridRect& rect, GridDirection outPortDirection,
                                               GridScalar lineCoordinate, GridOrientation orientation);

  // The nearest bend arrives from the other way along the line; the rest is kept.
  RouteSegmentDragTrackMove reversingFirstIncomingDirection() const;

  bool operator==(const RouteSegmentDragTrackMove&) const = default;
  std::string debugDescription() const;
};

template <class T>
concept RouteSegmentDragTrackProtocol = requires(const T& track) {
  { track.outPort } -> std::convertible_to<GridPort>;
  { T::controlPointExtent } -> std::convertible_to<std::int64_t>;
};

// The dragged segment ends at an end of the route.
struct RouteSegmentDragOnePointTerminatedTrack {
  static constexpr std::string_view debugTypeName = "RouteSegmentDragOnePointTerminatedTrack";
  static constexpr std::int64_t controlPointExtent = 0;

  // At the dragged segment's end, facing along it towards its other end.
  GridPort outPort;
  // The route's end point, facing along the route.
  GridPort inPort;
  RouteEndAttachmentInfo attachmentInfo;

  bool operator==(const RouteSegmentDragOnePointTerminatedTrack&) const = default;
  std::string debugDescription() const;
};

// One more segment leads from the dragged segment's end to an end of the route.
struct RouteSegmentDragOneSegmentTerminatedTrack {
  static constexpr std::string_view debugTypeName = "RouteSegmentDragOneSegmentTerminatedTrack";
  static constexpr std::int64_t controlPointExtent = 1;

  GridPort outPort;
  GridSegment segment;
  RouteEndAttachmentInfo attachmentInfo;

  bool operator==(const RouteSegmentDragOneSegmentTerminatedTrack&) const = default;
  std::string debugDescription() const;
};

// Two segments that the route goes on beyond; the bend at the second one's far end stays.
struct RouteSegmentDragTwoSegmentsTrack {
  static constexpr std::string_view debugTypeName = "RouteSegmentDragTwoSegmentsTrack";
  static constexpr std::int64_t controlPointExtent = 1;

  GridPort outPort;
  GridSegment firstSegment;
  GridSegment secondSegment;

  // Whether the route runs along the new line towards smaller coordinates where it comes back
  // to this side: along the second segment when the line is the second segment's own,
  // otherwise against the out port's direction.
  bool approachesNewLineDecreasing(GridDirection outPortDirection, GridScalar lineCoordinate,
                                   GridOrientation lineOrientation) const;

  // The first segment is cut at the new line and its far bend turned to suit; on the second
  // segment's own line the first segment vanishes and the dragged one runs on to the second's
  // far end.
  RouteSegmentDragTrackMove move(GridDirection outPortDirection, GridScalar toLineCoordinate,
                                 GridOrientation draggedSegmentOrientation) const;

  bool operator==(const RouteSegmentDragTwoSegmentsTrack&) const = default;
  std::string debugDescription() const;
};

static_assert(RouteSegmentDragTrackProtocol<RouteSegmentDragOnePointTerminatedTrack> &&
              RouteSegmentDragTrackProtocol<RouteSegmentDragOneSegmentTerminatedTrack> &&
              RouteSegmentDragTrackProtocol<RouteSegmentDragTwoSegmentsTrack>);

class RouteSegmentDragTrack
    : public TaggedUnion<RouteSegmentDragOnePointTerminatedTrack, RouteSegmentDragOneSegmentTerminatedTrack,
                         RouteSegmentDragTwoSegmentsTrack> {
 public:
  static RouteSegmentDragTrack onePoint(const RouteSegmentDragOnePointTerminatedTrack& track) {
    return RouteSegmentDragTrack(track);
  }
  static RouteSegmentDragTrack oneSegment(const RouteSegmentDragOneSegmentTerminatedTrack& track) {
    return RouteSegmentDragTrack(track);
  }
  static RouteSegmentDragTrack twoSegments(const RouteSegmentDragTwoSegmentsTrack& track) {
    return RouteSegmentDragTrack(track);
  }

  GridPort outPort() const {
    return visit([](const auto& track) { return track.outPort; });
  }
  std::int64_t controlPointExtent() const {
    return visit([](const auto& track) { return std::decay_t<decltype(track)>::controlPointExtent; });
  }

  // From which way the route runs along the new line where it comes back to this side: true
  // towards smaller coordinates.
  bool approachesNewLineDecreasing(GridScalar lineCoordinate, GridOrientation lineOrientation) const;

  // This side laid again for the dragged segment's new line.
  RouteSegmentDragTrackMove move(GridScalar lineCoordinate, GridOrientation orientation) const;

  // How far along the new line this side reaches with the bends its move gave: the nearest
  // bend's coordinate, or without bends where the dragged segment meets the element or the
  // second segment's far end.
  GridScalar limitCoordinate(std::span<const RouteMidPoint> forMidPoints) const;

  std::string_view caseName() const;
  bool operator==(const RouteSegmentDragTrack& other) const { return sameCaseAndPayload(other); }
  // The payload's text.
  std::string debugDescription() const {
    return visit([](const auto& track) { return track.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

}  // namespace plexa_model
