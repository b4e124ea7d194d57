#include <benchmark/benchmark.h>

#include <string>

#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/test_support/FakeScalableCanvasObject.h"

namespace plexa_core {
namespace {

CanvasScaleContext zoomRestampContextAtIndex(std::int64_t index) {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, *levels.level(index), std::nullopt}, 18});
}

// A zoom step over a content of N scalable objects: every object gets the new scale context
// and the step's token, in place.
void BM_ZoomRestamp(benchmark::State& state) {
  const auto count = state.range(0);
  const CanvasScaleContext base = zoomRestampContextAtIndex(3);
  vellox::CanvasContent content([&](vellox::CanvasContent& c) {
    for (std::int64_t i = 0; i < count; ++i)
      c.appendObject(test_support::FakeScalableCanvasObject("element_" + std::to_string(i), base),
                     vellox::CanvasLayer(1), vellox::CanvasChangeToken("initial"));
  });
  const CanvasScaleContext zoomedIn = zoomRestampContextAtIndex(4);
  const CanvasScaleContext zoomedOut = zoomRestampContextAtIndex(3);
  std::int64_t step = 0;
  for (auto _ : state) {
    ++step;
    canvas_content::setScaleContext(content, step % 2 ? zoomedIn : zoomedOut,
                                    vellox::CanvasChangeToken("zoom-" + std::to_string(step)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_ZoomRestamp)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace plexa_core
