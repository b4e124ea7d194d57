// Pointer movement through the canvas view presenter must cost the same in a small document as
// in a large one. Documents of about 1k and 10k objects: elements in rows, each joined to its
// right neighbour, a label on every other relationship, a canvas object for every diagram
// object. Measured: one MouseMovedEvent in view coordinates handed to the presenter, alternately
// over the middle of an element and over the empty canvas below it, with the canvas's real
// dispatcher and default handlers, so every event moves the hover on or off the element; the
// store reduces it, the canvas controller diffs the new content and the view's invalidation
// observer receives the regions; then the main queue's turn hands the action back to the
// dispatcher. A counting allocator reports the heap allocations per event.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

#include "plexa_core/canvas/CanvasViewGeometry.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "support/CountingAllocator.h"
#include "support/DocumentStates.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_core;

constexpr std::int64_t canvasViewPresenterBenchColumns = 40;

void BM_CanvasViewPresenterMouseMoves(benchmark::State& state) {
  test_support::ManualMainQueue mainQueue;
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  const auto errors = std::make_shared<test_support::RecordingErrorCapturer>();
  auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors),
                                                   std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
  const std::int64_t elementCount = state.range(0);
  std::shared_ptr<DocumentStore> store = makeDocumentStore(
      reducer, plexa_bench::documentStateShowing(
                   plexa_bench::rowDocumentDiagram(elementCount, canvasViewPresenterBenchColumns), measurer));
  double objectCount = 0;
  for ([[maybe_unused]] const vellox::CanvasObjectIdentifier& identifier : store->state().canvasContent.allObjectIdentifiers())
    ++objectCount;

  // As the document presenter feeds it: every dispatch after the reducer ran.
  reactive::Pipe<DocumentTaggedAction> dispatched = reactive::Signal<DocumentTaggedAction>::pipe();
  reactive::Disposable feed = store->observeDispatched(
      [input = dispatched.input](const DocumentStore::Dispatched& action) { input.send(action.action); });
  auto scrollRectProvider = std::make_shared<CanvasViewScrollRectProvider>([] { return vellox::Rect(0, 0, 1000, 700); });
  std::shared_ptr<CanvasViewPresenter> presenter = CanvasViewPresenter::make(
      store, dispatched.output, ErrorContext(errors), std::make_shared<test_support::CountingUUIDGenerator>("id-"),
      TimerFactory::ofType<test_support::ManualTimer>(), scrollRectProvider);
  presenter->setScrollRectSize(vellox::Size(1000, 700));

  std::int64_t invalidations = 0;
  reactive::Disposable view =
      presenter->didInvalidateCanvasViewSignal().observe([&](const CanvasViewInvalidation&) { ++invalidations; });

  // The middle element of the middle row (canvas units at zoom 1.0, 18 per grid unit), and the
  // empty canvas three units below it, between its row and the next.
  const std::int64_t middle = elementCount / canvasViewPresenterBenchColumns / 2 * canvasViewPresenterBenchColumns +
                              canvasViewPresenterBenchColumns / 2;
  const float left = static_cast<float>((middle % canvasViewPresenterBenchColumns) * 12 * 18);
  const float top = static_cast<float>((middle / canvasViewPresenterBenchColumns) * 10 * 18);
  const vellox::Point origin = presenter->currentGeometryProperty().value().boundingRectOrigin;
  const vellox::Point overElement(origin.x + left + 3 * 18, origin.y + top + 2 * 18);
  const vellox::Point overCanvas(origin.x + left + 3 * 18, origin.y + top + 7 * 18);

  bool onElement = false;
  const auto moveOnce = [&] {
    onElement = !onElement;
    presenter->handleEvent(MouseMovedEvent(onElement ? overElement : overCanvas, ModifierFlags()));
    mainQueue.scheduler().advance();
  };
  // Warm up both positions, so every measured event moves the hover on or off the element.
  for (int i = 0; i < 4; ++i) moveOnce();
  if (store->state().canvasState.hover == CanvasHover::none() || !onElement) moveOnce();

  const std::int64_t invalidationsBefore = invalidations;
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) moveOnce();
  const std::int64_t allocations = plexa_bench::heapAllocationCount() - allocationsBefore;
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["objects"] = benchmark::Counter(objectCount);
  state.counters["allocs/event"] = benchmark::Counter(static_cast<double>(allocations) / iterations);
  state.counters["invalidations/event"] =
      benchmark::Counter(static_cast<double>(invalidations - invalidationsBefore) / iterations);
  if (!errors->errors().empty()) state.SkipWithError(("reducer error: " + errors->messages().front()).c_str());
  view.dispose();
  feed.dispose();
}
// About 1k and 10k objects: 410 and 4,100 elements with their relationships and labels.
BENCHMARK(BM_CanvasViewPresenterMouseMoves)->Arg(410)->Arg(4100)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
