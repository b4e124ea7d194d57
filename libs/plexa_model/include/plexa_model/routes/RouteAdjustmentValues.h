#pragma once

// The values that the route adjustments (dragging a route part, changing an end) exchange with
// their callers.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridRectilinearPath.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/grid/TaggedUnion.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteLoop.h"
#include "plexa_model/routes/RoutePointers.h"

namespace plexa_model {

// ---- Highlights ----

// A piece of route that an adjustment removed, drawn collapsed.
struct RouteCollapsedPath {
  static constexpr std::string_view debugTypeName = "RouteCollapsedPath";

  GridRectilinearPath path;
  bool isConnectedToOtherCollapsedPath = false;

  // One unconnected collapsed path per loop, in the loops' order.
  static std::vector<RouteCollapsedPath> collapsedPaths(std::span<const RouteLoop> fromLoops);
  // What a drag highlight shows: the collapsed segment's path first, when there is one, then one
  // unconnected path per loop.
  static std::vector<RouteCollapsedPath> collapsedPaths(const std::optional<GridSegment>& forCollapsedSegment,
                                                        std::span<const RouteLoop> loops);
  // The segment as a path of its own, connected when its start lies on one of the loops past
  // their first point (and, for a closed loop, before its last point). None without a segment.
  static std::optional<RouteCollapsedPath> fromCollapsedSegment(const std::optional<GridSegment>& collapsedSegment,
                                                                std::span<const RouteLoop> loops);

  bool operator==(const RouteCollapsedPath&) const = default;
  std::string debugDescription() const;
};

// What an end change shows besides the new route.
struct RouteEndChangeHighlight {
  static constexpr std::string_view debugTypeName = "RouteEndChangeHighlight";

  std::vector<RouteCollapsedPath> collapsedPaths;

  bool operator==(const RouteEndChangeHighlight&) const = default;
  std::string debugDescription() const;
};

// What a dragged route part is: a mid point at a point, or a whole segment.
class RouteDragAdjustmentHighlightTarget : public TaggedUnion<GridPoint, GridSegment> {
 public:
  static RouteDragAdjustmentHighlightTarget point(const GridPoint& point) {
    return RouteDragAdjustmentHighlightTarget(point);
  }
  static RouteDragAdjustmentHighlightTarget segment(const GridSegment& segment) {
    return RouteDragAdjustmentHighlightTarget(segment);
  }

  std::string_view caseName() const { return is<GridPoint>() ? "point" : "segment"; }
  bool operator==(const RouteDragAdjustmentHighlightTarget& other) const { return sameCaseAndPayload(other); }
  // A point as "(x, y)", a segment as its own text.
  std::string debugDescription() const;

 private:
  using TaggedUnion::TaggedUnion;
};

// The highlight of one drag step before loops are removed.
struct RouteDragAdjustmentIntermediateHighlight {
  static constexpr std::string_view debugTypeName = "RouteDragAdjustmentIntermediateHighlight";

  RouteDragAdjustmentHighlightTarget target;
  std::optional<GridSegment> collapsedSegment;

  bool operator==(const RouteDragAdjustmentIntermediateHighlight&) const = default;
  std::string debugDescription() const;
};

// ---- Drag inputs and results ----

// A drag of a mid point or a segment to the grid point under the mouse.
struct RouteDragAdjustment {
  static constexpr std::string_view debugTypeName = "RouteDragAdjustment";

  RouteInnerPartPointer source;
  GridPoint target;

  template <class Pointer>
    requires requires(const Pointer& pointer) {
      { pointer.innerPartPointer() } -> std::same_as<RouteInnerPartPointer>;
    }
  RouteDragAdjustment(const Pointer& source, const GridPoint& target)
      : source(source.innerPartPointer()), target(target) {}

  bool operator==(const RouteDragAdjustment&) const = default;
};

struct RouteMidPointDragAdjustment {
  RouteMidPointPointer midPointPointer;
  GridPoint target;

  bool operator==(const RouteMidPointDragAdjustment&) const = default;
};

struct RouteDragAdjustmentOptions {
  bool removeLoops = false;

  bool operator==(const RouteDragAdjustmentOptions&) const = default;
};

// What a drag algorithm gives: no route when the drag leaves the route as it is.
struct RouteDragAdjustmentIntermediateResult {
  static constexpr std::string_view debugTypeName = "RouteDragAdjustmentIntermediateResult";

  std::optional<Route> route;
  RouteDragAdjustmentIntermediateHighlight highlight;

  bool operator==(const RouteDragAdjustmentIntermediateResult&) const = default;
  std::string debugDescription() const;
};

// The input of a drag computation: one relationship's route as the drag began, with what it is
// built from and how its ends are attached.
struct RouteDragAdjustmentAlgorithm {
  Route route;
  RouteDefinition routeDefinition;
  RouteEndAttachmentInfo sourceAttachmentInfo;
  RouteEndAttachmentInfo targetAttachmentInfo;
};

// ---- End change results ----

struct RouteEndChangeResult {
  static constexpr std::string_view debugTypeName = "RouteEndChangeResult";

  Route route;
  // The ends whose route now reaches into the centre of their element.
  std::unordered_set<RouteEnd> extendedEnds;
  // Present exactly when loops were to be removed, even when none was found.
  std::optional<RouteEndChangeHighlight> highlight;

  bool operator==(const RouteEndChangeResult&) const = default;
};

}  // namespace plexa_model
