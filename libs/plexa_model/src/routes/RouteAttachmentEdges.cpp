#include "plexa_model/routes/RouteAttachmentEdges.h"

#include <algorithm>

#include "plexa_model/grid/GridRectEdgeSector.h"
#include "plexa_model/routes/RoutePortConnections.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

GridPort edgePort(const GridRect& rect, GridRectEdge edge) {
  return rect.middlePort(edge, GridRectEdgeDirection::outwards, GridAxisDirection::down);
}

namespace {

GridPoint centerOf(const GridRect& rect) { return rect.center(GridPointRoundingRule::default_); }

GridPoint edgeMiddle(const GridRect& rect, GridRectEdge edge) { return rect.middlePoint(edge, GridAxisDirection::down); }

// Whether the point lies strictly outside the rectangle beyond that edge.
bool liesBeyondEdge(const GridPoint& point, const GridRect& rect, GridRectEdge edge) {
  switch (edge) {
    case GridRectEdge::top: return point.y < rect.minY();
    case GridRectEdge::right: return point.x > rect.maxX();
    case GridRectEdge::bottom: return point.y > rect.maxY();
    case GridRectEdge::left: return point.x < rect.minX();
  }
  toolwerk::fatalError__impossibleCase();
}

}  // namespace

GridRectEdge computeDynamicEndEdge(const GridRect& of, const GridPort& towardPort) {
  const GridPoint& p = towardPort.point;
  const GridDirection d = towardPort.direction;
  // Behind the centre as seen along d: the port points away from the rectangle's far side.
  if (isStrictlyInFront(centerOf(of), GridPort(p, d))) {
    for (GridDirection side : {clockwise(d), counterClockwise(d)}) {
      GridRectEdge edge = gridRectEdgeForOutwardsDirection(side);
      if (liesBeyondEdge(p, of, edge)) return edge;
    }
  }
  GridRectEdge facingPort = gridRectEdgeForOutwardsDirection(opposite(d));
  GridPort port = edgePort(of, facingPort);
  GridPort spike(port.spikePoint(), port.direction);
  if (isStrictlyInFront(p, spike) || p == spike.point) return facingPort;
  return gridRectEdgeForOutwardsDirection(d);
}

GridRectEdge computeDynamicEndEdge(const GridRect& of, const GridPoint& towardPoint) {
  return of.edgeForSector(towardPoint, GridRectEdgeSectorResolveOptions{GridOrientation::horizontal,
                                                                         GridAxisDirection::down});
}

std::optional<RouteAttachmentEdges> computeDiagonalAttachmentEdges(const GridRect& from, const GridRect& to) {
  using E = GridRectEdge;
  const bool right = to.minX() > from.maxX(), left = to.maxX() < from.minX();
  const bool below = from.maxY() < to.minY(), above = to.maxY() < from.minY();
  if (right && below) return RouteAttachmentEdges{E::right, E::top};
  if (left && above) return RouteAttachmentEdges{E::top, E::right};
  if (left && below) return RouteAttachmentEdges{E::left, E::top};
  if (right && above) return RouteAttachmentEdges{E::top, E::left};
  return std::nullopt;
}

std::array<GridRectEdge, 4> orderedCandidateEdges(const GridRect& of, const GridRect& against) {
  using E = GridRectEdge;
  auto reach = [&](E edge) -> GridScalar {
    switch (edge) {
      case E::top: return of.minY() - against.minY();
      case E::right: return against.maxX() - of.maxX();
      case E::bottom: return against.maxY() - of.maxY();
      case E::left: return of.minX() - against.minX();
    }
    toolwerk::fatalError__impossibleCase();
  };
  std::array<E, 4> edges = {E::top, E::bottom, E::right, E::left};
  std::array<GridScalar, 4> scores{};
  std::ranges::transform(edges, scores.begin(), reach);
  std::array<std::size_t, 4> order = {0, 1, 2, 3};
  std::ranges::stable_sort(order, [&](std::size_t a, std::size_t b) { return scores[a] > scores[b]; });
  return {edges[order[0]], edges[order[1]], edges[order[2]], edges[order[3]]};
}

