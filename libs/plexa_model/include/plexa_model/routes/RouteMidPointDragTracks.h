#pragma once

// The stretches of route that a dragged mid point may reshape: from the mid point outwards to an
// attached end, every segment running away from the mid point.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RouteMidPointDragTrackEffect.h"

namespace plexa_model {

class RouteMidPointDragTrack;
struct RouteMidPointDragThreeSegmentsTerminatedTrack;

// Every track starts at the dragged mid point with an out port: the mid point's position, facing
// where the route leaves it on the other side of the track. `controlPointExtent` counts the route
// mid points beyond the dragged one, outwards, that a rearrangement of the track replaces.
template <class T>
concept RouteMidPointDragTrackProtocol = requires(const T& track) {
  { track.outPort } -> std::convertible_to<GridPort>;
  { T::controlPointExtent } -> std::convertible_to<std::int64_t>;
};

// The track of a dragged mid point next to an end: its one segment reaches the end point.
struct RouteMidPointDragOneSegmentTerminatedTrack {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragOneSegmentTerminatedTrack";
  // One past the route's last mid point; the slice clamps it.
  static constexpr std::int64_t controlPointExtent = 1;

  GridPort outPort;
  GridSegment segment;
  RouteEndAttachmentInfo attachmentInfo;

  bool hasUnitLengthSegment() const { return segment.length() == GridScalar(1); }

  std::optional<RouteMidPointDragTrackEffect> arranged(const RouteMidPointDragTrack& oppositeTrack,
                                                       const GridPoint& target) const;

  bool operator==(const RouteMidPointDragOneSegmentTerminatedTrack&) const = default;
  std::string debugDescription() const;
};

struct RouteMidPointDragTwoSegmentsTerminatedTrack {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragTwoSegmentsTerminatedTrack";
  static constexpr std::int64_t controlPointExtent = 2;

  GridPort outPort;
  GridSegment firstSegment;
  GridSegment secondSegment;
  RouteEndAttachmentInfo attachmentInfo;

