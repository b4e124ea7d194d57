#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "plexa_core/services/DynamicColorSet.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStateReset.h"
#include "plexa_core/store/DocumentStateSynchronization.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "support/CountedInstructions.h"
#include "support/CountingAllocator.h"
#include "support/DocumentStates.h"
#include "support/RowDiagrams.h"

namespace plexa_core {
namespace {

// A store with the fake measurer and counting tokens, as a document window has one.
struct DocumentLoadStore {
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::shared_ptr<DocumentReducer> reducer =
      std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors),
                                        std::make_shared<test_support::CountingUUIDGenerator>("token-"),
                                        std::make_shared<test_support::FakeTextMeasurer>());
  std::unique_ptr<DocumentStore> store = makeDocumentStore(
      reducer, DocumentState(DocumentStateConfiguration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial}));

  void requireNoErrors(benchmark::State& state) const {
    if (!errors->errors().empty()) state.SkipWithError("a dispatch failed");
  }
};

std::int64_t documentLoadObjectCount(const plexa_model::Diagram& diagram) {
  return static_cast<std::int64_t>(diagram.allElementIdentifiers().size() + diagram.allRelationshipIdentifiers().size() +
                                   diagram.allRelationshipLabelIdentifiers().size());
}

// The per-object figures of a benchmark that handled every object of the diagram once per
// iteration, with the heap allocations it made in the measured time.
void reportPerDiagramObject(benchmark::State& state, const DocumentLoadStore& store, const plexa_model::Diagram& diagram,
                            std::int64_t allocations) {
  store.requireNoErrors(state);
  const std::int64_t objects = documentLoadObjectCount(diagram);
  state.counters["allocs_per_object"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations() * objects);
  state.SetItemsProcessed(state.iterations() * objects);
  state.SetComplexityN(state.range(0));
}

// documentLoad as a document window dispatches it: into the new document's store, whose state
// holds no diagram yet. One canvas object is built per diagram object. The action holds the
// diagram by its shared storage, so nothing of the diagram is copied. Each load gets a fresh
// store, made and dropped outside the measured time: dropping a loaded document is not part of
// loading one (BM_DocumentReload measures a load that replaces a loaded document).
void BM_DocumentLoad(benchmark::State& state) {
  const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(state.range(0));
  DocumentLoadStore store;
  std::int64_t allocations = 0;
  for (auto _ : state) {
    state.PauseTiming();
    store.store = makeDocumentStore(
        store.reducer,
        DocumentState(DocumentStateConfiguration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial}));
    DocumentLoadAction action{plexa_model::DocumentContent(diagram)};
    const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
    state.ResumeTiming();
    plexa_bench::startCountingInstructions();
    store.store->dispatch(std::move(action));
    benchmark::DoNotOptimize(&store.store->state());
    plexa_bench::stopCountingInstructions();
    state.PauseTiming();
    allocations += plexa_bench::heapAllocationCount() - allocationsBefore;
    store.store.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(documentLoadObjectCount(diagram));
  reportPerDiagramObject(state, store, diagram, allocations);
}
BENCHMARK(BM_DocumentLoad)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// documentLoad over a loaded document of the same size (a revert): the former state is dropped
// inside the dispatch, so this adds freeing every object of the previous canvas content.
void BM_DocumentReload(benchmark::State& state) {
  const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(state.range(0));
  DocumentLoadStore store;
  store.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(diagram)});
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    store.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(diagram)});
    benchmark::DoNotOptimize(&store.store->state());
  }
  reportPerDiagramObject(state, store, diagram, plexa_bench::heapAllocationCount() - allocationsBefore);
}
BENCHMARK(BM_DocumentReload)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// One zoom step on a loaded document: every object re-stamped with the new scale.
void BM_ZoomDispatch(benchmark::State& state) {
  const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(state.range(0));
  DocumentLoadStore store;
  store.store->dispatch(DocumentLoadAction{plexa_model::DocumentContent(diagram)});
  std::int64_t step = 0;
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    plexa_bench::startCountingInstructions();
    store.store->dispatch(++step % 2 ? ZoomAction::zoomIn(std::nullopt) : ZoomAction::zoomOut(std::nullopt));
    benchmark::DoNotOptimize(&store.store->state());
    plexa_bench::stopCountingInstructions();
  }
  reportPerDiagramObject(state, store, diagram, plexa_bench::heapAllocationCount() - allocationsBefore);
}
BENCHMARK(BM_ZoomDispatch)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Reloading ten canvas objects (four elements, four relationships, two labels) after an edit:
// the cost must not grow with the document.
void BM_SynchronizeTenObjects(benchmark::State& state) {
  DocumentState document(DocumentStateConfiguration{CanvasZoomLevelScale::default_(), DynamicColorSet::initial});
  resetStateForDiagram(document, plexa_bench::numberedRowDiagram(state.range(0)), plexa_model::Theme::default_(),
                       plexa_bench::documentStrings(), std::make_shared<test_support::FakeTextMeasurer>(),
                       vellox::CanvasChangeToken("load"));
  const std::int64_t middle = state.range(0) / 2;
  std::unordered_set<plexa_model::Diagram::ElementIdentifier> elements;
  std::unordered_set<plexa_model::Diagram::RelationshipIdentifier> relationships;
  std::unordered_set<plexa_model::Diagram::RelationshipLabelIdentifier> labels;
  for (std::int64_t i = middle; i < middle + 4; ++i) {
    elements.emplace(plexa_bench::name("e", i));
    relationships.emplace(plexa_bench::name("r", i));
  }
  labels.emplace(plexa_bench::name("l", middle));
  labels.emplace(plexa_bench::name("l", middle + 2));
  std::int64_t step = 0;
  for (auto _ : state) {
    syncCanvasObjectsWithDiagramObjects(document, elements, relationships, labels,
                                        vellox::CanvasChangeToken(plexa_bench::name("sync-", ++step)));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_SynchronizeTenObjects)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core
