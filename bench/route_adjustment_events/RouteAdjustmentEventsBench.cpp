// A bend dragged through the dispatcher and the store must cost per drag event what its route
// touches, not what the document holds. Documents of about 1k and 10k objects: rows of elements
// joined by relationships whose routes zigzag through ten bends, one label on each relationship
// (the dragged route's own and its neighbours' lie beside it), every object on the canvas. A
// press on the middle bend of a relationship in the middle of the document (a scripted default
// handler hands over to the route adjustment handler, as the real one does), 200 drag events,
// and the release. The drags alternate between two grid points next to the bend, five events at
// each, the pointer wandering within the grid cell: the first event at a point reshapes the
// route, the four after it send an update equal to the one shown, which the session skips.
// Measured: the drag events only. The press, the release, the undo that puts the route back for
// the next gesture, and the canvas view's refresh after each reshaping event are outside the
// timing. Counters: time per drag event (all, the reshaping ones, the resting ones), update
// actions and route reshapings per gesture.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plexa_core/canvas/CanvasConvertors.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/RelationshipRouteAdjustmentEventHandler.h"
#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/routes/RoutePointers.h"
#include "support/GestureBenchDocument.h"
#include "support/RelationshipRowDiagrams.h"

namespace {

using namespace plexa_core;
using vellox::Point;

constexpr int routeEventsBenchDrags = 200;
constexpr int routeEventsBenchEventsPerPoint = 5;
// Where the pointer rests within the grid cell of a drag target, in grid units from its point:
// all round to that point.
constexpr float routeEventsBenchWander[routeEventsBenchEventsPerPoint][2] = {
    {0.0F, 0.0F}, {0.2F, -0.1F}, {-0.3F, 0.25F}, {0.1F, 0.35F}, {-0.35F, -0.2F}};

// Rows of 51 elements joined by 50 zigzag relationships with a label each: 151 objects a row.
plexa_bench::RelationshipRowDiagramShape routeEventsBenchShape(std::int64_t objectCount) {
  return plexa_bench::RelationshipRowDiagramShape{50, (objectCount + 75) / 151};
}

void BM_RouteAdjustmentDragEvents(benchmark::State& state) {
  const plexa_bench::RelationshipRowDiagramShape shape = routeEventsBenchShape(state.range(0));
  plexa_bench::GestureBenchDocument document(plexa_bench::relationshipRowDiagram(shape, true));

  // The middle bend of a relationship in the middle of the document.
  const plexa_model::Diagram::RelationshipIdentifier relationship(
      plexa_bench::relationshipRowIdentifier(shape.relationshipCount() / 2 + 25));
  const plexa_model::Route originalRoute = document.state().diagram.loadRelationship(relationship).geometry.route();
  if (originalRoute.midPoints().size() != 10) {
    state.SkipWithError("the dragged route has no ten bends");
    return;
  }
  const plexa_model::GridPoint bend = originalRoute.midPoints()[5].gridPoint;

  std::int64_t updates = 0;
  std::shared_ptr<EventDispatcher> dispatcher = document.makeDispatcher(
      [&relationship](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
        if (!eventIs<LeftMouseDownEvent>(*input.event)) return std::nullopt;
        EventHandlerOutput output;
        output.setTransition(EventHandlerTransition::to(std::make_shared<RelationshipRouteAdjustmentEventHandler>(
            relationship, plexa_model::RouteMidPointPointer{5}.innerPartPointer())));
        return output;
      },
      [&updates](const DocumentAction& action) {
        if (action.isRegular() && action.regular().is<RelationshipRouteAdjustmentSessionAction>() &&
            action.regular().as<RelationshipRouteAdjustmentSessionAction>().is<RelationshipRouteAdjustmentSessionAction::Update>())
          ++updates;
      });

  // Two grid points next to the bend, by turns, each visited by a run of events.
  const GridToCanvasConvertor toCanvas(document.store->state().canvasState.scale);
  const float gridStep = toCanvas.convert(plexa_model::GridScalar(1));
  const plexa_model::GridPoint targets[] = {plexa_model::GridPoint(bend.x.value + 1, bend.y.value),
                                            plexa_model::GridPoint(bend.x.value, bend.y.value + 1)};
  std::vector<Point> drags;
  for (int run = 0; run < routeEventsBenchDrags / routeEventsBenchEventsPerPoint; ++run) {
    const Point center = toCanvas.convert(targets[run % 2]);
    for (const auto& wander : routeEventsBenchWander)
      drags.emplace_back(center.x + wander[0] * gridStep, center.y + wander[1] * gridStep);
  }
  const Point press = toCanvas.convert(bend);

  using Clock = std::chrono::steady_clock;
  Clock::duration dragTime{};
  // The events that reshape the route (the first at each point) and those that rest on its point.
  Clock::duration reshapingTime{};
  std::int64_t reshapings = 0;
  std::int64_t undoSteps = 0;
  for (auto _ : state) {
    dispatcher->dispatchEvent(LeftMouseDownEvent(press, ModifierFlags(), 1));
    document.refreshCanvas();
    const auto* session = document.store->state().interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>();
    if (session == nullptr) {
      state.SkipWithError("the route adjustment did not start");
      break;
    }

    Clock::duration gestureTime{};
    for (std::size_t index = 0; index < drags.size(); ++index) {
      const Clock::time_point start = Clock::now();
      dispatcher->dispatchEvent(LeftMouseDraggedEvent(drags[index], ModifierFlags()));
      const Clock::duration eventTime = Clock::now() - start;
      gestureTime += eventTime;
      // The view refreshes after an event that reshaped the route, the first at each point.
      if (index % routeEventsBenchEventsPerPoint == 0) {
        reshapingTime += eventTime;
        document.refreshCanvas();
        session = document.store->state().interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>();
        if (session != nullptr && session->state.dragAdjustment.has_value() &&
            session->state.dragAdjustment->target == targets[(index / routeEventsBenchEventsPerPoint) % 2])
          ++reshapings;
      }
    }
    state.SetIterationTime(std::chrono::duration<double>(gestureTime).count());
    dragTime += gestureTime;

    const std::size_t stepsBefore = document.store->state().undoState.undoSteps().size();
    dispatcher->dispatchEvent(LeftMouseUpEvent(drags.back(), ModifierFlags()));
    undoSteps += static_cast<std::int64_t>(document.store->state().undoState.undoSteps().size() - stepsBefore);
    // Back to the stored route, so that every gesture starts from the same document.
    document.store->dispatch(DocumentTaggedAction{DocumentAction::undo(), DocumentActionSource::command});
    document.refreshCanvas();
    document.mainQueue.scheduler().advance();
  }

  const auto gestures = static_cast<double>(state.iterations());
  state.counters["objects"] = benchmark::Counter(static_cast<double>(document.store->state().canvasContent.allObjectIdentifiers().size()));
  const double reshapingEvents = gestures * static_cast<double>(drags.size() / routeEventsBenchEventsPerPoint);
  const double restingEvents = gestures * static_cast<double>(drags.size()) - reshapingEvents;
  state.counters["perDrag"] = benchmark::Counter(std::chrono::duration<double>(dragTime).count() /
                                                 (gestures * static_cast<double>(drags.size())));
  state.counters["perReshapingDrag"] =
      benchmark::Counter(std::chrono::duration<double>(reshapingTime).count() / reshapingEvents);
  state.counters["perRestingDrag"] =
      benchmark::Counter(std::chrono::duration<double>(dragTime - reshapingTime).count() / restingEvents);
  state.counters["updates/gesture"] = benchmark::Counter(static_cast<double>(updates) / gestures);
  state.counters["reshapings/gesture"] = benchmark::Counter(static_cast<double>(reshapings) / gestures);
  state.counters["undoSteps/gesture"] = benchmark::Counter(static_cast<double>(undoSteps) / gestures);
  if (!document.errors->errors().empty())
    state.SkipWithError(("error: " + document.errors->messages().front()).c_str());
  else if (document.store->state().diagram.loadRelationship(relationship).geometry.route() != originalRoute)
    state.SkipWithError("the undo did not restore the dragged route");
}
// Manual time: the drags only, without the view's refreshes between them.
BENCHMARK(BM_RouteAdjustmentDragEvents)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