  std::optional<RouteMidPointDragTrackEffect> arranged(const RouteMidPointDragTrack& oppositeTrack,
                                                       const GridPoint& target) const;
  // Against a one-segment track whose end may move round its element: a target past that
  // element's middle, seen from this side, is reached back along this track's first line.
  std::optional<RouteMidPointDragTrackEffect> arrangedAgainstDynamicEnd(
      const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const;
  // Against a three-segment track: by how this track's second line lies against that track's
  // element, clearing the element on the way back.
  std::optional<RouteMidPointDragTrackEffect> arrangedAgainstThreeSegments(
      const RouteMidPointDragThreeSegmentsTerminatedTrack& oppositeTrack, const GridPoint& target) const;
  // Against a one-segment track into a fixed end: clearing that element, or, where the outer
  // segments run the same way, by the order of the two edge lines.
  std::optional<RouteMidPointDragTrackEffect> arrangedAgainstFixedEnd(
      const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const;

  bool operator==(const RouteMidPointDragTwoSegmentsTerminatedTrack&) const = default;
  std::string debugDescription() const;
};

struct RouteMidPointDragThreeSegmentsTerminatedTrack {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragThreeSegmentsTerminatedTrack";
  static constexpr std::int64_t controlPointExtent = 3;

  GridPort outPort;
  GridSegment firstSegment;
  GridSegment secondSegment;
  GridSegment thirdSegment;
  RouteEndAttachmentInfo attachmentInfo;

  std::optional<RouteMidPointDragTrackEffect> arranged(const RouteMidPointDragTrack& oppositeTrack,
                                                       const GridPoint& target) const;
  // Against a one-segment track: clearing that element first, else round the own element by how
  // the two lie against each other.
  std::optional<RouteMidPointDragTrackEffect> arrangedAgainstOneSegment(
      const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack, const GridPoint& target) const;

  bool operator==(const RouteMidPointDragThreeSegmentsTerminatedTrack&) const = default;
  std::string debugDescription() const;
};

// Four segments that do not reach an end: the mid point at the far end of the fourth stays put.
struct RouteMidPointDragFourSegmentsTrack {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragFourSegmentsTrack";
  // The three mid points between the segments; the one ending the fourth is kept.
  static constexpr std::int64_t controlPointExtent = 3;

  GridPort outPort;
  GridSegment firstSegment;
  GridSegment secondSegment;
  GridSegment thirdSegment;
  GridSegment fourthSegment;

  // Where a rearranged track must end: the kept mid point, entered as the fourth segment enters it.
  GridPort endPort() const { return GridPort(fourthSegment.endPoint(), opposite(fourthSegment.direction())); }

  // Against a one-segment track on the other side, clearing that track's element; none when no
  // clearing path applies.
  std::optional<RouteMidPointDragTrackEffect> arranged(const RouteMidPointDragOneSegmentTerminatedTrack& oppositeTrack,
                                                       const GridPoint& target) const;
  // Only the first segment moves: the path keeps the lines of the outer three.
  RouteMidPointDragTrackEffect arrangedAlongOuterSegments(const GridPoint& target) const;

  bool operator==(const RouteMidPointDragFourSegmentsTrack&) const = default;
  // Without the out port.
  std::string debugDescription() const;
};

static_assert(RouteMidPointDragTrackProtocol<RouteMidPointDragOneSegmentTerminatedTrack> &&
              RouteMidPointDragTrackProtocol<RouteMidPointDragTwoSegmentsTerminatedTrack> &&
              RouteMidPointDragTrackProtocol<RouteMidPointDragThreeSegmentsTerminatedTrack> &&
              RouteMidPointDragTrackProtocol<RouteMidPointDragFourSegmentsTrack>);

// One of the four tracks; answers the track protocol through its payload.
class RouteMidPointDragTrack
    : public TaggedUnion<RouteMidPointDragOneSegmentTerminatedTrack, RouteMidPointDragTwoSegmentsTerminatedTrack,
                         RouteMidPointDragThreeSegmentsTerminatedTrack, RouteMidPointDragFourSegmentsTrack> {
 public:
  static RouteMidPointDragTrack oneSegment(const RouteMidPointDragOneSegmentTerminatedTrack& track) {
    return RouteMidPointDragTrack(track);
  }
  static RouteMidPointDragTrack twoSegments(const RouteMidPointDragTwoSegmentsTerminatedTrack& track) {
    return RouteMidPointDragTrack(track);
  }
  static RouteMidPointDragTrack threeSegments(const RouteMidPointDragThreeSegmentsTerminatedTrack& track) {
    return RouteMidPointDragTrack(track);
  }
  static RouteMidPointDragTrack fourSegments(const RouteMidPointDragFourSegmentsTrack& track) {
    return RouteMidPointDragTrack(track);
  }

  const GridPort& outPort() const {
    return visit([](const auto& track) -> const GridPort& { return track.outPort; });
  }
  std::int64_t controlPointExtent() const {
    return visit([](const auto& track) { return std::decay_t<decltype(track)>::controlPointExtent; });
  }
  // None for the four-segment track, which reaches no end.
  const RouteEndAttachmentInfo* attachmentInfo() const;

  // The new path from the target to this track's far end, the opposite track being the other
  // side of the slice; none when the target is the dragged mid point itself or no arrangement
  // applies.
  std::optional<RouteMidPointDragTrackEffect> arranged(const RouteMidPointDragTrack& oppositeTrack,
                                                       const GridPoint& target) const;

  // The end of the rearranged first segment: its first bend, or, without bends, where the path
  // enters the end element (a dynamic end on the edge it runs into); none for a four-segment
  // track without bends.
  std::optional<GridPoint> firstPathPoint(const RouteMidPointDragTrackEffect& effect) const;

  std::string_view caseName() const;
  bool operator==(const RouteMidPointDragTrack& other) const { return sameCaseAndPayload(other); }
  // The payload's text.
  std::string debugDescription() const {
    return visit([](const auto& track) { return track.debugDescription(); });
  }

 private:
  using TaggedUnion::TaggedUnion;
};

// The cases of a bend definition.
namespace routemidpointdragbend {
struct AtLines {
  std::vector<GridLine> lines;
  bool operator==(const AtLines&) const = default;
};
struct Direct {
  bool operator==(const Direct&) const = default;
};
struct InFrontOfAttachmentEdge {
  bool operator==(const InFrontOfAttachmentEdge&) const = default;
};
}  // namespace routemidpointdragbend

// How a rearranged terminated track reaches its end port: turning at given lines, turning once
// onto the port's own line, or passing the line one unit in front of the port.
class RouteMidPointDragTerminatedTrackBendDefinition
    : public TaggedUnion<routemidpointdragbend::AtLines, routemidpointdragbend::Direct,
                         routemidpointdragbend::InFrontOfAttachmentEdge> {
 public:
  using AtLines = routemidpointdragbend::AtLines;
  using Direct = routemidpointdragbend::Direct;
  using InFrontOfAttachmentEdge = routemidpointdragbend::InFrontOfAttachmentEdge;

  static RouteMidPointDragTerminatedTrackBendDefinition atLines(std::vector<GridLine> lines) {
    return RouteMidPointDragTerminatedTrackBendDefinition(AtLines{std::move(lines)});
  }
  static RouteMidPointDragTerminatedTrackBendDefinition direct() {
    return RouteMidPointDragTerminatedTrackBendDefinition(Direct{});
  }
  static RouteMidPointDragTerminatedTrackBendDefinition inFrontOfAttachmentEdge() {
    return RouteMidPointDragTerminatedTrackBendDefinition(InFrontOfAttachmentEdge{});
  }

  // The lines a path to the port turns at, before the line through the port itself.
  std::vector<GridLine> lines(const GridPort& forPort) const;

  std::string_view caseName() const;
  bool operator==(const RouteMidPointDragTerminatedTrackBendDefinition& other) const {
    return sameCaseAndPayload(other);
  }
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The path from `from` to the port through the bend definition.
RouteMidPointDragTrackEffect layOutPath(const GridPoint& from, const GridPort& toPort,
                                        const RouteMidPointDragTerminatedTrackBendDefinition& bendDefinition);
// Through the first definition when `from` lies strictly in front of the port, the second
// otherwise.
RouteMidPointDragTrackEffect layOutPath(const GridPoint& from, const GridPort& toPort,
                                        const RouteMidPointDragTerminatedTrackBendDefinition& bendDefinitionInFront,
                                        const RouteMidPointDragTerminatedTrackBendDefinition& bendDefinitionOtherwise);

// What a mid-point drag makes of its slice: the replacement mid points (the dragged one among
// them) and a segment the highlight shows collapsed, if any.
struct RouteMidPointDragSliceEffect {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragSliceEffect";

  std::vector<RouteMidPoint> midPoints;
  std::optional<GridSegment> collapsedSegment;

  bool operator==(const RouteMidPointDragSliceEffect&) const = default;
  std::string debugDescription() const;
};

}  // namespace plexa_model
