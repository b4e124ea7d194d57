#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "plexa_core/interaction/RelationshipLabelMovementSession.h"
#include "plexa_core/interaction/SessionReductionContext.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/grid/GridVector.h"
#include "support/DocumentStates.h"

// A label dragged in a running label movement session, in documents of about 1k and 10k
// objects: one update shows the label at its new place and must not cost more in the larger
// document.
namespace plexa_core {
namespace {

// Elements in rows of 20 joined to their right neighbours, every other relationship labelled:
// about 2.4 objects per element.
std::int64_t labelMovementBenchElementCount(std::int64_t objectCount) { return objectCount * 5 / 12; }

void BM_LabelMovementUpdate(benchmark::State& benchState) {
  const DocumentStrings strings = plexa_bench::documentStrings();
  const std::shared_ptr<const vellox::TextMeasurer> textMeasurer = std::make_shared<test_support::FakeTextMeasurer>();
  DocumentState state = plexa_bench::documentStateShowing(
      plexa_bench::rowDocumentDiagram(labelMovementBenchElementCount(benchState.range(0)), 20), textMeasurer);
  benchState.counters["objects"] = static_cast<double>(state.canvasContent.allObjectIdentifiers().size());
  std::int64_t tokenCounter = 0;
  const RelationshipLabelMovementSessionReducer reducer(SessionReductionContext{
      strings, textMeasurer, [&tokenCounter] { return vellox::CanvasChangeToken("t" + std::to_string(++tokenCounter)); }});
  // A label in the middle of the document.
  const std::int64_t middle = labelMovementBenchElementCount(benchState.range(0)) / 2 / 20 * 20 + 10;
  reducer.begin(plexa_model::Diagram::RelationshipIdentifier(plexa_bench::name("r", middle)),
                plexa_model::Diagram::RelationshipLabelIdentifier(plexa_bench::name("l", middle)), state);
  if (state.interactionState.currentSessionAs<RelationshipLabelMovementSession>() == nullptr) {
    benchState.SkipWithError("no label movement session");
    return;
  }
  const plexa_model::SubGridVector deltas[] = {plexa_model::SubGridVector(1, 0), plexa_model::SubGridVector(2, 1)};
  std::size_t next = 0;
  for (auto _ : benchState) {
    reducer.update(deltas[next], state);
    next ^= 1;
  }
  benchmark::DoNotOptimize(state.interactionState.interactiveGeometry);
  benchState.SetItemsProcessed(benchState.iterations());
}

BENCHMARK(BM_LabelMovementUpdate)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core
