#pragma once

// How one side of a dragged mid point runs after the drag: the way it leaves the drag target and
// its new bends. Every arrangement of a side ends in the builder here, which lays a path from the
// target along given lines to an end port.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridDirection.h"
#include "plexa_model/grid/GridLine.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridPort.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/routes/RouteMidPoint.h"

namespace plexa_model {

struct RouteMidPointDragTrackEffect {
  static constexpr std::string_view debugTypeName = "RouteMidPointDragTrackEffect";

  // The way the rearranged side leaves the drag target.
  GridDirection direction = GridDirection::up;
  // Outwards from the drag target, each bend read in the outward travel direction.
  std::vector<RouteMidPoint> midPoints;

  // The path from `from` to the port that turns onto each line in order, then onto the line
  // through the port along its direction. A path that folds back onto the port gives no bends
  // and the direction towards the port.
  static RouteMidPointDragTrackEffect fromLines(const GridPoint& from, const GridPort& toPort,
                                                std::span<const GridLine> alongLines);

  // The bends between consecutive segments of an open rectilinear path; the segments come from
  // the builder, so none of them is empty and they alternate in orientation.
  static RouteMidPointDragTrackEffect fromPathSegments(std::span<const GridSegment> pathSegments);

  // The first segment laid back over the drag target: its first bend is entered from the other
  // side, and the effect leaves the target that way.
  RouteMidPointDragTrackEffect reversingFirstIncomingDirection() const;

  // Without its first bend, whose first segment vanished into the other side's.
  RouteMidPointDragTrackEffect droppingFirstMidPoint() const;

  bool operator==(const RouteMidPointDragTrackEffect&) const = default;
  std::string debugDescription() const;
};

// The same bend entered from the opposite side: the incoming direction reversed, the outgoing
// one kept (`upRight` becomes `downRight`).
RouteMidPoint reversingIncomingDirection(const RouteMidPoint& midPoint);

// Removes repeated points and spikes (a point, another, the first again) until none is left.
// Fewer than two points remaining give none at all.
std::vector<GridPoint> simplifiedDragPathPoints(std::vector<GridPoint> points);

}  // namespace plexa_model
