#include "plexa_model/routes/RouteLoopRemoval.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The boxes of a route's segments in a tree over their positions, each node holding the box
// around its range, so that the farthest segment that can meet the head is found without visiting
// the far segments that lie elsewhere: a long route that seldom comes back near itself costs
// n log n rather than n². A segment later shortened keeps its old box, which still holds it.
class SegmentBoxTree {
 public:
  explicit SegmentBoxTree(const std::vector<GridSegment>& segments) {
    while (leafCount_ < segments.size()) leafCount_ *= 2;
    boxes_.assign(2 * leafCount_, Box{});
    for (std::size_t index = 0; index < segments.size(); ++index) {
      const GridPoint start = segments[index].startPoint();
      const GridPoint end = segments[index].endPoint();
      boxes_[leafCount_ + index] = Box{std::min(start.x.value, end.x.value), std::min(start.y.value, end.y.value),
                                       std::max(start.x.value, end.x.value), std::max(start.y.value, end.y.value)};
    }
    for (std::size_t node = leafCount_; node-- > 1;) boxes_[node] = boxes_[2 * node].joined(boxes_[2 * node + 1]);
  }

  // The largest index in [first, last) whose box meets the segment's and that `accept` takes, or
  // none; indices are offered farthest first.
  template <class Accept>
  std::optional<std::size_t> farthest(std::size_t first, std::size_t last, const GridSegment& segment,
                                      Accept accept) const {
    const GridPoint start = segment.startPoint();
    const GridPoint end = segment.endPoint();
    const Box box{std::min(start.x.value, end.x.value), std::min(start.y.value, end.y.value),
                  std::max(start.x.value, end.x.value), std::max(start.y.value, end.y.value)};
    return search(1, 0, leafCount_, first, last, box, accept);
  }

 private:
  struct Box {
    std::int64_t minX = 1, minY = 1, maxX = 0, maxY = 0;  // empty
    bool isEmpty() const { return maxX < minX; }
    bool meets(const Box& other) const {
      return !isEmpty() && !other.isEmpty() && minX <= other.maxX && other.minX <= maxX && minY <= other.maxY &&
             other.minY <= maxY;
    }
    Box joined(const Box& other) const {
      if (isEmpty()) return other;
      if (other.isEmpty()) return *this;
      return {std::min(minX, other.minX), std::min(minY, other.minY), std::max(maxX, other.maxX),
              std::max(maxY, other.maxY)};
    }
  };

  template <class Accept>
  std::optional<std::size_t> search(std::size_t node, std::size_t low, std::size_t high, std::size_t first,
                                    std::size_t last, const Box& box, Accept& accept) const {
    if (high <= first || last <= low || !boxes_[node].meets(box)) return std::nullopt;
    if (high - low == 1) return accept(low) ? std::optional<std::size_t>(low) : std::nullopt;
    const std::size_t middle = low + (high - low) / 2;
    if (auto found = search(2 * node + 1, middle, high, first, last, box, accept)) return found;
    return search(2 * node, low, middle, first, last, box, accept);
  }

  std::size_t leafCount_ = 1;
  std::vector<Box> boxes_;
};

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

bool routeCrossesItself(const Route& route) {
  const std::vector<GridSegment> segments = route.gridSegments();
  const SegmentBoxTree boxes(segments);
  // Neighbours share only their common point and alternate in orientation, so only segments two
  // or more apart can meet; the one right after a neighbour is parallel and one unit or more away.
  for (std::size_t index = 0; index < segments.size(); ++index) {
    const GridSegment& s = segments[index];
    if (boxes.farthest(index + 2, segments.size(), s,
                       [&](std::size_t other) { return meet(s, segments[other]).kind != Meeting::Kind::none; }))
      return true;
  }
  return false;
}

RouteLoopsRemovalResult removingLoops(const Route& route, const RouteEndDefinition& sourceEndDefinition,
                                      const RouteEndDefinition& targetEndDefinition) {
  // The remaining segments are remaining[head...]; cutting only moves `head` and rewrites one
  // entry, so the list is never copied inside the loop.
  std::vector<GridSegment> remaining = route.gridSegments();
  std::vector<GridSegment> loopFree;
  loopFree.reserve(remaining.size());
  std::vector<RouteLoop> loops;

  const SegmentBoxTree boxes(remaining);
  std::size_t head = 0;
  while (head < remaining.size()) {
    const GridSegment s = remaining[head];
    // The farthest segment that meets the head wins; the two right after it cannot. A meeting at
    // the head's start or at the other's end cuts nothing.
    Meeting meeting;
    const std::optional<std::size_t> found =
        boxes.farthest(head + 3, remaining.size(), s, [&](std::size_t index) {
          const GridSegment& t = remaining[index];
          meeting = meet(s, t);
          if (meeting.kind == Meeting::Kind::none) return false;
          return meeting.kind != Meeting::Kind::point || (meeting.point != s.startPoint() && meeting.point != t.endPoint());
        });
    if (!found) {
      appendMergingSegment(loopFree, s);
      ++head;
      continue;
    }
    const std::size_t i = *found - head;
    const GridSegment& t = remaining[head + i];
    std::span<const GridSegment> between(remaining.data() + head + 1, i - 1);
    if (meeting.kind == Meeting::Kind::point) {
      const GridPoint p = meeting.point;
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
