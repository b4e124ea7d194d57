// Pointer movement must cost the same in a small document as in a large one: every mouse move
// goes through the dispatcher's two loops into the store. Documents of 1k and 10k elements in
// rows, each joined to its right neighbour, a label on every other relationship, and a canvas
// object for every diagram object. Measured: one MouseMovedEvent handed to the dispatcher, whose
// secondary handler sets the hover on one of two elements in turn; the store reduces that at
// once, and the next main-queue turn hands the action back as a DocumentActionDispatchEvent.
// The canvas controller is not refreshed (that is the view's cost, not the dispatch's). A
// counting allocator reports the heap allocations per event.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "support/CountingAllocator.h"
#include "support/DocumentStates.h"
#include "support/RowDiagrams.h"

namespace {

using namespace plexa_core;
using plexa_model::Diagram;

constexpr std::int64_t eventDispatchBenchColumns = 40;

// The document of `elementCount` elements with every canvas object in place.
DocumentState eventDispatchBenchDocument(std::int64_t elementCount,
                                         const std::shared_ptr<const vellox::TextMeasurer>& measurer) {
  return plexa_bench::documentStateShowing(plexa_bench::rowDocumentDiagram(elementCount, eventDispatchBenchColumns),
                                           measurer);
}

// Two neighbours in the middle of the document.
std::pair<HoverAction, HoverAction> eventDispatchBenchHovers(std::int64_t elementCount) {
  const std::int64_t middle =
      elementCount / eventDispatchBenchColumns / 2 * eventDispatchBenchColumns + eventDispatchBenchColumns / 2;
  auto hoverOn = [](std::int64_t index) {
    return HoverAction::set(CanvasHover::element(ElementHover{Diagram::ElementIdentifier(plexa_bench::name("e", index))}));
  };
  return {hoverOn(middle), hoverOn(middle + 1)};
}

void BM_MouseMovedHoverDispatch(benchmark::State& state) {
  test_support::ManualMainQueue mainQueue;
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  const auto errors = std::make_shared<test_support::RecordingErrorCapturer>();
  auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors),
                                                   std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
  std::unique_ptr<DocumentStore> store = makeDocumentStore(reducer, eventDispatchBenchDocument(state.range(0), measurer));

  auto primary = test_support::ScriptedEventHandler::make({"BenchPrimaryHandler", false, true, nullptr});
  auto secondary = test_support::ScriptedEventHandler::make({"BenchSecondaryHandler", false, true, nullptr});
  const auto [first, second] = eventDispatchBenchHovers(state.range(0));
  bool onFirst = false;
  secondary->onEvent = [&, first = first, second = second](const EventHandlerInput& input)
      -> std::optional<EventHandlerOutput> {
    if (!eventIs<MouseMovedEvent>(*input.event)) return std::nullopt;
    onFirst = !onFirst;
    EventHandlerOutput output;
    output.addAction(onFirst ? first : second);
    return output;
  };
  test_support::EventHandlingHarness harness(*store, ErrorContext(errors), {primary, secondary, std::nullopt, false});

  float x = 0;
  // Warm up both hovers, so every measured event changes the hover from one element to the other.
  for (int i = 0; i < 2; ++i) {
    harness.handleEvent(MouseMovedEvent(vellox::Point(x, 0), ModifierFlags()));
    mainQueue.scheduler().advance();
  }

  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    x += 1;
    harness.handleEvent(MouseMovedEvent(vellox::Point(x, 0), ModifierFlags()));
    mainQueue.scheduler().advance();
  }
  const std::int64_t allocations = plexa_bench::heapAllocationCount() - allocationsBefore;
  state.counters["allocs/event"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  if (!errors->errors().empty()) state.SkipWithError(("reducer error: " + errors->messages().front()).c_str());
}
BENCHMARK(BM_MouseMovedHoverDispatch)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
