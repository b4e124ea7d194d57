// Pointer movement through the real default handlers must cost the same in a small document as
// in a large one beyond the hit test itself. Documents of about 1k and 10k objects (elements in
// rows of 40, each joined to its right neighbour, a label on every other relationship, every
// object on the canvas). Measured: 10,000 MouseMovedEvents handed to a dispatcher whose loops
// run the real default handlers, cycling through four points in the middle of the document (an
// element's centre, another point of the same element, the empty canvas below it, its right
// neighbour), so that three moves in four change the hover: the secondary handler's hit tests,
// its hover action reduced by the store at once, its hover-menu timer replacing the pending one,
// and the action handed back to the primary handler on the next main-queue turn. The canvas is
// held fixed (the view's refresh is not event handling's cost). Beside it, the bare
// `pointerInteraction` hit test at the same points: what the handlers add is the difference.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>

#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"
#include "plexa_core/events/DefaultSecondaryLoopEventHandler.h"
#include "plexa_core/events/HitTestConstraints.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "support/CountingAllocator.h"
#include "support/DocumentStates.h"
#include "support/RowDiagrams.h"
#include "vellox/scene/CanvasController.h"
#include "vellox/scene/CanvasHitTest.h"

namespace {

using namespace plexa_core;

constexpr std::int64_t defaultHandlersBenchColumns = 40;
constexpr std::int64_t defaultHandlersBenchMoves = 10000;

// Elements for about `objectCount` objects: each element but the last of a row brings a
// relationship, and every other relationship a label.
std::int64_t defaultHandlersBenchElementCount(std::int64_t objectCount) { return objectCount * 2 / 5; }

// Around the element in the middle of the document: grid spacing 18, elements 12 units apart
// in a row and 10 apart between rows, 6 by 4 units large.
std::array<vellox::Point, 4> defaultHandlersBenchPoints(std::int64_t elementCount) {
  const std::int64_t rows = elementCount / defaultHandlersBenchColumns;
  const float x = float(defaultHandlersBenchColumns / 2 * 12 * 18);
  const float y = float(rows / 2 * 10 * 18);
  return {vellox::Point(x + 54, y + 36), vellox::Point(x + 30, y + 50), vellox::Point(x + 54, y + 130),
          vellox::Point(x + 12 * 18 + 54, y + 36)};
}

struct DefaultHandlersBenchDocument {
  std::shared_ptr<test_support::FakeTextMeasurer> measurer = std::make_shared<test_support::FakeTextMeasurer>();
  std::shared_ptr<test_support::RecordingErrorCapturer> errors = std::make_shared<test_support::RecordingErrorCapturer>();
  std::unique_ptr<DocumentStore> store;

  explicit DefaultHandlersBenchDocument(std::int64_t elementCount) {
    auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors),
                                                     std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
    store = makeDocumentStore(
        reducer, plexa_bench::documentStateShowing(
                     plexa_bench::rowDocumentDiagram(elementCount, defaultHandlersBenchColumns), measurer));
  }
};

void BM_MouseMovedThroughDefaultHandlers(benchmark::State& state) {
  test_support::ManualMainQueue mainQueue;
  const std::int64_t elementCount = defaultHandlersBenchElementCount(state.range(0));
  DefaultHandlersBenchDocument document(elementCount);
  test_support::EventHandlingHarness harness(
      *document.store, ErrorContext(document.errors),
      {std::make_shared<DefaultPrimaryLoopEventHandler>(std::make_shared<test_support::CountingUUIDGenerator>()),
       std::make_shared<DefaultSecondaryLoopEventHandler>(
           [&document](TimerIdentifier) { return document.store->state().canvasState.constants.hoverMenuTimerInterval; }),
       std::nullopt, false});
  const std::array<vellox::Point, 4> points = defaultHandlersBenchPoints(elementCount);

  std::size_t index = 0;
  for (std::size_t warmUp = 0; warmUp < points.size(); ++warmUp) {
    harness.handleEvent(MouseMovedEvent(points[index++ % points.size()], ModifierFlags()));
    mainQueue.scheduler().advance();
  }
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    harness.handleEvent(MouseMovedEvent(points[index++ % points.size()], ModifierFlags()));
    mainQueue.scheduler().advance();
  }
  const std::int64_t allocations = plexa_bench::heapAllocationCount() - allocationsBefore;
  state.counters["allocs/move"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["objects"] = static_cast<double>(document.store->state().canvasContent.allObjectIdentifiers().size());
  if (!document.errors->errors().empty())
    state.SkipWithError(("handler error: " + document.errors->messages().front()).c_str());
  // Three moves in four change the hover; the hover of the last point must be its element's.
  if (document.store->state().canvasState.hover.isNone()) state.SkipWithError("the hover did not follow the pointer");
}
BENCHMARK(BM_MouseMovedThroughDefaultHandlers)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(defaultHandlersBenchMoves)
    ->Unit(benchmark::kMicrosecond);

void BM_BarePointerInteractionHitTest(benchmark::State& state) {
  const std::int64_t elementCount = defaultHandlersBenchElementCount(state.range(0));
  DefaultHandlersBenchDocument document(elementCount);
  vellox::CanvasController controller(vellox::CanvasBackground(std::nullopt, std::nullopt));
  controller.setContent(document.store->state().canvasContent);
  const vellox::Canvas canvas = controller.currentCanvas();
  const std::array<vellox::Point, 4> points = defaultHandlersBenchPoints(elementCount);
  std::size_t index = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        vellox::hitTest(canvas, points[index++ % points.size()], hit_test_constraint::pointerInteraction()));
  }
}
BENCHMARK(BM_BarePointerInteractionHitTest)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(defaultHandlersBenchMoves)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
