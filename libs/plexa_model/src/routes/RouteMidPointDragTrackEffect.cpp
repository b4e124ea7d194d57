#include "plexa_model/routes/RouteMidPointDragTrackEffect.h"

#include <cstddef>
#include <optional>

#include "plexa_model/grid/GridDirectionChange.h"
#include "plexa_model/grid/GridRectilinearPath.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_model {

namespace {

// Where two perpendicular lines cross.
GridPoint crossing(const GridLine& line, const GridLine& other) {
  GridPoint point;
  point.setCoordinate(line.coordinate, line.coordinateAxis());
  point.setCoordinate(other.coordinate, other.coordinateAxis());
  return point;
}

// Walks the lines, turning at each one that crosses the current line; a line parallel to the
// current one is passed by.
class DragPathPoints {
 public:
  DragPathPoints(const GridPoint& start, const GridLine& firstLine) : current_(firstLine) {
    points_.push_back(start);
    if (!firstLine.containsPoint(start)) points_.push_back(firstLine.project(start));
  }

  void turnOnto(const GridLine& line) {
    if (line.orientation == current_.orientation) return;
    points_.push_back(crossing(current_, line));
    current_ = line;
  }

  std::vector<GridPoint> finish(const GridPoint& end) && {
    if (!current_.containsPoint(end)) points_.push_back(current_.project(end));
    points_.push_back(end);
    return std::move(points_);
  }

 private:
  std::vector<GridPoint> points_;
  GridLine current_;
};

RouteMidPointDragTrackEffect effectOfCheckedSegments(std::span<const GridSegment> segments) {
  if (segments.size() == 1) return {segments.front().direction(), {}};
  std::vector<RouteMidPoint> midPoints;
  midPoints.reserve(segments.size() - 1);
  for (std::size_t index = 0; index + 1 < segments.size(); ++index)
    midPoints.push_back(RouteMidPoint::between(segments[index], segments[index + 1]));
  return {inDirection(midPoints.front().directionChange), std::move(midPoints)};
}

}  // namespace

RouteMidPointDragTrackEffect RouteMidPointDragTrackEffect::fromLines(const GridPoint& from, const GridPort& toPort,
                                                                     std::span<const GridLine> alongLines) {
  const GridLine portLine = toPort.line();
  DragPathPoints walk(from, alongLines.empty() ? portLine : alongLines.front());
  for (std::size_t index = 1; index < alongLines.size(); ++index) walk.turnOnto(alongLines[index]);
  if (!alongLines.empty()) walk.turnOnto(portLine);

  std::vector<GridPoint> points = simplifiedDragPathPoints(std::move(walk).finish(toPort.point));
  if (points.empty()) return {opposite(toPort.direction), {}};
  GridRectilinearPath path = GridRectilinearPath::unsafeOpenWithPoints(points);
  return effectOfCheckedSegments(path.segments());
}

RouteMidPointDragTrackEffect RouteMidPointDragTrackEffect::fromPathSegments(std::span<const GridSegment> pathSegments) {
  toolwerk::precondition(!pathSegments.empty(), "A drag path needs at least one segment");
  GridRectilinearPath path = GridRectilinearPath::unsafeAutomaticWithSegments(pathSegments);
  toolwerk::precondition(path.kind() == GridRectilinearPathKind::open, "A drag path must be open");
  return effectOfCheckedSegments(path.segments());
}

RouteMidPointDragTrackEffect RouteMidPointDragTrackEffect::reversingFirstIncomingDirection() const {
  if (midPoints.empty()) return *this;
  RouteMidPointDragTrackEffect reversed{direction, midPoints};
  reversed.midPoints.front() = reversingIncomingDirection(midPoints.front());
  reversed.direction = inDirection(reversed.midPoints.front().directionChange);
  return reversed;
}

RouteMidPointDragTrackEffect RouteMidPointDragTrackEffect::droppingFirstMidPoint() const {
  if (midPoints.empty()) return *this;
  return {opposite(outDirection(midPoints.front().directionChange)), {midPoints.begin() + 1, midPoints.end()}};
}

std::string RouteMidPointDragTrackEffect::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("direction", direction)
      .addBodyComponent("midPoints", midPoints)
      .build();
}

RouteMidPoint reversingIncomingDirection(const RouteMidPoint& midPoint) {
  GridDirectionChange change = midPoint.directionChange;
  return midPoint.withDirectionChange(*gridDirectionChange(opposite(inDirection(change)), outDirection(change)));
}

std::vector<GridPoint> simplifiedDragPathPoints(std::vector<GridPoint> points) {
  // Each pass that changes something emits fewer points than it reads, so the passes end.
  while (true) {
    const std::size_t count = points.size();
    if (count < 2) return {};
    std::vector<GridPoint> emitted;
    emitted.reserve(count);
    bool changed = false;
    std::size_t index = 0;
    while (index < count) {
      const GridPoint& point = points[index];
      if (index + 1 < count && points[index + 1] == point) {
        changed = true;
        if (index == 0 && count == 2) return {};
        if (index == 0) {
          emitted.push_back(point);
          index = 2;
        } else if (index == count - 2) {
          emitted.push_back(points[count - 1]);
          break;
        } else {
          index += 2;
        }
      } else if (index + 2 < count && points[index + 2] == point) {
        changed = true;
        if (index == 0 && count == 3) return {};
        if (index == 0) {
          emitted.push_back(point);
          index = 2;
        } else if (index == count - 3) {
          emitted.push_back(points[index + 2]);
          index = count - 1;
        } else {
          index += 2;
        }
      } else {
        emitted.push_back(point);
        ++index;
      }
    }
    if (!changed) return emitted;
    if (emitted.size() < 2) return {};
    points = std::move(emitted);
  }
}

}  // namespace plexa_model
