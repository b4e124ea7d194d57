#include "plexa_model/routes/RouteLoopRemoval.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "plexa_model/routes/RouteDefinition.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_model {

namespace {

GridScalar coordinateAlong(const GridSegment& segment, const GridPoint& point) {
  return point.coordinate(segment.line.lineAxis());
}

// The piece of the segment's line between two points on it, in the order given.
GridSegment piece(const GridSegment& segment, const GridPoint& from, const GridPoint& to) {
  return GridSegment(segment.line, coordinateAlong(segment, from), coordinateAlong(segment, to));
}

struct Meeting {
  enum class Kind { none, point, overlap };
  Kind kind = Kind::none;
  GridPoint point;
};

// How a later segment `t` meets the head segment `s`.
Meeting meet(const GridSegment& s, const GridSegment& t) {
  if (s.line.orientation != t.line.orientation) {
    GridScalar alongS = t.line.coordinate;
    GridScalar alongT = s.line.coordinate;
    if (!s.containsCoordinate(alongS) || !t.containsCoordinate(alongT)) return {};
    return {Meeting::Kind::point, s.line.pointAtCoordinate(alongS)};
  }
  if (s.line.coordinate != t.line.coordinate) return {};
  GridScalar low = std::max(s.minCoordinate(), t.minCoordinate());
  GridScalar high = std::min(s.maxCoordinate(), t.maxCoordinate());
  if (high < low) return {};
  if (low == high) return {Meeting::Kind::point, s.line.pointAtCoordinate(low)};
  return {Meeting::Kind::overlap, {}};
}

// A cut-out piece as a closed path from and back to `corner`: the rest of the head segment, the
// segments between and the crossing segment up to the corner. Where its first and last pieces
// lie in line they are joined, so the path keeps turning at every point.
RouteLoop makeLoop(const GridPoint& corner, const GridSegment& head, std::span<const GridSegment> between,
                   const GridSegment& crossing) {
  std::vector<GridSegment> pieces;
  pieces.reserve(between.size() + 2);
  appendMergingSegment(pieces, piece(head, corner, head.endPoint()));
  for (const GridSegment& segment : between) appendMergingSegment(pieces, segment);
  appendMergingSegment(pieces, piece(crossing, crossing.startPoint(), corner));
  while (pieces.size() >= 2 && pieces.front().orientation() == pieces.back().orientation()) {
    GridSegment joined(pieces.back().line, pieces.back().startCoordinate, pieces.front().endCoordinate);
    pieces.pop_back();
    pieces.erase(pieces.begin());
    if (joined.startCoordinate != joined.endCoordinate) pieces.insert(pieces.begin(), joined);
  }
  return RouteLoop{GridRectilinearPath::unsafeAutomaticWithSegments(pieces)};
}

}  // namespace

void appendMergingSegment(std::vector<GridSegment>& segments, const GridSegment& segment) {
  if (segment.startCoordinate == segment.endCoordinate) return;
  if (segments.empty() || segments.back().orientation() != segment.orientation()) {
    segments.push_back(segment);
    return;
  }
  // Connected and of one orientation, so both lie on one line; the one before `last` turns off
  // that line, so the joined segment needs no further merging.
  GridSegment joined(segments.back().line, segments.back().startCoordinate, segment.endCoordinate);
  segments.pop_back();
  if (joined.startCoordinate != joined.endCoordinate) segments.push_back(joined);
}

RouteLoopsRemovalResult removingLoops(const Route& route, const RouteEndDefinition& sourceEndDefinition,
                                      const RouteEndDefinition& targetEndDefinition) {
  // The remaining segments are remaining[head...]; cutting only moves `head` and rewrites one
  // entry, so the list is never copied inside the loop.
  std::vector<GridSegment> remaining = route.gridSegments();
  std::vector<GridSegment> loopFree;
  loopFree.reserve(remaining.size());
  std::vector<RouteLoop> loops;

  std::size_t head = 0;
  while (head < remaining.size()) {
    const GridSegment s = remaining[head];
    const std::size_t count = remaining.size() - head;
    bool cut = false;
    // The farthest segment that meets the head wins; the two right after it cannot.
    for (std::size_t i = count; i-- > 3;) {
      const GridSegment& t = remaining[head + i];
      Meeting meeting = meet(s, t);
      if (meeting.kind == Meeting::Kind::none) continue;
      std::span<const GridSegment> between(remaining.data() + head + 1, i - 1);
      if (meeting.kind == Meeting::Kind::point) {
        const GridPoint& p = meeting.point;
        if (p == s.startPoint() || p == t.endPoint()) continue;
        appendMergingSegment(loopFree, piece(s, s.startPoint(), p));
        loops.push_back(makeLoop(p, s, between, t));
        remaining[head + i] = piece(t, p, t.endPoint());
        head += i;
      } else {
        // Joined into one segment on the common line; one that doubles back exactly has no
        // length and is dropped, its neighbours merging instead.
        appendMergingSegment(loopFree, GridSegment(s.line, s.startCoordinate, t.endCoordinate));
        GridScalar cornerCoordinate = std::clamp(t.endCoordinate, s.minCoordinate(), s.maxCoordinate());
        loops.push_back(makeLoop(s.line.pointAtCoordinate(cornerCoordinate), s, between, t));
        head += i + 1;
      }
      cut = true;
      break;
    }
    if (!cut) {
      appendMergingSegment(loopFree, s);
      ++head;
    }
  }

  std::vector<RouteMidPoint> midPoints;
  if (loopFree.size() > 1) midPoints.reserve(loopFree.size() - 1);
  for (std::size_t index = 0; index + 1 < loopFree.size(); ++index)
    midPoints.push_back(RouteMidPoint::between(loopFree[index], loopFree[index + 1]));

  RouteDefinition definition{sourceEndDefinition, targetEndDefinition, std::move(midPoints), route.ordering(),
                             route.adjustmentState()};
  return {Route::fromDefinition(definition, false, true), std::move(loops)};
}

std::string RouteLoop::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(path).build();
}

std::string RouteLoopsRemovalResult::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("route", route)
      .addBodyComponent("loops", loops)
      .build();
}

}  // namespace plexa_model
