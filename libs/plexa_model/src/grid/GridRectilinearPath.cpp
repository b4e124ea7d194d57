#include "plexa_model/grid/GridRectilinearPath.h"

#include <algorithm>
#include <utility>

#include "toolwerk/DebugDescription.h"
#include "grid/GridScalarMidpoint.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

std::string GridRectilinearPathError::description() const {
  auto withIndex = [&](std::string_view name) {
    return std::string(name) + "(index: " + std::to_string(index_) + ")";
  };
  switch (case_) {
    case Case::invalidSegmentPoints: return withIndex("invalidSegmentPoints");
    case Case::invalidSegmentOrientation: return withIndex("invalidSegmentOrientation");
    case Case::detachedSegment: return withIndex("detachedSegment");
    case Case::cannotClosePath: return "cannotClosePath";
  }
  toolwerk::fatalError__impossibleCase();
}

namespace {

// Start and end keep the direction of travel.
GridSegment segmentBetween(const GridPoint& a, const GridPoint& b, std::int64_t index) {
  GridScalar dx = b.x - a.x;
  GridScalar dy = b.y - a.y;
  if ((dx == 0) == (dy == 0)) throw GridRectilinearPathError::invalidSegmentPoints(index);
  if (dy == 0) return GridSegment(GridLine(a.y, GridOrientation::horizontal), a.x, b.x);
  return GridSegment(GridLine(a.x, GridOrientation::vertical), a.y, b.y);
}

bool runsUp(const GridSegment& segment) { return segment.startCoordinate < segment.endCoordinate; }

}  // namespace

GridRectilinearPath::GridRectilinearPath(const GridSegment& segment)
    : points_{segment.startPoint(), segment.endPoint()}, segments_{segment} {}

GridRectilinearPath GridRectilinearPath::withPoints(std::span<const GridPoint> points, KindRequest request) {
  if (points.size() == 1) throw GridRectilinearPathError::invalidSegmentPoints(0);
  std::vector<GridSegment> segments;
  if (points.size() > 1) segments.reserve(points.size());
  for (std::size_t i = 1; i < points.size(); ++i)
    segments.push_back(segmentBetween(points[i - 1], points[i], static_cast<std::int64_t>(i - 1)));
  return withSegments(std::move(segments), request);
}

GridRectilinearPath GridRectilinearPath::withSegments(std::vector<GridSegment> segments, KindRequest request) {
  if (segments.empty()) {
    if (request == KindRequest::closed) throw GridRectilinearPathError::cannotClosePath();
    return GridRectilinearPath();
  }
  for (std::size_t i = 1; i < segments.size(); ++i) {
    auto index = static_cast<std::int64_t>(i);
    if (segments[i].orientation() == segments[i - 1].orientation())
      throw GridRectilinearPathError::invalidSegmentOrientation(index);
    if (segments[i].startPoint() != segments[i - 1].endPoint()) throw GridRectilinearPathError::detachedSegment(index);
  }

  const GridSegment& first = segments.front();
  GridPoint start = first.startPoint();
  GridPoint end = segments.back().endPoint();
  GridRectilinearPath path;
  switch (request) {
    case KindRequest::open: path.kind_ = GridRectilinearPathKind::open; break;
    case KindRequest::closed:
      // The closing segment must turn off the first one; the last one is not checked.
      if (end.x == start.x && end.y != start.y && first.orientation() == GridOrientation::horizontal)
        segments.emplace_back(GridLine(end.x, GridOrientation::vertical), end.y, start.y);
      else if (end.y == start.y && end.x != start.x && first.orientation() == GridOrientation::vertical)
        segments.emplace_back(GridLine(end.y, GridOrientation::horizontal), end.x, start.x);
      else
        throw GridRectilinearPathError::cannotClosePath();
      path.kind_ = GridRectilinearPathKind::closed;
      break;
    case KindRequest::automatic: {
      const GridSegment& last = segments.back();
      bool closes = end == start && (first.orientation() != last.orientation() || runsUp(first) == runsUp(last));
      path.kind_ = closes ? GridRectilinearPathKind::closed : GridRectilinearPathKind::open;
      break;
    }
  }

  path.points_.reserve(segments.size() + 1);
  for (const GridSegment& segment : segments) path.points_.push_back(segment.startPoint());
  if (path.kind_ == GridRectilinearPathKind::open) path.points_.push_back(segments.back().endPoint());
  path.segments_ = std::move(segments);
  return path;
}

