#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "plexa_core/interaction/RelationshipRouteAdjustmentSession.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridPoint.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "plexa_model/routes/RoutePointers.h"
#include "support/DocumentStates.h"
#include "support/RelationshipRowDiagrams.h"

// A bend of a relationship's route dragged in a running route adjustment session, in documents
// of about 1k and 10k objects: each update reshapes the stored route (ten bends, one label on it,
// the neighbours' labels beside it) and shows it, and must not cost more in the larger document.
namespace plexa_core {
namespace {

// Rows of 51 elements joined by 50 zigzag relationships with a label each: 151 objects a row.
plexa_bench::RelationshipRowDiagramShape routeAdjustmentBenchShape(std::int64_t objectCount) {
  return plexa_bench::RelationshipRowDiagramShape{50, (objectCount + 75) / 151};
}

void BM_RouteAdjustmentUpdate(benchmark::State& benchState) {
  const DocumentStrings strings = plexa_bench::documentStrings();
  const std::shared_ptr<const vellox::TextMeasurer> textMeasurer = std::make_shared<test_support::FakeTextMeasurer>();
  const plexa_bench::RelationshipRowDiagramShape shape = routeAdjustmentBenchShape(benchState.range(0));
  DocumentState state = plexa_bench::documentStateShowing(plexa_bench::relationshipRowDiagram(shape, true), textMeasurer);
  benchState.counters["objects"] = static_cast<double>(state.canvasContent.allObjectIdentifiers().size());
  std::int64_t tokenCounter = 0;
  const RelationshipRouteAdjustmentSessionReducer reducer(SessionReductionContext{
      strings, textMeasurer, [&tokenCounter] { return vellox::CanvasChangeToken("t" + std::to_string(++tokenCounter)); }});

  // The middle bend of a relationship in the middle of the document.
  const plexa_model::Diagram::RelationshipIdentifier relationship(
      plexa_bench::relationshipRowIdentifier(shape.relationshipCount() / 2 + 25));
  const plexa_model::Route& route = state.diagram.loadRelationship(relationship).geometry.route();
  if (route.midPoints().size() != 10) {
    benchState.SkipWithError("the dragged route has no ten bends");
    return;
  }
  const plexa_model::GridPoint bend = route.midPoints()[5].gridPoint;
  reducer.begin(relationship, plexa_model::RouteMidPointPointer{5}.innerPartPointer(), state);
  if (state.interactionState.currentSessionAs<RelationshipRouteAdjustmentSession>() == nullptr) {
    benchState.SkipWithError("no route adjustment session");
    return;
  }
  // Two grid points next to the bend, by turns, so that no update repeats the one before.
  const plexa_model::GridPoint targets[] = {plexa_model::GridPoint(bend.x.value + 1, bend.y.value),
                                            plexa_model::GridPoint(bend.x.value, bend.y.value + 1)};
  std::size_t next = 0;
  for (auto _ : benchState) {
    reducer.update(targets[next], state);
    next ^= 1;
  }
  benchmark::DoNotOptimize(state.interactionState.interactiveGeometry);
  benchState.SetItemsProcessed(benchState.iterations());
}

BENCHMARK(BM_RouteAdjustmentUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core
