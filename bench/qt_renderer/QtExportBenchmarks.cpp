// What exporting a large diagram costs: the whole of it as PDF and as PNG through the writers.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./qt_export_bench
#include <benchmark/benchmark.h>

#include "BenchDiagram.h"
#include "plexa_core/presenters/ExportScene.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace {

using namespace qt_renderer_bench;

plexa_core::ExportScene benchScene(int count) {
  const BenchDiagram& diagram = benchDiagram(count);
  return plexa_core::ExportScene(diagram.bounds.size,
                                 vellox::RenderOperation::translate(vellox::Vector(-diagram.bounds.x(), -diagram.bounds.y()),
                                                                    diagram.canvas.generateRenderOperations({diagram.bounds})));
}

template <class Writer>
void exportScene(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  plexa_core::ExportScene scene = benchScene(static_cast<int>(state.range(0)));
  Writer writer(std::make_shared<vellox_qt::QtRenderer>());
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto result = writer.writeScene(scene);
    if (!result) {
      state.SkipWithError("the writer failed");
      return;
    }
    bytes = result->size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ExportPDF(benchmark::State& state) { exportScene<plexa_qt_shared::PDFExportWriter>(state); }
void BM_ExportPNG(benchmark::State& state) { exportScene<plexa_qt_shared::PNGExportWriter>(state); }

}  // namespace

BENCHMARK(BM_ExportPDF)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportPNG)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
