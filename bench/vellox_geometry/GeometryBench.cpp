#include <benchmark/benchmark.h>

#include "vellox/geometry/EllipticalArc.h"
#include "vellox/geometry/Pill.h"
#include "vellox/geometry/RoundedConvexPolygon.h"

namespace vellox {
namespace {

// A relationship-label-sized pill: the outline is built afresh for every new value.
void BM_PillPathFirstUse(benchmark::State& state) {
  const Rect rect(10, 20, 120, 40);
  for (auto _ : state) {
    Pill pill(rect, Orientation::horizontal, 20);
    benchmark::DoNotOptimize(pill.path());
  }
}
BENCHMARK(BM_PillPathFirstUse);

// Drawing the same pill again, as every frame does.
void BM_PillPathAgain(benchmark::State& state) {
  const Pill pill(Rect(10, 20, 120, 40), Orientation::horizontal, 20);
  benchmark::DoNotOptimize(pill.path());
  for (auto _ : state) benchmark::DoNotOptimize(pill.path());
}
BENCHMARK(BM_PillPathAgain);

// A half ellipse of the given size; state.range(0) x state.range(1).
void BM_EllipticalArcCurves(benchmark::State& state) {
  const Ellipse ellipse(Rect(0, 0, static_cast<float>(state.range(0)), static_cast<float>(state.range(1))));
  const EllipticalArc arc = ellipse.arcForSemiEllipse(RectEdge::left, RotationDirection::clockwise);
  std::size_t curves = 0;
  for (auto _ : state) {
    auto result = arc.approximatingCurves();
    curves = result.size();
    benchmark::DoNotOptimize(result.data());
  }
  state.counters["curves"] = static_cast<double>(curves);
}
// Typical axis ratios (1 and 1:2), then extreme ones (1:1000 small and large), then a huge circle.
BENCHMARK(BM_EllipticalArcCurves)->Args({40, 40})->Args({80, 40})->Args({10000, 10})->Args({1000000, 1000})->Args({1000000, 1000000});

void BM_RoundedRhombusPath(benchmark::State& state) {
  const auto head = RoundedConvexPolygon::roundedRhombusIn(Rect(0, 0, 24, 16), 2);
  for (auto _ : state) benchmark::DoNotOptimize(head.path());
}
BENCHMARK(BM_RoundedRhombusPath);

}  // namespace
}  // namespace vellox
