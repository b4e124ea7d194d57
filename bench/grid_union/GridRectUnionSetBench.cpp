// The union of a diagram's frames is updated on every edit, so an edit inside the diagram must
// cost the same whatever the number of frames; only a frame leaving the border rescans.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "plexa_model/grid/GridRectUnionSet.h"

namespace {

using plexa_model::GridRect;
using plexa_model::GridRectUnionSet;

std::string keyOf(std::int64_t index) { return "element-" + std::to_string(index); }

// Frames on a square grid of cells; frame i fills part of cell i, so the frames of the outer
// cells hold the union's border and the inner ones lie strictly inside it.
GridRect frameInCell(std::int64_t index, std::int64_t columns) {
  return GridRect((index % columns) * 10, (index / columns) * 10, 6, 4);
}

std::int64_t columnsFor(std::int64_t count) {
  std::int64_t columns = 1;
  while (columns * columns < count) ++columns;
  return columns;
}

GridRectUnionSet filledSet(std::int64_t count) {
  GridRectUnionSet set;
  std::int64_t columns = columnsFor(count);
  std::vector<std::pair<std::string, GridRect>> frames;
  frames.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) frames.emplace_back(keyOf(i), frameInCell(i, columns));
  set.updateRects(frames);
  return set;
}

// One frame well inside the union dragged back and forth: no rescan.
void BM_MoveFrameInsideUnion(benchmark::State& state) {
  std::int64_t count = state.range(0);
  GridRectUnionSet set = filledSet(count);
  std::int64_t columns = columnsFor(count);
  std::int64_t inner = (columns / 2) * columns + columns / 2;
  GridRect home = frameInCell(inner, columns);
  GridRect moved = home.withX(home.x() + 1);
  // The key is made once, as a caller holding an identifier would.
  GridRectUnionSet::Key key(keyOf(inner));
  std::vector<std::pair<GridRectUnionSet::Key, GridRect>> there = {{key, moved}};
  std::vector<std::pair<GridRectUnionSet::Key, GridRect>> back = {{key, home}};
  bool away = false;
  for (auto _ : state) {
    set.updateRects(away ? back : there);
    away = !away;
    benchmark::DoNotOptimize(set.unionRect());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_MoveFrameInsideUnion)->Arg(1000)->Arg(10000)->Complexity();

// A new frame outside the union and its removal again: the insertion only widens the union,
// the removal of the frame that holds the border rescans.
void BM_InsertFrameOutsideThenRemoveIt(benchmark::State& state) {
  std::int64_t count = state.range(0);
  GridRectUnionSet set = filledSet(count);
  GridRectUnionSet::Key key(std::string("new-element"));
  std::vector<std::pair<GridRectUnionSet::Key, GridRect>> insertion = {{key, GridRect(-50, -50, 3, 3)}};
  std::vector<GridRectUnionSet::Key> removal = {key};
  for (auto _ : state) {
    set.updateRects(insertion);
    set.removeRects(removal);
    benchmark::DoNotOptimize(set.unionRect());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_InsertFrameOutsideThenRemoveIt)->Arg(1000)->Arg(10000)->Complexity();

// A frame inside the union removed and inserted again: no rescan either way.
void BM_RemoveInnerFrameThenReinsertIt(benchmark::State& state) {
  std::int64_t count = state.range(0);
  GridRectUnionSet set = filledSet(count);
  std::int64_t columns = columnsFor(count);
  std::int64_t inner = (columns / 2) * columns + columns / 2;
  GridRectUnionSet::Key key(keyOf(inner));
  std::vector<std::pair<GridRectUnionSet::Key, GridRect>> insertion = {{key, frameInCell(inner, columns)}};
  std::vector<GridRectUnionSet::Key> removal = {key};
  for (auto _ : state) {
    set.removeRects(removal);
    set.updateRects(insertion);
    benchmark::DoNotOptimize(set.unionRect());
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_RemoveInnerFrameThenReinsertIt)->Arg(1000)->Arg(10000)->Complexity();

}  // namespace
