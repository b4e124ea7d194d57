// What repainting a large diagram costs on Qt: the whole view (a 1440 × 900-point window over
// the middle of the diagram, all the canvas view ever paints at once) and a 200 × 200 dirty
// rectangle, at 1× and 2×. Run offscreen: QT_QPA_PLATFORM=offscreen ./qt_renderer_bench
#include <benchmark/benchmark.h>

#include "BenchDiagram.h"
#include "support/QtBench.h"

namespace {

using namespace qt_renderer_bench;

// Repaints the canvas inside an area into an image of the area at `ratio`, as the canvas view
// does: the painter clipped to it, the operations of that area only. The whole view is a
// window of 1440 × 900 points; the dirty rectangle 200 × 200 points. Both sit in the middle of
// the diagram, over elements, routes and labels.
void repaint(benchmark::State& state, int count, qreal ratio, bool whole) {
  plexa_bench::ensureQtBenchApplication();
  const BenchDiagram& diagram = benchDiagram(count);
  const vellox::Size size = whole ? vellox::Size(1440, 900) : vellox::Size(200, 200);
  vellox::Rect area(std::floor((diagram.bounds.width() - size.width) / 2), std::floor((diagram.bounds.height() - size.height) / 2),
                    size.width, size.height);
  plexa_bench::repaintCanvasArea(state, diagram.canvas, area, ratio);
}

void BM_RepaintWhole(benchmark::State& state) { repaint(state, static_cast<int>(state.range(0)), state.range(1), true); }
void BM_RepaintRect200(benchmark::State& state) { repaint(state, static_cast<int>(state.range(0)), state.range(1), false); }

}  // namespace

BENCHMARK(BM_RepaintWhole)->ArgsProduct({{1000, 5000}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintRect200)->ArgsProduct({{1000, 5000}, {1, 2}})->Unit(benchmark::kMillisecond);