GridRectilinearPath GridRectilinearPath::openWithPoints(std::span<const GridPoint> points) {
  return withPoints(points, KindRequest::open);
}
GridRectilinearPath GridRectilinearPath::closedWithPoints(std::span<const GridPoint> points) {
  return withPoints(points, KindRequest::closed);
}
GridRectilinearPath GridRectilinearPath::automaticWithPoints(std::span<const GridPoint> points) {
  return withPoints(points, KindRequest::automatic);
}
GridRectilinearPath GridRectilinearPath::openWithSegments(std::span<const GridSegment> segments) {
  return withSegments({segments.begin(), segments.end()}, KindRequest::open);
}
GridRectilinearPath GridRectilinearPath::closedWithSegments(std::span<const GridSegment> segments) {
  return withSegments({segments.begin(), segments.end()}, KindRequest::closed);
}
GridRectilinearPath GridRectilinearPath::automaticWithSegments(std::span<const GridSegment> segments) {
  return withSegments({segments.begin(), segments.end()}, KindRequest::automatic);
}

GridRectilinearPath GridRectilinearPath::unsafeOpenWithPoints(std::span<const GridPoint> points) {
  try {
    return openWithPoints(points);
  } catch (const GridRectilinearPathError& error) {
    toolwerk::fatalError("Initialization of open rectilinear path failed with error: " + error.description());
  }
}

GridRectilinearPath GridRectilinearPath::unsafeAutomaticWithSegments(std::span<const GridSegment> segments) {
  try {
    return automaticWithSegments(segments);
  } catch (const GridRectilinearPathError& error) {
    toolwerk::fatalError("Initialization of rectilinear path with automatic kind failed with error: " +
                         error.description());
  }
}

std::vector<GridPoint> GridRectilinearPath::outerPoints() const {
  if (points_.empty()) return {};
  if (kind_ == GridRectilinearPathKind::closed) return {points_.front()};
  return {points_.front(), points_.back()};
}

std::vector<GridPoint> GridRectilinearPath::innerPoints() const {
  if (points_.empty()) return {};
  auto first = points_.begin() + 1;
  auto last = kind_ == GridRectilinearPathKind::open ? points_.end() - 1 : points_.end();
  if (first >= last) return {};
  return {first, last};
}

std::string GridRectilinearPath::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("kind", kind_)
      .addBodyComponent("points", points_)
      .build();
}

namespace {

std::vector<GridPoint> doubleBendPoints(const GridPoint& p1, const GridPoint& p2, GridOrientation middle,
                                        GridBendShape shape) {
  std::vector<GridPoint> points{p1};
  points.reserve(4);
  if (middle == GridOrientation::vertical) {
    // The midpoint nearer the x of the lower point (larger y) for a T, of the upper point for an L.
    const GridPoint& lower = p1.y > p2.y ? p1 : p2;
    const GridPoint& upper = p1.y > p2.y ? p2 : p1;
    const GridPoint& towards = shape == GridBendShape::tShape ? lower : upper;
    GridScalar c = gridScalarMidpoint(p1.x, p2.x, towards.x == std::max(p1.x, p2.x));
    if (c != p1.x) points.emplace_back(c, p1.y);
    if (c != p2.x) points.emplace_back(c, p2.y);
  } else {
    GridScalar c = gridScalarMidpoint(p1.y, p2.y, shape == GridBendShape::lShape);
    if (c != p1.y) points.emplace_back(p1.x, c);
    if (c != p2.y) points.emplace_back(p2.x, c);
  }
  points.push_back(p2);
  return points;
}

}  // namespace

std::vector<GridPoint> computeRectilinearPathPoints(const GridPoint& point1, const GridPoint& point2,
                                                    const GridBendRule& bendRule) {
  if (point1 == point2) return {point1};
  if (point1.x == point2.x || point1.y == point2.y) return {point1, point2};
  const GridPoint& lower = point1.y > point2.y ? point1 : point2;
  const GridPoint& upper = point1.y > point2.y ? point2 : point1;
  return bendRule.visit([&](const auto& rule) -> std::vector<GridPoint> {
    using Rule = std::decay_t<decltype(rule)>;
    if constexpr (std::is_same_v<Rule, GridBendRule::SingleBendShape>) {
      // A T runs its horizontal leg along the upper point's row, an L along the lower point's.
      GridPoint bend = rule.shape == GridBendShape::tShape ? GridPoint(lower.x, upper.y) : GridPoint(upper.x, lower.y);
      return {point1, bend, point2};
    } else if constexpr (std::is_same_v<Rule, GridBendRule::SingleBendInitialOrientation>) {
      GridPoint bend = rule.orientation == GridOrientation::horizontal ? GridPoint(point2.x, point1.y)
                                                                       : GridPoint(point1.x, point2.y);
      return {point1, bend, point2};
    } else {
      return doubleBendPoints(point1, point2, rule.orientation, rule.shape);
    }
  });
}

}  // namespace plexa_model
