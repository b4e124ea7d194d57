// The drag-duplication preview at selection scale: sub-diagrams of 100, 1,000 and 5,000 objects
// (rows of three elements joined by two relationships, a label on every other relationship),
// each offset update building the preview descriptor and the object's tree over the fake text
// measurer, as the duplication session and the canvas do on every mouse event.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/SubDiagramPreviewCanvasObject.h"
#include "plexa_core/canvas/SubDiagramPreviewDescriptor.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/themes/Theme.h"
#include "plexa_model/types/Palette.h"
#include "support/CountingAllocator.h"
#include "support/RowDiagrams.h"
#include "vellox/scene/Component.h"

namespace {

constexpr std::int64_t subDiagramPreviewColumns = 3;

// `objects` elements and relationships, three elements to two relationships, rows of three
// elements 8 units apart, each element of one of the palette's types, every caption distinct.
plexa_model::Diagram subDiagramPreviewDiagram(std::int64_t objects) {
  using namespace plexa_model;
  const Palette& palette = Palette::universal();
  ObjectsInsertionSpecification insertion;
  const std::int64_t elements = objects / 5 * 3;
  for (std::int64_t index = 0; index < elements; ++index) {
    const std::int64_t column = index % subDiagramPreviewColumns, row = index / subDiagramPreviewColumns;
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(plexa_bench::name("e", index)),
        palette.elementTypes().at(static_cast<std::size_t>(index) % palette.elementTypes().size()).identifier,
        ElementCaption(plexa_bench::name("Element ", index)),
        ElementGeometry(GridRect(column * 10, row * 8, 6, 4), SubGridSize(2, 1)), InsertionMode::append());
  }
  plexa_bench::addRowRelationships(insertion, subDiagramPreviewColumns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

void BM_SubDiagramPreviewOffsetUpdate(benchmark::State& state) {
  const plexa_model::Diagram subDiagram = subDiagramPreviewDiagram(state.range(0));
  const plexa_core::ErrorContext errorContext(std::make_shared<plexa_core::test_support::RecordingErrorCapturer>());
  const plexa_core::CanvasZoomLevelScale& levels = plexa_core::CanvasZoomLevelScale::default_();
  const plexa_core::CanvasScaleContext context(
      plexa_core::CanvasScale{plexa_core::CanvasZoom{levels, levels.baseZoomLevel(), std::nullopt}, 18});
  const auto descriptor = [&](std::int64_t step) {
    return std::make_shared<const plexa_core::SubDiagramPreviewDescriptor>(
        plexa_core::SubDiagramPreviewDescriptor::canvasDuplication(subDiagram, plexa_model::GridVector(step % 7, step % 5),
                                                                   "Add text", errorContext));
  };
  plexa_core::SubDiagramPreviewCanvasObject object(
      descriptor(0), std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values()), context,
      std::make_shared<plexa_core::test_support::FakeTextMeasurer>());
  std::int64_t step = 1;
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    object.setPreviewDescriptor(descriptor(step++));
    benchmark::DoNotOptimize(object.provideComponent());
  }
  state.counters["allocs_per_object"] = static_cast<double>(plexa_bench::heapAllocationCount() - allocationsBefore) /
                                        static_cast<double>(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SubDiagramPreviewOffsetUpdate)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

// The descriptor alone: the moved copy, the type lookups and the attachment descriptors.
void BM_SubDiagramPreviewDescriptor(benchmark::State& state) {
  const plexa_model::Diagram subDiagram = subDiagramPreviewDiagram(state.range(0));
  const plexa_core::ErrorContext errorContext(std::make_shared<plexa_core::test_support::RecordingErrorCapturer>());
  std::int64_t step = 1;
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    benchmark::DoNotOptimize(plexa_core::SubDiagramPreviewDescriptor::canvasDuplication(
        subDiagram, plexa_model::GridVector(step % 7, step % 5), "Add text", errorContext));
    ++step;
  }
  state.counters["allocs_per_object"] = static_cast<double>(plexa_bench::heapAllocationCount() - allocationsBefore) /
                                        static_cast<double>(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SubDiagramPreviewDescriptor)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
