// Route construction runs on every drag update of a relationship: its cost per route, and how
// it grows with the number of mid points.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RouteDefinition.h"

namespace {

using namespace plexa_model;

// A staircase from a fixed source port to a fixed target port with `count` mid points.
RouteDefinition staircase(std::int64_t count) {
  std::vector<RouteMidPoint> midPoints;
  midPoints.reserve(static_cast<std::size_t>(count));
  GridPoint point(0, 0);
  for (std::int64_t index = 0; index < count; ++index) {
    bool rightward = index % 2 == 0;
    point = rightward ? point.offsetting(3, GridDirection::right) : point.offsetting(2, GridDirection::down);
    midPoints.push_back({point, rightward ? GridDirectionChange::rightDown : GridDirectionChange::downRight});
  }
  bool lastRightward = count % 2 == 0;
  GridPoint end = lastRightward ? point.offsetting(3, GridDirection::right) : point.offsetting(2, GridDirection::down);
  return {RouteEndDefinition::fixed(GridPort(0, 0, GridDirection::right)),
          RouteEndDefinition::fixed(GridPort(end, lastRightward ? GridDirection::left : GridDirection::up)),
          std::move(midPoints), RouteSourceTargetOrdering::sourceBelowTarget, RouteAdjustmentState::adjusted};
}

void BM_RouteFromDefinition(benchmark::State& state) {
  RouteDefinition definition = staircase(state.range(0));
  for (auto _ : state) {
    Route route = Route::fromDefinition(definition, false, false);
    benchmark::DoNotOptimize(route);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RouteFromDefinition)->Arg(2)->Arg(50)->Arg(200)->Complexity(benchmark::oN);

// Dynamic ends choose their edges on every build, as while an element is dragged.
void BM_RouteBetweenDynamicEnds(benchmark::State& state) {
  RouteDefinition definition{RouteEndDefinition::dynamic({GridRect(0, 0, 8, 6)}),
                             RouteEndDefinition::dynamic({GridRect(20, 14, 8, 6)}),
                             {},
                             RouteSourceTargetOrdering::sourceBelowTarget};
  for (auto _ : state) {
    Route route = Route::fromDefinition(definition, true, false);
    benchmark::DoNotOptimize(route);
  }
}
BENCHMARK(BM_RouteBetweenDynamicEnds);

}  // namespace
