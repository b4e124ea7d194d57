#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/grid/GridSegment.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteAdjustmentValues.h"
#include "plexa_model/routes/RouteBothEndsChange.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RouteEnd.h"
#include "plexa_model/routes/RouteEndAttachmentInfo.h"
#include "plexa_model/routes/RouteEndChange.h"
#include "plexa_model/routes/RouteEndChangeOptions.h"
#include "plexa_model/routes/RouteEndDefinition.h"
#include "plexa_model/routes/RouteMidPoint.h"
#include "plexa_model/routes/RouteSingleEndChange.h"
#include "plexa_model/routes/RouteSingleEndChangeTrack.h"

namespace plexa_model {

// The input of one end change, made by the caller for one relationship: its route before the
// change, what that route is built from, and how its two ends are attached. Only the stretch
// next to each changed end is rebuilt; the rest keeps its bends.
struct RouteEndChangeAlgorithm {
  Route route;
  RouteDefinition routeDefinition;
  RouteEndAttachmentInfo sourceAttachmentInfo;
  RouteEndAttachmentInfo targetAttachmentInfo;

  // The whole change: rebuild, then remove loops and extend into inner anchors as asked.
  RouteEndChangeResult run(const RouteEndChange& change, const RouteEndChangeOptions& options) const;

  // The rebuild alone. Both ends change source first, the target end then on the route the
  // source change made.
  Route reconstructRoute(const RouteEndChange& change) const;
  Route reconstructRoute(const RouteSingleEndChange& change) const;
  Route reconstructRoute(const RouteBothEndsChange& change) const;

  // The first one to four segments walking away from the head end.
  RouteSingleEndChangeTrack computeTrack(RouteEnd headEnd) const;

  // Where the rebuilt stretch ends: a route never shaped by hand is rebuilt along its whole
  // track, a shaped one keeps what bends of a longer track the new head allows.
  RouteSingleEndChangeReconstructionTailDefinition computeReconstructionTailDefinition(
      const RouteSingleEndChangeTrack& track, const RouteEndDefinition& headEndDefinition) const;

 private:
  const RouteEndAttachmentInfo& attachmentInfo(RouteEnd end) const {
    return end == RouteEnd::source ? sourceAttachmentInfo : targetAttachmentInfo;
  }
};

// A fresh stretch of route from a new head end to where the track ends.
struct RouteSingleEndChangeReconstruction {
  static constexpr std::string_view debugTypeName = "RouteSingleEndChangeReconstruction";

  RouteEndDefinition headEndDefinition;
  RouteSingleEndChangeReconstructionTailDefinition tailDefinition;
  RouteSingleEndChangeTrackOrdering ordering;

  // Walking from the head: the bends of a fresh route to the tail, then any kept bends.
  std::vector<RouteMidPoint> computeMidPoints() const;

  bool operator==(const RouteSingleEndChangeReconstruction&) const = default;
};

// The point a head end stands for: the free point, the port's point, or the rounded-down centre
// of a dynamic end's frame.
GridPoint headPoint(const RouteEndDefinition& headEndDefinition);

// Keeps the second bend (between the second and third segments) before the tail, moved or
// mirrored as the new head requires; answers the tail unchanged where the stretch must be rebuilt
// wholly.
RouteSingleEndChangeReconstructionTailDefinition fitSecondBend(
    const RouteEndDefinition& headEndDefinition, const RouteMidPoint& secondBend, const GridSegment& secondSegment,
    const GridSegment& thirdSegment, const RouteSingleEndChangeReconstructionTailDefinition& tailDefinition);

// Keeps the third bend before the tail, mirrored when the head has moved onto the third segment's
// line beyond the fourth.
RouteSingleEndChangeReconstructionTailDefinition fitThirdBend(
    const GridSegment& thirdSegment, const GridPoint& headPoint, const GridSegment& fourthSegment,
    const RouteMidPoint& thirdBend, const RouteSingleEndChangeReconstructionTailDefinition& tailDefinition);

}  // namespace plexa_model
