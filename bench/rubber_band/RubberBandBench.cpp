// A rubber band must cost per drag event what it covers, not what the document holds. Documents
// of 1k and 10k elements in rows of 40, each joined to its right neighbour, a label on every
// other relationship, every object on the canvas. Measured: one whole gesture through the
// dispatcher and the store: a press on empty canvas above the diagram (a scripted default
// handler hands over to the selection threshold check, as the real one does), 100 drag events
// growing the band over the same top-left corner of the diagram (25 elements, 20 relationships
// and 10 labels at its largest), and the release. The canvas is held fixed, as the view's
// refresh is not the handler's cost. Counters: time per drag event, and the selection actions
// sent per gesture (only when the band's item set changed).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/SelectionEventHandler.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "reactive/Disposable.h"
#include "support/DocumentStates.h"
#include "vellox/scene/CanvasBackground.h"
#include "vellox/scene/CanvasController.h"

namespace {

using namespace plexa_core;
using vellox::Point;

constexpr std::int64_t rubberBandBenchColumns = 40;
constexpr int rubberBandBenchDrags = 100;
// From above and left of the first element to inside the fifth column and fifth row.
const Point rubberBandBenchPress(-20, -20);
const Point rubberBandBenchEnd(950, 760);

void BM_RubberBandGesture(benchmark::State& state) {
  test_support::ManualMainQueue mainQueue;
  const auto measurer = std::make_shared<test_support::FakeTextMeasurer>();
  const auto errors = std::make_shared<test_support::RecordingErrorCapturer>();
  auto reducer = std::make_shared<DocumentReducer>(plexa_bench::documentStrings(), ErrorContext(errors),
                                                   std::make_shared<test_support::CountingUUIDGenerator>(), measurer);
  std::unique_ptr<DocumentStore> store = makeDocumentStore(
      reducer, plexa_bench::documentStateShowing(
                   plexa_bench::rowDocumentDiagram(state.range(0), rubberBandBenchColumns), measurer));

  vellox::CanvasController canvasController(vellox::CanvasBackground(std::nullopt, std::nullopt));
  canvasController.setContent(store->state().canvasContent);
  const vellox::Canvas canvas = canvasController.currentCanvas();

  auto primary = test_support::ScriptedEventHandler::make({"BenchDefaultPrimaryHandler", false, true, nullptr});
  primary->onEvent = [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
    const auto* press = eventAs<LeftMouseDownEvent>(*input.event);
    if (press == nullptr) return std::nullopt;
    EventHandlerOutput output;
    output.setTransition(EventHandlerTransition::to(std::make_shared<SelectionThresholdCheckEventHandler>(
        *press, input.context.documentState.canvasState.selection, CanvasSelectionAdjustmentMode::replace)));
    return output;
  };
  auto secondary = test_support::ScriptedEventHandler::make({"BenchDefaultSecondaryHandler", false, true, nullptr});
  std::shared_ptr<EventDispatcher> dispatcher = EventDispatcher::make(
      [&] { return EventHandlingContext{store->state(), canvas}; }, ErrorContext(errors),
      TimerFactory::ofType<test_support::ManualTimer>(), primary, secondary);

  std::int64_t selectionSets = 0;
  std::int64_t actions = 0;
  std::vector<reactive::Disposable> observations;
  observations.push_back(dispatcher->didProduceActionSignal().observe([&](const DocumentAction& action) {
    ++actions;
    if (action.isRegular() && action.regular().is<SelectionAction>() &&
        action.regular().as<SelectionAction>().is<SelectionAction::Set>())
      ++selectionSets;
    store->dispatch(DocumentTaggedAction{action, DocumentActionSource::eventHandling});
  }));

  std::vector<Point> drags;
  for (int i = 1; i <= rubberBandBenchDrags; ++i) {
    const float t = static_cast<float>(i) / rubberBandBenchDrags;
    drags.emplace_back(rubberBandBenchPress.x + (rubberBandBenchEnd.x - rubberBandBenchPress.x) * t,
                       rubberBandBenchPress.y + (rubberBandBenchEnd.y - rubberBandBenchPress.y) * t);
  }

  std::size_t selectedAtEnd = 0;
  for (auto _ : state) {
    dispatcher->dispatchEvent(LeftMouseDownEvent(rubberBandBenchPress, ModifierFlags(), 1));
    for (const Point& position : drags) dispatcher->dispatchEvent(LeftMouseDraggedEvent(position, ModifierFlags()));
    selectedAtEnd = store->state().canvasState.selection.items.size();
    dispatcher->dispatchEvent(LeftMouseUpEvent(drags.back(), ModifierFlags()));
    mainQueue.scheduler().advance();
  }
  for (reactive::Disposable& observation : observations) observation.dispose();

  const auto gestures = static_cast<double>(state.iterations());
  // Seconds per drag event (the press and the release included in the gesture's time).
  state.counters["perDrag"] = benchmark::Counter(rubberBandBenchDrags, benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
  state.counters["selectionSets/gesture"] = benchmark::Counter(static_cast<double>(selectionSets) / gestures);
  state.counters["actions/gesture"] = benchmark::Counter(static_cast<double>(actions) / gestures);
  state.counters["selectedAtEnd"] = benchmark::Counter(static_cast<double>(selectedAtEnd));
  if (!errors->errors().empty()) state.SkipWithError(("reducer error: " + errors->messages().front()).c_str());
}
BENCHMARK(BM_RubberBandGesture)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
