// The picture of a whole diagram: building the canvas content of every element, relationship and
// label, and the export scene on top of it (the content, the canvas that asks every object for
// its tree, and the one pass that collects the drawing), for rows of 1,000 and 5,000 elements,
// each joined to its neighbour by a relationship with ten bends and one label. Both should grow
// linearly with the diagram.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DiagramCanvasContent.h"
#include "plexa_core/presenters/ExportOptions.h"
#include "plexa_core/presenters/Exporter.h"
#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/services/ObjectStrings.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/themes/Theme.h"
#include "support/RelationshipRowDiagrams.h"

namespace {

// About `elements` elements (50 relationships to a row, one element more), as many relationships
// and labels.
plexa_model::Diagram diagramExportDiagram(std::int64_t elements) {
  plexa_bench::RelationshipRowDiagramShape shape;
  shape.relationshipsPerRow = 50;
  shape.rows = elements / 50;
  return plexa_bench::relationshipRowDiagram(shape, true);
}

const plexa_core::ObjectStrings diagramExportStrings{"Placeholder", "Preview", "Label"};

void BM_DiagramCanvasContent(benchmark::State& state) {
  const plexa_model::Diagram diagram = diagramExportDiagram(state.range(0));
  const auto theme = std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  const auto colors = std::make_shared<const plexa_core::DynamicColorSet>(plexa_core::DynamicColorSet::initial);
  const auto measurer = std::make_shared<const plexa_core::test_support::FakeTextMeasurer>();
  const plexa_core::CanvasScaleContext context = plexa_core::CanvasScaleContext::forExport(1.0f);
  for (auto _ : state) {
    vellox::CanvasContent content =
        plexa_core::canvas_content::makeCanvasContent(diagram, diagramExportStrings, theme, colors, context, measurer);
    benchmark::DoNotOptimize(content);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DiagramCanvasContent)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_DiagramExportScene(benchmark::State& state) {
  const plexa_model::Diagram diagram = diagramExportDiagram(state.range(0));
  const plexa_model::ThemeValues theme = plexa_model::Theme::default_().values();
  // The measurer keeps every question; a fresh one per scene keeps that list from growing.
  const plexa_core::ExportOptions options = plexa_core::ExportOptions::forExport(true, false);
  for (auto _ : state) {
    const plexa_core::ExportSceneBuilder builder(std::make_shared<const plexa_core::test_support::FakeTextMeasurer>());
    auto scene = builder.buildScene(diagram, diagramExportStrings, theme, options);
    if (!scene) state.SkipWithError("the diagram's content could not be built");
    benchmark::DoNotOptimize(scene);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DiagramExportScene)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
