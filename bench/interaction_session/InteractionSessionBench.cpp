#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "plexa_core/interaction/InteractionSessionLifecycle.h"
#include "plexa_core/store/DocumentStateCanvasObjects.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "support/CountingAllocator.h"
#include "support/DocumentStates.h"
#include "support/RelationshipRowDiagrams.h"

namespace plexa_core {
namespace {

// A document of rows of elements (51 a row) joined by labelled relationships, with every object
// on the canvas.
DocumentState interactionBenchState(std::int64_t rows) {
  return plexa_bench::documentStateShowing(plexa_bench::relationshipRowDiagram({50, rows}, true),
                                           std::make_shared<test_support::FakeTextMeasurer>());
}

// The first twenty elements of the first row, moved by `delta` across, with the nineteen
// relationships between them and their labels.
plexa_model::ObjectsGeometryChange interactionBenchChange(const plexa_model::Diagram& diagram, std::int64_t delta) {
  using namespace plexa_model;
  ObjectsGeometryChange::ElementGeometries elements;
  ObjectsGeometryChange::RelationshipGeometries relationships;
  ObjectsGeometryChange::RelationshipLabelGeometries labels;
  for (std::int64_t index = 0; index < 20; ++index) {
    const Diagram::ElementIdentifier identifier(plexa_bench::name("e", index));
    ElementGeometry geometry = diagram.loadElement(identifier).geometry;
    geometry.frame.origin.x.value += delta;
    elements.emplace(identifier, geometry);
  }
  for (std::int64_t index = 0; index < 19; ++index) {
    const Diagram::RelationshipIdentifier identifier(plexa_bench::name("r", index));
    relationships.emplace(identifier, diagram.loadRelationship(identifier).geometry);
    const Diagram::RelationshipLabelIdentifier label(plexa_bench::name("l", index));
    labels.emplace(label, diagram.loadRelationshipLabel(label).geometry);
  }
  return ObjectsGeometryChange(std::move(elements), std::move(relationships), std::move(labels));
}

InteractiveOrdering interactionBenchOrdering(const plexa_model::Diagram& diagram) {
  plexa_model::ObjectsOrderChange::ElementIndices elements;
  const auto count = static_cast<std::int64_t>(diagram.allElementIdentifiers().size());
  for (std::int64_t index = 0; index < 20; ++index)
    elements.emplace(plexa_model::Diagram::ElementIdentifier(plexa_bench::name("e", index)), count - 20 + index);
  return InteractiveOrdering{plexa_model::ObjectsOrderChange(std::move(elements), {}, {})};
}

class BenchMovementSession final : public InteractionSession {
 public:
  struct Parameters {
    InteractiveOrdering ordering;
  };
  struct State {
    InteractiveGeometry geometry;
  };
  BenchMovementSession(Parameters parameters, State state) : parameters(std::move(parameters)), state(std::move(state)) {}
  std::unique_ptr<InteractionSession> clone() const override { return std::make_unique<BenchMovementSession>(*this); }
  void adjustCanvasContentForEnter(vellox::CanvasContent&, const InteractionStateValues&, const DocumentStrings&,
                                   const vellox::CanvasChangeToken&) const {}
  void adjustCanvasContentForUpdate(vellox::CanvasContent&, const InteractionStateValues&, const DocumentStrings&,
                                    const vellox::CanvasChangeToken&) const {}
  void adjustCanvasContentForExit(vellox::CanvasContent&, const InteractionStateValues&, const DocumentStrings&,
                                  const vellox::CanvasChangeToken&) const {}
  static std::optional<InteractiveOrdering> interactiveOrdering(const Parameters& parameters) {
    return parameters.ordering;
  }
  static std::optional<InteractiveGeometry> interactiveGeometry(const State& state) { return state.geometry; }

