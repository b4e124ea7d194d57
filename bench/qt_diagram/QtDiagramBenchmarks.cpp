// Drawing a real diagram's canvas objects on Qt (the objects the editor and the exporter build,
// not stand-ins): 1,000 and 5,000 elements in rows with their relationships and labels (as far
// as their objects exist), repainted as the canvas view does (a 1440 × 900-point window over the
// middle and a 200 × 200 dirty rectangle, at 1× and 2×), and exported through the exporter as
// PDF and PNG, with and without the dot grid. Run offscreen: QT_QPA_PLATFORM=offscreen ./qt_diagram_bench
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>

#include "cli_export/CliExportDocuments.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DiagramCanvasContent.h"
#include "plexa_core/canvas/ThemeColorConversion.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_qt_shared/export/PDFExportWriter.h"
#include "plexa_qt_shared/export/PNGExportWriter.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "support/QtBench.h"
#include "vellox/scene/Canvas.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/QtTextMeasurer.h"

namespace {

// Elements in rows of 40 and about 1.5 other objects per element.
const plexa_model::Diagram& qtBenchDiagram(std::int64_t elements) {
  static std::map<std::int64_t, plexa_model::Diagram> diagrams;
  auto found = diagrams.find(elements);
  if (found == diagrams.end()) found = diagrams.emplace(elements, cli_export_bench::rowDiagram(elements * 5 / 2)).first;
  return found->second;
}

std::shared_ptr<vellox_qt::QtTextMeasurer> qtBenchMeasurer() {
  static auto measurer = std::make_shared<vellox_qt::QtTextMeasurer>();
  return measurer;
}

struct QtBenchCanvas {
  vellox::Canvas canvas;
  vellox::Rect bounds;
};

// The document's canvas at zoom 1.0, over the canvas colour and grid.
const QtBenchCanvas& qtBenchCanvas(std::int64_t elements) {
  static std::map<std::int64_t, QtBenchCanvas> canvases;
  auto found = canvases.find(elements);
  if (found != canvases.end()) return found->second;
  const plexa_model::Diagram& diagram = qtBenchDiagram(elements);
  const plexa_model::ThemeValues& theme = plexa_model::Theme::default_().values();
  const plexa_core::CanvasScaleContext context = plexa_core::CanvasScaleContext::forExport(1.0f);
  vellox::CanvasContent content = plexa_core::canvas_content::makeCanvasContent(
      diagram, plexa_qt_shared::localizedObjectStrings(), std::make_shared<const plexa_model::ThemeValues>(theme),
      std::make_shared<const plexa_core::DynamicColorSet>(plexa_core::DynamicColorSet::initial), context, qtBenchMeasurer());
  vellox::CanvasBackground background(plexa_core::theme_color::velloxColor(theme.canvasBackgroundColor),
                                      vellox::CanvasGrid(plexa_core::theme_color::velloxColor(theme.canvasGridColor),
                                                         context.scale.gridSize(), context.dimensions.gridDotDiameter()));
  const plexa_model::GridRect extent = diagram.boundingRect();
  vellox::Rect bounds(static_cast<float>(extent.x().value * 18), static_cast<float>(extent.y().value * 18),
                      static_cast<float>(extent.width().value * 18), static_cast<float>(extent.height().value * 18));
  return canvases.emplace(elements, QtBenchCanvas{vellox::Canvas(std::move(background), std::move(content)), bounds})
      .first->second;
}

void repaintDiagram(benchmark::State& state, bool whole) {
  plexa_bench::ensureQtBenchApplication();
  const QtBenchCanvas& bench = qtBenchCanvas(state.range(0));
  const qreal ratio = static_cast<qreal>(state.range(1));
  const vellox::Size size = whole ? vellox::Size(1440, 900) : vellox::Size(200, 200);
  const vellox::Rect area(std::floor(bench.bounds.x() + (bench.bounds.width() - size.width) / 2),
                          std::floor(bench.bounds.y() + (bench.bounds.height() - size.height) / 2), size.width, size.height);
  plexa_bench::repaintCanvasArea(state, bench.canvas, area, ratio);
}

void BM_RepaintDiagramWhole(benchmark::State& state) { repaintDiagram(state, true); }
void BM_RepaintDiagramRect200(benchmark::State& state) { repaintDiagram(state, false); }

template <class Writer>
void exportDiagram(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  const plexa_model::Diagram& diagram = qtBenchDiagram(state.range(0));
  const plexa_core::Exporter<Writer> exporter(Writer(std::make_shared<vellox_qt::QtRenderer>()), qtBenchMeasurer());
  const plexa_core::ExportOptions options = plexa_core::ExportOptions::forExport(state.range(1) != 0, false);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto written = exporter.export_(diagram, plexa_qt_shared::localizedObjectStrings(), plexa_model::Theme::default_().values(),
                                    options);
    if (!written) {
      state.SkipWithError("the export failed");
      return;
    }
    bytes = written->size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_ExportDiagramPDF(benchmark::State& state) { exportDiagram<plexa_qt_shared::PDFExportWriter>(state); }
void BM_ExportDiagramPNG(benchmark::State& state) { exportDiagram<plexa_qt_shared::PNGExportWriter>(state); }

}  // namespace

BENCHMARK(BM_RepaintDiagramWhole)->ArgsProduct({{1000, 5000}, {1, 2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintDiagramRect200)->ArgsProduct({{1000, 5000}, {1, 2}})->Unit(benchmark::kMillisecond);
// Second argument: the dot grid off or on. A 5,000-element PNG is some 800 MB of pixels: 1,000 only.
BENCHMARK(BM_ExportDiagramPDF)->ArgsProduct({{1000, 5000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportDiagramPNG)->ArgsProduct({{1000}, {0, 1}})->Unit(benchmark::kMillisecond);
