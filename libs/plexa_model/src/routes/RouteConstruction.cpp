#include <optional>
#include <span>
#include <type_traits>

#include "plexa_model/grid/GridRectilinearPath.h"
#include "plexa_model/routes/GridBendRuleForLeavingPort.h"
#include "plexa_model/routes/Route.h"
#include "RouteSteps.h"
#include "plexa_model/routes/RouteAttachmentEdges.h"
#include "plexa_model/routes/RouteDefinition.h"
#include "plexa_model/routes/RoutePortConnections.h"
#include "plexa_model/routes/RouteSection.h"
#include "plexa_model/routes/RouteSectionPoints.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

using routesteps::stepDirection;

namespace {

bool isOpenPath(std::span<const GridPoint> points) {
  if (points.size() < 2) return false;
  std::optional<GridDirection> previous;
  for (std::size_t index = 0; index + 1 < points.size(); ++index) {
    std::optional<GridDirection> direction = stepDirection(points[index], points[index + 1]);
    if (!direction || (previous && orientation(*previous) == orientation(*direction))) return false;
    previous = direction;
  }
  return true;
}

// Joins sections into route data as they are drawn, so no section is kept: the first segment
// gives the source end point, the last the target end point, and every corner, also where two
// sections meet, a mid point.
class RouteAssembler {
 public:
  explicit RouteAssembler(std::size_t expectedMidPointCount) { data_.midPoints.reserve(expectedMidPointCount); }

  void addSection(std::span<const GridPoint> points) {
    if (!isOpenPath(points)) {
      // Reports the path error and stops; only a path without segments gets past it.
      (void)GridRectilinearPath::unsafeOpenWithPoints(points);
      toolwerk::fatalError("A route section needs at least one segment");
    }
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
      GridSegment segment = *GridSegment::fromPoints(points[index], points[index + 1]);
      if (!previousSegment_)
        data_.sourceEndPoint = {segment.startPoint(), opposite(segment.direction())};
      else
        data_.midPoints.push_back(RouteMidPoint::between(*previousSegment_, segment));
      previousSegment_ = segment;
    }
  }

  Route finish(RouteSourceTargetOrdering ordering, RouteAdjustmentState adjustmentState) && {
    toolwerk::precondition(previousSegment_.has_value(), "There has to be at least one section.");
    data_.targetEndPoint = {previousSegment_->endPoint(), previousSegment_->direction()};
    data_.ordering = ordering;
    data_.adjustmentState = adjustmentState;
    return Route(std::move(data_));
  }

 private:
  RouteData data_;
  std::optional<GridSegment> previousSegment_;
};

// ---- Drawing one section ----

// A free point that must meet a port from the side is given a direction: the port's own, or
// turned counter-clockwise when the point lies on the port's axis.
GridPort facingPort(const GridPoint& point, const GridPort& port) {
  return GridPort(point, isOnAxis(point, port) ? counterClockwise(port.direction) : port.direction);
}

RouteSectionPoints portToPort(const GridPort& from, const GridPort& to) {
  switch (compare(from.direction, to.direction)) {
    case GridDirectionComparisonResult::same: return computeSameDirectionConnection(from, to);
    case GridDirectionComparisonResult::opposite: return computeOppositeDirectionConnection(from, to);
    case GridDirectionComparisonResult::perpendicularClockwise: return computePerpendicularConnection(from, to);
    case GridDirectionComparisonResult::perpendicularCounterClockwise:
      return computePerpendicularConnection(to, from).reversed();
  }
  toolwerk::fatalError__impossibleCase();
}

RouteSectionPoints portToPoint(const GridPort& from, const GridPoint& to, bool bendsHalfway) {
  if (isStrictlyInFront(to, from)) {
    RouteSectionPoints points;
    points.appendPath(from.point, to, bendRuleForLeavingPort(from, to, bendsHalfway, GridBendShape::tShape));
    return points;
  }
  GridPort target = facingPort(to, from);
  if (target.direction == from.direction) return computeSameDirectionConnection(from, target);
  return computePerpendicularConnection(target, from).reversed();
}

