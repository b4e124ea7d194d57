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
#include "plexa_core/store/SelectionActions.h"
#include "support/DocumentStates.h"
#include "support/GestureBenchDocument.h"

namespace {

using namespace plexa_core;
using vellox::Point;

constexpr std::int64_t rubberBandBenchColumns = 40;
constexpr int rubberBandBenchDrags = 100;
// From above and left of the first element to inside the fifth column and fifth row.
const Point rubberBandBenchPress(-20, -20);
const Point rubberBandBenchEnd(950, 760);

void BM_RubberBandGesture(benchmark::State& state) {
  // The canvas is held fixed: the band's cost is what it hit-tests, not the view's refresh.
  plexa_bench::GestureBenchDocument document(plexa_bench::rowDocumentDiagram(state.range(0), rubberBandBenchColumns));
  std::int64_t selectionSets = 0;
  std::int64_t actions = 0;
  std::shared_ptr<EventDispatcher> dispatcher = document.makeDispatcher(
      [](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
        const auto* press = eventAs<LeftMouseDownEvent>(*input.event);
        if (press == nullptr) return std::nullopt;
        EventHandlerOutput output;
        output.setTransition(EventHandlerTransition::to(std::make_shared<SelectionThresholdCheckEventHandler>(
            *press, input.context.documentState.canvasState.selection, CanvasSelectionAdjustmentMode::replace)));
        return output;
      },
      [&](const DocumentAction& action) {
        ++actions;
        if (action.isRegular() && action.regular().is<SelectionAction>() &&
            action.regular().as<SelectionAction>().is<SelectionAction::Set>())
          ++selectionSets;
      });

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
    selectedAtEnd = document.store->state().canvasState.selection.items.size();
    dispatcher->dispatchEvent(LeftMouseUpEvent(drags.back(), ModifierFlags()));
    document.mainQueue.scheduler().advance();
  }

  const auto gestures = static_cast<double>(state.iterations());
  // Seconds per drag event (the press and the release included in the gesture's time).
  state.counters["perDrag"] = benchmark::Counter(rubberBandBenchDrags, benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
  state.counters["selectionSets/gesture"] = benchmark::Counter(static_cast<double>(selectionSets) / gestures);
  state.counters["actions/gesture"] = benchmark::Counter(static_cast<double>(actions) / gestures);
  state.counters["selectedAtEnd"] = benchmark::Counter(static_cast<double>(selectedAtEnd));
  if (!document.errors->errors().empty()) state.SkipWithError(("reducer error: " + document.errors->messages().front()).c_str());
}
BENCHMARK(BM_RubberBandGesture)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