  Parameters parameters;
  State state;
};

// One drag step: the interactive geometry built for the new offset and shown.
void BM_InteractionSessionUpdate(benchmark::State& bench) {
  DocumentState state = interactionBenchState(bench.range(0));
  const DocumentStrings strings = plexa_bench::documentStrings();
  startInteraction(state, BenchMovementSession({interactionBenchOrdering(state.diagram)}, {}), strings,
                   vellox::CanvasChangeToken("start"));
  std::int64_t step = 0;
  for (auto _ : bench) {
    ++step;
    InteractiveGeometry geometry =
        InteractiveGeometry::make(interactionBenchChange(state.diagram, step % 7), {}, state.diagram);
    updateInteractionSession<BenchMovementSession>(
        state, strings, vellox::CanvasChangeToken("update-" + std::to_string(step)),
        [&](BenchMovementSession::State& sessionState) { sessionState.geometry = std::move(geometry); });
    benchmark::ClobberMemory();
  }
  bench.counters["elements"] = static_cast<double>(state.diagram.allElementIdentifiers().size());
}
BENCHMARK(BM_InteractionSessionUpdate)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// A whole gesture: start with the raised ordering, 100 updates, termination with the order
// sorted back into the diagram's.
void BM_InteractionSessionGesture(benchmark::State& bench) {
  DocumentState state = interactionBenchState(bench.range(0));
  const DocumentStrings strings = plexa_bench::documentStrings();
  const InteractiveOrdering ordering = interactionBenchOrdering(state.diagram);
  std::int64_t gesture = 0;
  for (auto _ : bench) {
    ++gesture;
    const std::string prefix = std::to_string(gesture) + "-";
    startInteraction(state, BenchMovementSession({ordering}, {}), strings, vellox::CanvasChangeToken(prefix + "start"));
    for (std::int64_t step = 1; step <= 100; ++step) {
      InteractiveGeometry geometry =
          InteractiveGeometry::make(interactionBenchChange(state.diagram, step % 7), {}, state.diagram);
      updateInteractionSession<BenchMovementSession>(
          state, strings, vellox::CanvasChangeToken(prefix + std::to_string(step)),
          [&](BenchMovementSession::State& sessionState) { sessionState.geometry = std::move(geometry); });
    }
    terminateInteraction(state, vellox::CanvasChangeToken(prefix + "end"));
    benchmark::ClobberMemory();
  }
  bench.counters["elements"] = static_cast<double>(state.diagram.allElementIdentifiers().size());
}
BENCHMARK(BM_InteractionSessionGesture)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

// Termination alone: the raised elements sorted back, linear in the three layers.
void BM_InteractionSessionTermination(benchmark::State& bench) {
  DocumentState state = interactionBenchState(bench.range(0));
  const DocumentStrings strings = plexa_bench::documentStrings();
  const InteractiveOrdering ordering = interactionBenchOrdering(state.diagram);
  const InteractiveGeometry geometry = InteractiveGeometry::make(interactionBenchChange(state.diagram, 3), {}, state.diagram);
  std::int64_t gesture = 0;
  std::int64_t allocations = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    ++gesture;
    startInteraction(state, BenchMovementSession({ordering}, {geometry}), strings,
                     vellox::CanvasChangeToken(std::to_string(gesture) + "-start"));
    const vellox::CanvasChangeToken token(std::to_string(gesture) + "-end");
    const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
    bench.ResumeTiming();
    terminateInteraction(state, token);
    benchmark::ClobberMemory();
    bench.PauseTiming();
    allocations += plexa_bench::heapAllocationCount() - allocationsBefore;
    bench.ResumeTiming();
  }
  const auto objects = static_cast<std::int64_t>(state.canvasContent.allObjectIdentifiers().size());
  bench.counters["allocs_per_object"] =
      static_cast<double>(allocations) / static_cast<double>(bench.iterations() * objects);
  bench.SetComplexityN(objects);
}
BENCHMARK(BM_InteractionSessionTermination)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core

namespace plexa_core {
namespace {

// Sorting back after the first twenty elements were raised to the top.
void BM_SyncOrderWithDiagram(benchmark::State& bench) {
  DocumentState state = interactionBenchState(bench.range(0));
  const InteractiveOrdering ordering = interactionBenchOrdering(state.diagram);
  std::int64_t step = 0;
  std::int64_t allocations = 0;
  for (auto _ : bench) {
    bench.PauseTiming();
    ++step;
    applyInteractiveOrdering(state.canvasContent, ordering, vellox::CanvasChangeToken(std::to_string(step)));
    const vellox::CanvasChangeToken token(std::to_string(step) + "-sync");
    const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
    bench.ResumeTiming();
    syncOrderWithDiagram(state.canvasContent, state.diagram, token);
    benchmark::ClobberMemory();
    bench.PauseTiming();
    allocations += plexa_bench::heapAllocationCount() - allocationsBefore;
    bench.ResumeTiming();
  }
  const auto objects = static_cast<double>(state.canvasContent.allObjectIdentifiers().size());
  bench.counters["allocs_per_object"] = static_cast<double>(allocations) / (static_cast<double>(bench.iterations()) * objects);
}
BENCHMARK(BM_SyncOrderWithDiagram)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core
