#include "plexa_model/routes/RouteEndChangeAlgorithm.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include "plexa_model/routes/RouteLoopRemoval.h"

namespace plexa_model {

namespace {

using TailDefinition = RouteSingleEndChangeReconstructionTailDefinition;

// The coordinate of a point across a segment's line: its y for a horizontal line, x for a
// vertical one.
GridScalar across(const GridPoint& point, const GridSegment& segment) {
  return point.coordinate(segment.line.coordinateAxis());
}

bool isPositive(GridDirection direction) { return axisDirection(direction) == GridAxisDirection::up; }
bool runsPositive(const GridSegment& segment) { return segment.startCoordinate < segment.endCoordinate; }

// Strictly beyond `reference` in the positive or the negative sense.
bool isBeyond(GridScalar value, GridScalar reference, bool positive) {
  return positive ? reference < value : value < reference;
}

// Flipped about the axis of that orientation: a horizontal one exchanges up and down.
GridDirectionChange mirrored(GridDirectionChange change, GridOrientation acrossOrientation) {
  auto flip = [&](GridDirection direction) {
    return orientation(direction) == acrossOrientation ? direction : opposite(direction);
  };
  return *gridDirectionChange(flip(inDirection(change)), flip(outDirection(change)));
}

// The point one unit in front of a fixed head's port.
GridPoint frontPoint(const GridPort& port) { return port.point.adjacent(port.direction); }

const GridPort* fixedPort(const RouteEndDefinition& definition) {
  return definition.isFixed() ? &definition.as<GridPort>() : nullptr;
}

}  // namespace

GridPoint headPoint(const RouteEndDefinition& headEndDefinition) {
  return headEndDefinition.visit([](const auto& bound) -> GridPoint {
    using Bound = std::decay_t<decltype(bound)>;
    if constexpr (std::is_same_v<Bound, GridPoint>)
      return bound;
    else if constexpr (std::is_same_v<Bound, GridPort>)
      return bound.point;
    else
      return bound.rect.center(GridPointRoundingRule::default_);
  });
}

// ---- Fitting kept bends to the new head ----

TailDefinition fitSecondBend(const RouteEndDefinition& headEndDefinition, const RouteMidPoint& secondBend,
                             const GridSegment& secondSegment, const GridSegment& thirdSegment,
                             const TailDefinition& tailDefinition) {
  const GridPoint point = headPoint(headEndDefinition);
  const GridScalar thirdLine = thirdSegment.line.coordinate;

  if (headEndDefinition.isDynamic()) {
    const GridRect& rect = headEndDefinition.as<RouteEndAnchorsLayout>().rect;
    // The third segment runs through the element: nothing of the stretch can stay.
    if (rect.intersectsSegment(thirdSegment) && !rect.containsSegment(thirdSegment)) return tailDefinition;
    GridScalar secondLine = secondSegment.line.coordinate;
    if (rect.coordinatesRange(secondSegment.line.coordinateAxis()).contains(secondLine)) {
      for (GridRectEdge edge : allGridRectEdges) {
        if (orientation(edge) != thirdSegment.orientation()) continue;
        if (rect.coordinate(edge, GridRectEdgeDirection::outwards) != thirdLine) continue;
        // Leave the element straight from the middle of that edge onto the third segment's line.
        GridPort port = rect.middlePort(edge, GridRectEdgeDirection::outwards, GridAxisDirection::down);
        RouteMidPoint bend{port.point.adjacent(port.direction), *gridDirectionChange(port.direction, thirdSegment.direction())};
        return tailDefinition.prepending(bend);
      }
    }
  }

  if (across(point, thirdSegment) == thirdLine) return tailDefinition;

  RouteMidPoint fitted = secondBend;
  if (const GridPort* port = fixedPort(headEndDefinition)) {
    GridPoint front = frontPoint(*port);
    if (isBeyond(across(front, secondSegment), secondSegment.line.coordinate, isPositive(port->direction)))
      fitted.gridPoint = thirdSegment.line.project(front);
  }
  if (isBeyond(across(point, thirdSegment), thirdLine, runsPositive(secondSegment)))
    fitted.directionChange = mirrored(fitted.directionChange, thirdSegment.orientation());
  return tailDefinition.prepending(fitted);
}

TailDefinition fitThirdBend(const GridSegment& thirdSegment, const GridPoint& headPoint,
                            const GridSegment& fourthSegment, const RouteMidPoint& thirdBend,
                            const TailDefinition& tailDefinition) {
  RouteMidPoint fitted = thirdBend;
  if (thirdSegment.line.containsPoint(headPoint) && !fourthSegment.line.containsPoint(headPoint) &&
      isBeyond(across(headPoint, fourthSegment), fourthSegment.line.coordinate, runsPositive(thirdSegment)))
    fitted.directionChange = mirrored(fitted.directionChange, fourthSegment.orientation());
  return tailDefinition.prepending(fitted);
}

TailDefinition RouteSingleEndChangeThreeSegmentsTrack::adjustedTailDefinition(
    const RouteEndDefinition& headEndDefinition) const {
  const RouteEndAttachmentInfo& tailInfo = thirdPart.tailEndAttachmentInfo;
  const TailDefinition whole = TailDefinition::whole(tailEndDefinition(tailInfo));
  if (const GridPort* port = fixedPort(headEndDefinition)) {
    bool positive = isPositive(port->direction);
    if (runsPositive(thirdPart.segment) == positive) {
      // The head now faces past the tail element's attachment edge: rebuild the whole stretch.
      GridRectEdge edge = tailInfo.attachmentEdge();
      GridScalar edgeLine = tailInfo.anchorsLayout().rect.coordinate(edge);
      GridScalar frontAcross = frontPoint(*port).coordinate(perpendicularAxis(orientation(edge)));
      if (frontAcross == edgeLine || isBeyond(frontAcross, edgeLine, positive)) return whole;
    }
  }
  return fitSecondBend(headEndDefinition, secondPart.midPointAtEnd, secondPart.segment, thirdPart.segment, whole);
}

TailDefinition RouteSingleEndChangeFourSegmentsTrack::adjustedTailDefinition(
    const RouteEndDefinition& headEndDefinition) const {
  const TailDefinition tail = makeTailDefinition();
  const GridSegment& s2 = secondPart.segment;
  const GridSegment& s3 = thirdPart.segment;
  const GridSegment& s4 = fourthPart.segment();
  const RouteMidPoint& m3 = thirdPart.midPointAtEnd;
  const GridPoint point = headPoint(headEndDefinition);

  if (headEndDefinition.isDynamic() && headEndDefinition.as<RouteEndAnchorsLayout>().rect.containsPoint(m3.gridPoint))
    return tail;
  if (headEndDefinition.isInteractive() && point == m3.gridPoint) return tail;

  RouteMidPoint fittedThird = m3;
  const GridPort* port = fixedPort(headEndDefinition);
  if (port && runsPositive(s3) == isPositive(port->direction)) {
    GridScalar frontAcross = across(frontPoint(*port), s4);
    if (frontAcross == s4.line.coordinate) return tail;
    if (isBeyond(frontAcross, s4.line.coordinate, isPositive(port->direction)))
      fittedThird.directionChange = mirrored(fittedThird.directionChange, s4.orientation());
  }
  const TailDefinition third = fitThirdBend(s3, point, s4, fittedThird, tail);

  if (port) {
    GridScalar frontAlong = frontPoint(*port).coordinate(parallelAxis(port->orientation()));
    bool positive = isPositive(port->direction);
    if (isBeyond(frontAlong, s2.line.coordinate, positive) && isBeyond(frontAlong, s4.line.coordinate, positive))
      return third;
  }
  return fitSecondBend(headEndDefinition, secondPart.midPointAtEnd, s2, s3, third);
}

RouteSingleEndChangeReconstructionTailDefinition RouteEndChangeAlgorithm::computeReconstructionTailDefinition(
    const RouteSingleEndChangeTrack& track, const RouteEndDefinition& headEndDefinition) const {
  if (route.adjustmentState() == RouteAdjustmentState::default_) return track.makeTailDefinition();
  if (track.is<RouteSingleEndChangeThreeSegmentsTrack>())
    return track.as<RouteSingleEndChangeThreeSegmentsTrack>().adjustedTailDefinition(headEndDefinition);
  if (track.is<RouteSingleEndChangeFourSegmentsTrack>())
    return track.as<RouteSingleEndChangeFourSegmentsTrack>().adjustedTailDefinition(headEndDefinition);
  return track.makeTailDefinition();
}

// ---- Rebuilding ----

std::vector<RouteMidPoint> RouteSingleEndChangeReconstruction::computeMidPoints() const {
  auto freshMidPoints = [&](const RouteEndDefinition& tailEnd) {
    RouteDefinition definition{headEndDefinition, tailEnd, {}, sourceTargetOrdering(ordering),
                               RouteAdjustmentState::default_};
    return Route::fromDefinition(definition, false, false).midPoints();
  };
  if (tailDefinition.isWhole()) return freshMidPoints(tailDefinition.as<RouteEndDefinition>());

  const std::vector<RouteMidPoint>& kept =
      tailDefinition.as<RouteSingleEndChangeReconstructionPartialTailDefinition>().midPoints;
  // Arrive at the first kept bend the way the route arrived there before.
  const RouteMidPoint& first = kept.front();
  std::vector<RouteMidPoint> midPoints =
      freshMidPoints(RouteEndDefinition::fixed(GridPort(first.gridPoint, opposite(inDirection(first.directionChange)))));
  midPoints.insert(midPoints.end(), kept.begin(), kept.end());
  return midPoints;
}

Route RouteEndChangeAlgorithm::reconstructRoute(const RouteSingleEndChange& change) const {
  const RouteSingleEndChangeTrack track = computeTrack(change.end);
  const std::size_t count = route.midPoints().size();
  const std::size_t covered = std::min(static_cast<std::size_t>(track.midPointsCount()), count);

  const TailDefinition tail = computeReconstructionTailDefinition(track, change.endDefinition);
  std::vector<RouteMidPoint> fresh =
      RouteSingleEndChangeReconstruction{change.endDefinition, tail, track.ordering()}.computeMidPoints();
  if (change.end == RouteEnd::target) fresh = RouteMidPoint::reversing(fresh);

  RouteDefinition definition = routeDefinition.replacingEndDefinitions({{change.end, change.endDefinition}}, std::nullopt);
  // The covered bends lie at the changed end of the list; the definition holds the route's bends.
  const std::size_t kept = std::min(definition.midPoints.size(), count) - std::min(covered, count);
  const std::vector<RouteMidPoint>& old = definition.midPoints;
  std::vector<RouteMidPoint> midPoints;
  midPoints.reserve(kept + fresh.size());
  if (change.end == RouteEnd::source) {
    midPoints = std::move(fresh);
    midPoints.insert(midPoints.end(), old.end() - static_cast<std::ptrdiff_t>(kept), old.end());
  } else {
    midPoints.insert(midPoints.end(), old.begin(), old.begin() + static_cast<std::ptrdiff_t>(kept));
    midPoints.insert(midPoints.end(), fresh.begin(), fresh.end());
  }
  definition.midPoints = std::move(midPoints);
  return Route::fromDefinition(definition, false, true);
}

Route RouteEndChangeAlgorithm::reconstructRoute(const RouteBothEndsChange& change) const {
  Route sourceChanged = reconstructRoute(RouteSingleEndChange{RouteEnd::source, change.sourceEndDefinition});
  RouteDefinition definition =
      routeDefinition.replacingEndDefinitions({{RouteEnd::source, change.sourceEndDefinition}}, std::nullopt);
  definition.midPoints = sourceChanged.midPoints();
  RouteEndChangeAlgorithm second{std::move(sourceChanged), std::move(definition), sourceAttachmentInfo,
                                 targetAttachmentInfo};
  return second.reconstructRoute(RouteSingleEndChange{RouteEnd::target, change.targetEndDefinition});
}

Route RouteEndChangeAlgorithm::reconstructRoute(const RouteEndChange& change) const {
  return change.visit([&](const auto& payload) { return reconstructRoute(payload); });
}

RouteEndChangeResult RouteEndChangeAlgorithm::run(const RouteEndChange& change,
                                                  const RouteEndChangeOptions& options) const {
  Route reconstructed = reconstructRoute(change);

  RouteEndDefinition sourceDefinition = routeDefinition.sourceEndDefinition;
  RouteEndDefinition targetDefinition = routeDefinition.targetEndDefinition;
  if (change.is<RouteBothEndsChange>()) {
    sourceDefinition = change.as<RouteBothEndsChange>().sourceEndDefinition;
    targetDefinition = change.as<RouteBothEndsChange>().targetEndDefinition;
  } else {
    const RouteSingleEndChange& single = change.as<RouteSingleEndChange>();
    (single.end == RouteEnd::source ? sourceDefinition : targetDefinition) = single.endDefinition;
  }

  std::optional<RouteEndChangeHighlight> highlight;
  if (options.removeLoops) {
    RouteLoopsRemovalResult removal = removingLoops(reconstructed, sourceDefinition, targetDefinition);
    reconstructed = std::move(removal.route);
    highlight = RouteEndChangeHighlight{RouteCollapsedPath::collapsedPaths(removal.loops)};
  }

  std::unordered_set<RouteEnd> extendedEnds;
  if (options.extendRouteToInnerAnchors) {
    RouteDefinition definition{sourceDefinition, targetDefinition, reconstructed.midPoints(), reconstructed.ordering(),
                               reconstructed.adjustmentState()};
    reconstructed = Route::fromDefinition(definition, true, true);
    if (sourceDefinition.isDynamic()) extendedEnds.insert(RouteEnd::source);
    if (targetDefinition.isDynamic()) extendedEnds.insert(RouteEnd::target);
  }
  return {std::move(reconstructed), std::move(extendedEnds), std::move(highlight)};
}

}  // namespace plexa_model
