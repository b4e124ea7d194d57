// Loop removal on routes of growing length: a staircase that never crosses itself (every head
// segment is checked against all later ones), a chain of small loops each cut on its own, and a
// zig-zag that crosses one long first segment again and again.

#include <benchmark/benchmark.h>

#include <vector>

#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteLoopRemoval.h"

namespace {

using namespace plexa_model;

Route routeThrough(const std::vector<GridPoint>& points) {
  auto step = [](const GridPoint& from, const GridPoint& to) {
    if (from.x == to.x) return from.y < to.y ? GridDirection::down : GridDirection::up;
    return from.x < to.x ? GridDirection::right : GridDirection::left;
  };
  RouteData data;
  data.sourceEndPoint = {points.front(), opposite(step(points[0], points[1]))};
  data.targetEndPoint = {points.back(), step(points[points.size() - 2], points.back())};
  for (std::size_t index = 1; index + 1 < points.size(); ++index)
    data.midPoints.push_back(
        {points[index], *gridDirectionChange(step(points[index - 1], points[index]), step(points[index], points[index + 1]))});
  data.ordering = RouteSourceTargetOrdering::sourceBelowTarget;
  data.adjustmentState = RouteAdjustmentState::adjusted;
  return Route(std::move(data));
}

Route staircase(std::int64_t segments) {
  std::vector<GridPoint> points{{0, 0}};
  for (std::int64_t index = 0; index < segments; ++index) {
    GridPoint last = points.back();
    points.push_back(index % 2 == 0 ? GridPoint(last.x + 3, last.y) : GridPoint(last.x, last.y + 2));
  }
  return routeThrough(points);
}

// Right 3, down 1, left 1, up 2 (crossing the first of the four), repeated along the x axis.
Route loopChain(std::int64_t segments) {
  std::vector<GridPoint> points{{0, 0}};
  GridScalar y = 0;
  for (std::int64_t index = 0; static_cast<std::int64_t>(points.size()) <= segments; ++index) {
    GridPoint last = points.back();
    points.push_back({last.x + 3, y});
    points.push_back({last.x + 3, y + 1});
    points.push_back({last.x + 2, y + 1});
    y = y - 1;
    points.push_back({last.x + 2, y});
  }
  points.resize(static_cast<std::size_t>(segments) + 1);
  return routeThrough(points);
}

// One long segment to the right, then back left in a zig-zag whose every vertical crosses it;
// the farthest crossing cuts them all at once, after a scan past every one.
Route zigZag(std::int64_t segments) {
  GridScalar width = GridScalar(segments);
  std::vector<GridPoint> points{{0, 0}, {width + 1, 0}, {width + 1, -5}};
  GridScalar x = width + 1;
  bool up = true;
  while (static_cast<std::int64_t>(points.size()) <= segments) {
    x = x - 1;
    points.push_back({x, up ? GridScalar(-5) : GridScalar(5)});
    points.push_back({x, up ? GridScalar(5) : GridScalar(-5)});
    up = !up;
  }
  points.resize(static_cast<std::size_t>(segments) + 1);
  return routeThrough(points);
}

template <Route (*make)(std::int64_t)>
void removeLoops(benchmark::State& state) {
  Route route = make(state.range(0));
  RouteEndDefinition source = RouteEndDefinition::interactive(route.sourceEndPoint().gridPoint);
  RouteEndDefinition target = RouteEndDefinition::interactive(route.targetEndPoint().gridPoint);
  std::size_t loops = 0;
  for (auto _ : state) {
    RouteLoopsRemovalResult result = removingLoops(route, source, target);
    loops = result.loops.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["loops"] = static_cast<double>(loops);
}

BENCHMARK_TEMPLATE(removeLoops, staircase)->Arg(20)->Arg(200)->Arg(1000);
BENCHMARK_TEMPLATE(removeLoops, loopChain)->Arg(20)->Arg(200)->Arg(1000);
BENCHMARK_TEMPLATE(removeLoops, zigZag)->Arg(20)->Arg(200)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
