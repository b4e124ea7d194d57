#include "plexa_model/routes/RoutePortConnections.h"

#include "plexa_model/grid/GridBendRule.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

bool isStrictlyInFront(const GridPoint& point, const GridPort& port) {
  switch (port.direction) {
    case GridDirection::up: return point.y < port.point.y;
    case GridDirection::right: return point.x > port.point.x;
    case GridDirection::down: return point.y > port.point.y;
    case GridDirection::left: return point.x < port.point.x;
  }
  toolwerk::fatalError__impossibleCase();
}

bool isOnAxis(const GridPoint& point, const GridPort& port) {
  GridAxis across = perpendicularAxis(port.orientation());
  return point.coordinate(across) == port.point.coordinate(across);
}

bool isOnCrossLine(const GridPoint& point, const GridPort& port) {
  GridAxis along = parallelAxis(port.orientation());
  return point.coordinate(along) == port.spikePoint().coordinate(along);
}

namespace {

// Strictly ahead of the port turned counter-clockwise.
bool isStrictlyOnCounterClockwiseSide(const GridPoint& point, const GridPort& port) {
  return isStrictlyInFront(point, GridPort(port.point, counterClockwise(port.direction)));
}

GridBendRule firstAlong(GridDirection direction) {
  return GridBendRule::singleBendInitialOrientation(orientation(direction));
}

GridBendRule firstAcross(GridDirection direction) {
  return GridBendRule::singleBendInitialOrientation(perpendicular(orientation(direction)));
}

GridBendRule doubleBendWithMiddle(GridOrientation middle) { return GridBendRule::doubleBend(middle, GridBendShape::tShape); }

}  // namespace

RouteSectionPoints computeSameDirectionConnection(const GridPort& from, const GridPort& to) {
  const GridDirection d = from.direction;
  if (isStrictlyInFront(from.point, to)) return computeSameDirectionConnection(to, from).reversed();
  const GridPoint frontOfTarget = to.spikePoint();
  RouteSectionPoints points;
  if (from.point == to.point) {
    // A small loop: out two units, a step to the counter-clockwise side and back into the port.
    points.push_back(from.point);
    points.appendPath(from.point.offsetting(2, d), frontOfTarget.adjacent(counterClockwise(d)), firstAcross(d));
    points.append({frontOfTarget, to.point});
  } else if (isOnAxis(to.point, from)) {
    // The target lies straight ahead: sidestep, pass it and come back into it from its front.
    const GridPoint frontOfSource = from.spikePoint();
    points.append({from.point, frontOfSource});
    points.appendPath(frontOfSource.adjacent(counterClockwise(d)), frontOfTarget, firstAlong(d));
    points.push_back(to.point);
  } else {
    points.appendPath(from.point, frontOfTarget, firstAlong(d));
    points.push_back(to.point);
  }
  return points;
}

std::optional<GridDirection> computeDetourSide(const GridPort& of, const GridPoint& toward) {
  GridAxis compared = perpendicularAxis(of.orientation());
  GridScalar coordinate = toward.coordinate(compared);
  if (coordinate == of.point.adjacent(clockwise(of.direction)).coordinate(compared)) return clockwise(of.direction);
  if (coordinate == of.point.coordinate(compared) ||
      coordinate == of.point.adjacent(counterClockwise(of.direction)).coordinate(compared))
    return counterClockwise(of.direction);
  return std::nullopt;
}

RouteSectionPoints computeOppositeDirectionConnection(const GridPort& from, const GridPort& to) {
  const GridDirection s = from.direction;
  if (from.spikePoint() == to.point) return {from.point, to.point};
  const GridPoint frontOfTarget = to.spikePoint();
  RouteSectionPoints points;
  if (isStrictlyInFront(frontOfTarget, from)) {
    // Facing each other: a Z whose middle leg lies halfway.
    points.appendPath(from.point, to.point, doubleBendWithMiddle(perpendicular(orientation(s))));
    return points;
  }
  points.push_back(from.point);
  if (std::optional<GridDirection> side = computeDetourSide(from, to.point)) {
    points.appendPath(from.spikePoint(), frontOfTarget.adjacent(*side), firstAcross(s));
    points.append({frontOfTarget, to.point});
  } else {
    points.appendPath(from.spikePoint(), frontOfTarget, doubleBendWithMiddle(orientation(s)));
    points.push_back(to.point);
  }
  return points;
}

RouteSectionPoints computePerpendicularConnection(const GridPort& from, const GridPort& to) {
  const GridDirection s = from.direction, t = to.direction;
  RouteSectionPoints points;
  const bool inFront = isStrictlyInFront(to.point, from);
  const bool onCounterClockwiseSide = isStrictlyOnCounterClockwiseSide(to.point, from);
  if (inFront && onCounterClockwiseSide) {
    points.appendPath(from.point, to.point, firstAlong(s));
  } else if (!inFront && isOnAxis(to.spikePoint(), from)) {
    points.push_back(from.point);
    points.appendPath(from.spikePoint(), to.point.offsetting(2, t), firstAlong(t));
    points.push_back(to.point);
  } else if (isOnCrossLine(to.point, from) && !onCounterClockwiseSide) {
    points.appendPath(from.point, to.spikePoint().adjacent(s), firstAlong(s));
    points.append({to.spikePoint(), to.point});
  } else {
    points.push_back(from.point);
    points.appendPath(from.spikePoint(), to.spikePoint(), firstAcross(s));
    points.push_back(to.point);
  }
  return points;
}

}  // namespace plexa_model