namespace {

// Whether the point lies on one of the rectangle's two edges across `edge`, ends included.
bool liesOnPerpendicularEdge(const GridRect& rect, GridRectEdge edge, const GridPoint& point) {
  for (GridRotationDirection turn : {GridRotationDirection::clockwise, GridRotationDirection::counterClockwise})
    if (rect.containsPoint(point, perpendicular(edge, turn))) return true;
  return false;
}

bool rejectsCloseEdge(const GridRect& below, const GridRect& above, GridRectEdge edge) {
  const GridDirection outwards = outwardsDirection(edge);
  const GridPoint m = edgeMiddle(below, edge), n = edgeMiddle(above, edge);
  if (above.containsPoint(m) || above.containsPoint(m.adjacent(outwards))) return true;
  if (liesOnPerpendicularEdge(below, edge, n)) return true;
  if (below.coordinate(edge) == above.coordinate(edge) && below.width() >= 2 && below.height() >= 2) {
    GridRect inner = GridRect::fromMinMax(below.minX() + 1, below.minY() + 1, below.maxX() - 1, below.maxY() - 1);
    if (inner.intersects(above)) return true;
  }
  return n.adjacent(outwards) == m;
}

}  // namespace

RouteAttachmentPorts computeCloseAttachmentPorts(const GridRect& from, const GridRect& to,
                                                 RouteSourceTargetOrdering ordering) {
  const bool targetBelow = ordering == RouteSourceTargetOrdering::sourceAboveTarget;
  const GridRect& below = targetBelow ? to : from;
  const GridRect& above = targetBelow ? from : to;
  const std::array<GridRectEdge, 4> edges = orderedCandidateEdges(below, above);
  GridPort belowPort = edgePort(below, edges.back());
  GridPort abovePort = edgePort(above, edges.front());
  for (GridRectEdge edge : edges) {
    if (rejectsCloseEdge(below, above, edge)) continue;
    belowPort = GridPort(edgeMiddle(below, edge), outwardsDirection(edge));
    abovePort = GridPort(edgeMiddle(above, edge), outwardsDirection(edge));
    break;
  }
  return targetBelow ? RouteAttachmentPorts{abovePort, belowPort} : RouteAttachmentPorts{belowPort, abovePort};
}

RouteAttachmentPorts computeDynamicAttachmentPorts(const GridRect& from, const GridRect& to,
                                                   RouteSourceTargetOrdering ordering) {
  using E = GridRectEdge;
  std::optional<RouteAttachmentEdges> edges = computeDiagonalAttachmentEdges(from, to);
  if (!edges) {
    const bool xRangesOverlap = to.maxX() >= from.minX() && to.minX() <= from.maxX();
    if (xRangesOverlap) {
      if (to.maxY() <= from.minY() - 2) edges = RouteAttachmentEdges{E::top, E::bottom};
      else if (to.minY() >= from.maxY() + 2) edges = RouteAttachmentEdges{E::bottom, E::top};
    } else {
      if (to.minX() >= from.maxX() + 2) edges = RouteAttachmentEdges{E::right, E::left};
      else if (to.maxX() <= from.minX() - 2) edges = RouteAttachmentEdges{E::left, E::right};
    }
  }
  if (!edges) return computeCloseAttachmentPorts(from, to, ordering);
  return {edgePort(from, edges->source), edgePort(to, edges->target)};
}

RouteSectionPoints computeSelfLoopPoints(const GridRect& from, const GridRect& to) {
  const GridPoint fromCenter = centerOf(from), toCenter = centerOf(to);
  const GridScalar above = from.minY() - 2, beside = to.maxX() + 2;
  return {{fromCenter.x, from.minY()}, {fromCenter.x, above}, {beside, above}, {beside, toCenter.y},
          {to.maxX(), toCenter.y}};
}

}  // namespace plexa_model
