#pragma once

// Dragging one segment of a route across itself onto the parallel line through the pointer: the
// segment keeps its orientation, the stretches on both sides follow, and the route is rebuilt.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridAxis.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridScalar.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RoutePointers.h"
#include "plexa_model/routes/RouteSegmentDragTracks.h"
#include "toolwerk/BoundedRange.h"

namespace plexa_model {

// The segment form of a drag: which segment, and the grid point under the pointer.
struct RouteSegmentDragAdjustment {
  RouteSegmentPointer segmentPointer;
  GridPoint target;

  bool operator==(const RouteSegmentDragAdjustment&) const = default;
};

// What a slice becomes on the new line: the bends that replace the slice's mid points, and the
// dragged segment where it now lies.
struct RouteSegmentDragSliceEffect {
  static constexpr std::string_view debugTypeName = "RouteSegmentDragSliceEffect";

  std::vector<RouteMidPoint> midPoints;
  GridSegment draggedSegment;

  bool operator==(const RouteSegmentDragSliceEffect&) const = default;
  std::string debugDescription() const;
};

// The dragged segment with the stretch on each side that follows it, and the route's mid points
// that the drag replaces.
struct RouteSegmentDragSlice {
  static constexpr std::string_view debugTypeName = "RouteSegmentDragSlice";

  GridSegment draggedSegment;
  RouteSegmentDragTrack sourceTrack;
  RouteSegmentDragTrack targetTrack;
  toolwerk::HalfOpenRange<std::size_t> midPointIndexRange;

  // The route must be a valid orthogonal route; an index outside its segments stops the program
  // with "Invalid pointer to dragged segment".
  RouteSegmentDragSlice(const Route& route, std::int64_t draggedSegmentIndex,
                        const RouteEndAttachmentInfo& sourceAttachmentInfo,
                        const RouteEndAttachmentInfo& targetAttachmentInfo);
  RouteSegmentDragSlice(GridSegment draggedSegment, RouteSegmentDragTrack sourceTrack, RouteSegmentDragTrack targetTrack,
                        toolwerk::HalfOpenRange<std::size_t> midPointIndexRange)
      : draggedSegment(draggedSegment),
        sourceTrack(std::move(sourceTrack)),
        targetTrack(std::move(targetTrack)),
        midPointIndexRange(midPointIndexRange) {}

  // Both sides moved to the line; where both would run along it the same way, the side reaching
  // less far is turned to meet the other.
  RouteSegmentDragSliceEffect effect(GridScalar toLineCoordinate, GridOrientation orientation) const;

  bool operator==(const RouteSegmentDragSlice&) const = default;
  std::string debugDescription() const;
};

// The mid points from the one before the segment (or 0 at the source end) to the one after it
// (or past the last at the target end), widened by the given counts and clamped to the route's
// mid points.
toolwerk::HalfOpenRange<std::size_t> controlPointIndexRange(const Route& route, std::int64_t aroundSegmentAt,
                                                            std::int64_t extendedBefore, std::int64_t after);

// The input of a segment drag, made from one relationship as stored.
struct RouteSegmentDragAdjustmentAlgorithm {
  Route route;
  RouteDefinition routeDefinition;
  RouteEndAttachmentInfo sourceAttachmentInfo;
  RouteEndAttachmentInfo targetAttachmentInfo;

  // No route when the target lies on the segment's own line, and none when the stored route is
  // not a valid orthogonal route (one with an empty segment, say): the caller then keeps the
  // stored route. An index outside the route's segments stops the program.
  RouteDragAdjustmentIntermediateResult run(std::int64_t segmentIndex, const GridPoint& target) const;
  RouteDragAdjustmentIntermediateResult run(const RouteSegmentDragAdjustment& adjustment) const {
    return run(adjustment.segmentPointer.index, adjustment.target);
  }
};

}  // namespace plexa_model
