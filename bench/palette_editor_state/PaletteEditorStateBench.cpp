// The palette editor's initial state is made when the editor opens, from the document's diagram:
// every type of the palette as an existing entry that knows whether the diagram uses it. That
// takes one pass over the objects and must grow with them linearly (10k objects within 12 times
// the cost of 1k). Documents of about 1k and 10k objects (elements in rows of 40, each joined to
// its right neighbour, a label on every other relationship) over the universal palette.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "plexa_core/presenters/palette_editor/PaletteEditorState.h"
#include "support/DocumentStates.h"

namespace {

using namespace plexa_core;

// Elements for about `objectCount` objects: each element but the last of a row brings a
// relationship, and every other relationship a label.
std::int64_t paletteEditorStateBenchElementCount(std::int64_t objectCount) { return objectCount * 2 / 5; }

void BM_PaletteEditorInitialState(benchmark::State& state) {
  const plexa_model::Diagram diagram =
      plexa_bench::rowDocumentDiagram(paletteEditorStateBenchElementCount(state.range(0)), 40);
  for (auto _ : state) {
    PaletteEditorState editorState(PaletteEditorStateConfiguration{PaletteEditorTab::elementTypes, diagram});
    benchmark::DoNotOptimize(editorState.palette.numberOfTypes(plexa_model::ObjectTypeKind::elementType));
  }
}
// 1k and 10k are the figures asked for; the sizes between show how the cost per object grows.
BENCHMARK(BM_PaletteEditorInitialState)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
