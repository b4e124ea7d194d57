#pragma once

// The stretches of route that a dragged mid point may reshape: from the mid point outwards to an
// attached end, every segment running away from the mid point.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteMidPoint.h"

namespace plexa_model {

template <class T>
concept RouteMidPointDragTrackProtocol = requires(const T& track) {
  { track.outPort } -> std::convertible_to<GridPort>;
  { T::controlPointExtent } -> std::convertible_to<std::int64_t>;
};

struct RouteMidPointDragOneSegmentTerminatedTrack {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragOneSegmentTerminatedTrack";
  static constexpr std::int64_t controlPointExtent = 1;

  GridPort outPort;
  GridSegment segment;
  RouteEndAttachmentInfo attachmentInfo;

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

  bool operator==(const RouteMidPointDragThreeSegmentsTerminatedTrack&) const = default;
  std::string debugDescription() const;
};

static_assert(RouteMidPointDragTrackProtocol<RouteMidPointDragOneSegmentTerminatedTrack> &&
              RouteMidPointDragTrackProtocol<RouteMidPointDragTwoSegmentsTerminatedTrack> &&
              RouteMidPointDragTrackProtocol<RouteMidPointDragThreeSegmentsTerminatedTrack>);

// What arranging one dragged side gives: the edge at which its new path enters the end element
// and its new mid points, from the drag target outwards.
struct RouteMidPointDragArrangement {
  GridRectEdge attachmentEdge;
  std::vector<RouteMidPoint> midPoints;

  bool operator==(const RouteMidPointDragArrangement&) const = default;
};

// What a mid-point drag makes of its slice: the replacement mid points (the dragged one among
// them) and a segment the highlight shows collapsed, if any.
struct RouteMidPointDragSliceEffect {
  std::vector<RouteMidPoint> midPoints;
  std::optional<GridSegment> collapsedSegment;

  bool operator==(const RouteMidPointDragSliceEffect&) const = default;
};

}  // namespace plexa_model
