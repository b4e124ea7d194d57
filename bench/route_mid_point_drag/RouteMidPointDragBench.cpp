// A bend in the middle of a staircase route dragged through 1,000 successive targets, each run
// from the route as stored when the drag began, as the mouse would: the cost of one drag step is
// the slice and its arrangement plus rebuilding the route, linear in the route's bends.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "plexa_model/routes/RouteMidPointDragAdjustmentAlgorithm.h"

namespace {

using namespace plexa_model;

// Right 10, down 10, by turns, from (0, 0); every bend is a mid point.
RouteMidPointDragAdjustmentAlgorithm staircaseDrag(std::int64_t midPointCount) {
  RouteData data;
  GridPoint point{0, 0};
  for (std::int64_t index = 0; index < midPointCount; ++index) {
    bool horizontal = index % 2 == 0;
    point = horizontal ? GridPoint(point.x + 10, point.y) : GridPoint(point.x, point.y + 10);
    data.midPoints.push_back({point, horizontal ? GridDirectionChange::rightDown : GridDirectionChange::downRight});
  }
  bool lastHorizontal = midPointCount % 2 == 0;
  GridPoint end = lastHorizontal ? GridPoint(point.x + 10, point.y) : GridPoint(point.x, point.y + 10);
  data.sourceEndPoint = {{0, 0}, GridDirection::left};
  data.targetEndPoint = {end, lastHorizontal ? GridDirection::right : GridDirection::down};
  data.ordering = RouteSourceTargetOrdering::sourceBelowTarget;
  data.adjustmentState = RouteAdjustmentState::adjusted;
  Route route(data);

  RouteDefinition definition{RouteEndDefinition::fixed({0, 0, GridDirection::right}),
                             RouteEndDefinition::fixed({end, opposite(data.targetEndPoint.direction)}),
                             data.midPoints, data.ordering, data.adjustmentState};
  // The source element left of (0, 0); the target element beyond the end, touching it.
  GridRect targetFrame = lastHorizontal ? GridRect(end.x, end.y - 5, 10, 10) : GridRect(end.x - 5, end.y, 10, 10);
  return {route, definition, RouteFixedEndAttachmentInfo({{-10, -5, 10, 10}}, GridRectEdge::right).attachmentInfo(),
          RouteFixedEndAttachmentInfo({targetFrame}, lastHorizontal ? GridRectEdge::left : GridRectEdge::top)
              .attachmentInfo()};
}

// A walk of the mouse around the dragged bend: 1,000 grid points on a square spiral.
std::vector<GridPoint> targetsAround(const GridPoint& center) {
  std::vector<GridPoint> targets;
  GridPoint point = center;
  GridDirection direction = GridDirection::right;
  for (std::int64_t run = 1; targets.size() < 1000; ++run) {
    for (int leg = 0; leg < 2 && targets.size() < 1000; ++leg) {
      for (std::int64_t step = 0; step < run && targets.size() < 1000; ++step) {
        point = point.adjacent(direction);
        targets.push_back(point);
      }
      direction = clockwise(direction);
    }
  }
  return targets;
}

void dragMiddleBend(benchmark::State& state) {
  const RouteMidPointDragAdjustmentAlgorithm drag = staircaseDrag(state.range(0));
  const std::int64_t index = state.range(0) / 2;
  const std::vector<GridPoint> targets = targetsAround(drag.route.midPoints()[static_cast<std::size_t>(index)].gridPoint);
  std::int64_t moved = 0;
  for (auto _ : state) {
    for (const GridPoint& target : targets) {
      RouteDragAdjustmentIntermediateResult result = drag.run(index, target);
      moved += result.route.has_value();
      benchmark::DoNotOptimize(result);
    }
  }
  state.counters["movedPerDrag"] = benchmark::Counter(static_cast<double>(moved) / static_cast<double>(state.iterations()));
}

}  // namespace

BENCHMARK(dragMiddleBend)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);
