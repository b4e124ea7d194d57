// Deleting a large selection and undoing it must cost time in proportion to the diagram: every
// lookup is hashed, and each ordered collection is rebuilt at most once per edit.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>

#include "plexa_model/diagram/Diagram.h"
#include "plexa_model/operations/ObjectsInsertion.h"
#include "support/RowDiagrams.h"
#include "plexa_model/operations/ObjectsRemoval.h"

namespace {

using namespace plexa_model;

using plexa_bench::name;

std::int64_t columnsFor(std::int64_t count) {
  std::int64_t columns = 1;
  while (columns * columns < count) ++columns;
  return columns;
}

// `count` elements on a square grid; a relationship from each element to its right neighbour in
// its row, and a label on every other relationship.
Diagram gridDiagram(std::int64_t count) {
  const Palette& palette = Palette::universal();
  const std::int64_t columns = columnsFor(count);
  ObjectsInsertionSpecification insertion;
  for (std::int64_t i = 0; i < count; ++i)
    insertion.elementSpecifications.emplace_back(
        Diagram::ElementIdentifier(name("e", i)), palette.elementTypes().front().identifier, ElementCaption("element"),
        ElementGeometry(GridRect((i % columns) * 10, (i / columns) * 10, 6, 4), SubGridSize(2, 1)), InsertionMode::append());
  plexa_bench::addRowRelationships(insertion, columns, palette);
  Diagram diagram(palette);
  insertObjects(diagram, insertion);
  return diagram;
}

// Every other element: each relationship has one end on a removed element.
ObjectsRemovalSpecification everyOtherElement(std::int64_t count) {
  ObjectsRemovalSpecification removal;
  for (std::int64_t i = 0; i < count; i += 2) removal.elementIdentifiers.emplace(name("e", i));
  return removal;
}

// A copy of the diagram whose storage is its own, so that the timed edit does not pay for the
// copy that copy-on-write would make at its first change.
Diagram ownCopy(const Diagram& diagram) {
  Diagram copy = diagram;
  copy.data.elements.mutate();
  copy.data.relationships.mutate();
  copy.data.relationshipLabels.mutate();
  copy.data.attachments.mutate();
  return copy;
}

// The undoable deletion: the insertion that undoes it computed first, then the removal.
void BM_RemoveHalfOfTheElements(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const Diagram original = gridDiagram(count);
  const ObjectsRemovalSpecification removal = everyOtherElement(count);
  std::optional<Diagram> diagram;
  for (auto _ : state) {
    state.PauseTiming();
    diagram.reset();
    diagram = ownCopy(original);
    state.ResumeTiming();
    ObjectsInsertionSpecification undo = computeObjectsInsertionSpecification(*diagram, removal);
    ObjectsRemovalEffect effect = removeObjects(*diagram, removal);
    benchmark::DoNotOptimize(undo);
    benchmark::DoNotOptimize(effect);
    state.PauseTiming();
    undo = {};
    state.ResumeTiming();
  }
  state.counters["removedElements"] = static_cast<double>(removal.elementIdentifiers.size());
  state.counters["removedRelationships"] = static_cast<double>(original.allRelationships().size());
}
BENCHMARK(BM_RemoveHalfOfTheElements)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Undoing it: every removed object inserted back at its former position.
void BM_UndoRemovalOfHalfOfTheElements(benchmark::State& state) {
  const std::int64_t count = state.range(0);
  const Diagram original = gridDiagram(count);
  const ObjectsRemovalSpecification removal = everyOtherElement(count);
  const ObjectsInsertionSpecification undo = computeObjectsInsertionSpecification(original, removal);
  Diagram removed = ownCopy(original);
  removeObjects(removed, removal);
  std::optional<Diagram> diagram;
  for (auto _ : state) {
    state.PauseTiming();
    diagram.reset();
    diagram = ownCopy(removed);
    state.ResumeTiming();
    ObjectsInsertionEffect effect = insertObjects(*diagram, undo);
    benchmark::DoNotOptimize(effect);
  }
}
BENCHMARK(BM_UndoRemovalOfHalfOfTheElements)->Arg(5'000)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