RouteSectionPoints pointToPort(const GridPoint& from, const GridPort& to, bool bendsHalfway) {
  if (isStrictlyInFront(from, to)) {
    RouteSectionPoints points;
    points.appendPath(to.point, from, bendRuleForLeavingPort(to, from, bendsHalfway, GridBendShape::tShape));
    return points.reversed();
  }
  GridPort source = facingPort(from, to);
  if (source.direction == to.direction) return computeSameDirectionConnection(to, source).reversed();
  return computePerpendicularConnection(source, to);
}

struct DrawnSection {
  RouteSectionPoints points;
  // A self loop is drawn into its elements already and is never extended to their centres.
  bool isSelfLoop = false;
};

DrawnSection drawSection(const RouteSectionBound& source, const RouteSectionBound& target,
                         RouteSourceTargetOrdering ordering, bool bendsHalfway) {
  return source.visit([&](const auto& from) {
    return target.visit([&](const auto& to) -> DrawnSection {
      using From = std::decay_t<decltype(from)>;
      using To = std::decay_t<decltype(to)>;
      if constexpr (std::is_same_v<From, GridPoint> && std::is_same_v<To, GridPoint>) {
        return {computeSectionPathPoints(from, to, GridBendShape::tShape)};
      } else if constexpr (std::is_same_v<From, GridPoint> && std::is_same_v<To, GridPort>) {
        return {pointToPort(from, to, bendsHalfway)};
      } else if constexpr (std::is_same_v<From, GridPoint>) {
        return {pointToPort(from, edgePort(to.rect, computeDynamicEndEdge(to.rect, from)), bendsHalfway)};
      } else if constexpr (std::is_same_v<From, GridPort> && std::is_same_v<To, GridPoint>) {
        return {portToPoint(from, to, bendsHalfway)};
      } else if constexpr (std::is_same_v<From, GridPort> && std::is_same_v<To, GridPort>) {
        return {portToPort(from, to)};
      } else if constexpr (std::is_same_v<From, GridPort>) {
        return {portToPort(from, edgePort(to.rect, computeDynamicEndEdge(to.rect, from)))};
      } else if constexpr (std::is_same_v<To, GridPoint>) {
        return {portToPoint(edgePort(from.rect, computeDynamicEndEdge(from.rect, to)), to, bendsHalfway)};
      } else if constexpr (std::is_same_v<To, GridPort>) {
        return {portToPort(edgePort(from.rect, computeDynamicEndEdge(from.rect, to)), to)};
      } else {
        if (ordering == RouteSourceTargetOrdering::same) return {computeSelfLoopPoints(from.rect, to.rect), true};
        RouteAttachmentPorts ports = computeDynamicAttachmentPorts(from.rect, to.rect, ordering);
        return {portToPort(ports.source, ports.target)};
      }
    });
  });
}

std::optional<RouteEndAnchorsLayout> anchorsLayoutOf(const RouteSectionBound& bound) {
  if (!bound.is<RouteEndAnchorsLayout>()) return std::nullopt;
  return bound.as<RouteEndAnchorsLayout>();
}

}  // namespace

Route Route::fromDefinition(const RouteDefinition& definition, bool extendRouteToInnerAnchors, bool bendsHalfway) {
  // Sections between mid points are mostly straight, so the corners are about the mid points.
  RouteAssembler assembler(definition.midPoints.size() + 4);
  for (std::size_t index = 0; index < definition.sectionCount(); ++index) {
    RouteSectionBoundsPair bounds = definition.sectionBoundsPair(index);
    DrawnSection section = drawSection(bounds.source, bounds.target, definition.ordering, bendsHalfway);
    if (!section.isSelfLoop)
      replaceEndPointsWithLayoutCenters(section.points.span(), anchorsLayoutOf(bounds.source),
                                        anchorsLayoutOf(bounds.target), extendRouteToInnerAnchors);
    assembler.addSection(section.points.span());
  }
  return std::move(assembler).finish(definition.ordering, definition.adjustmentState);
}

Route Route::fromSections(std::span<const RouteSection> sections, RouteSourceTargetOrdering ordering,
                          RouteAdjustmentState adjustmentState) {
  toolwerk::precondition(!sections.empty(), "There has to be at least one section.");
  std::size_t cornerCount = 0;
  for (const RouteSection& section : sections) cornerCount += section.path.points().size();
  RouteAssembler assembler(cornerCount);
  for (const RouteSection& section : sections) assembler.addSection(section.path.points());
  return std::move(assembler).finish(ordering, adjustmentState);
}

}  // namespace plexa_model
