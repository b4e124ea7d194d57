#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "vellox/geometry/Ellipse.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasController.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace vellox {
namespace {

constexpr int columns = 100;
constexpr int rows = 100;
constexpr float cellWidth = 120;
constexpr float cellHeight = 80;

// An element-like object: a filled and stroked box with a badge, placed in a grid of cells.
class Box : public CanvasObject {
 public:
  Box(int index) : identifier_("box_" + std::to_string(index)), index_(index) {}

  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    const Size size(100, 60);
    const FillStyle fill(Color::white, defaultFillRule);
    const StrokeStyle stroke(Color::black, 1, LineCap::butt, LineJoin::default_(), std::nullopt);
    return absolute(Point(static_cast<float>(index_ % columns) * cellWidth, static_cast<float>(index_ / columns) * cellHeight),
                    composite(size, {absolute(rect(size, defaultShapeFillSpan, fill, stroke)),
                                     absolute(Point(8, 8), ellipse(Size(12, 12), defaultShapeFillSpan,
                                                                   FillStyle(Color::red_, defaultFillRule), std::nullopt)),
                                     absolute(Point(30, 20), rect(Size(60, 20), defaultShapeFillSpan, std::nullopt, stroke))}));
  }

 private:
  CanvasObjectIdentifier identifier_;
  int index_;
};

CanvasContent boxes(int count) {
  return CanvasContent([&](CanvasContent& content) {
    for (int index = 0; index < count; ++index)
      content.appendObject(Box(index), CanvasLayer(1), CanvasChangeToken("t0"));
  });
}

const CanvasBackground gridBackground(Color::white, CanvasGrid(Color::gray, 20, 2));
const Rect wholeCanvas(0, 0, columns * cellWidth, rows * cellHeight);

void renderBench(benchmark::State& state, const CanvasBackground& background, const Rect& dirty) {
  const Canvas canvas(background, boxes(columns * rows));
  std::size_t count = 0;
  for (auto _ : state) {
    auto operations = canvas.generateRenderOperations({dirty});
    count = operations.size();
    benchmark::DoNotOptimize(operations);
  }
  state.counters["operations"] = static_cast<double>(count);
}

// A small redraw: a few objects and the dots under them.
void BM_RenderSmallDirtyRect(benchmark::State& state) { renderBench(state, gridBackground, Rect(500, 500, 200, 100)); }
BENCHMARK(BM_RenderSmallDirtyRect)->Unit(benchmark::kMicrosecond);

// Everything, dots included.
void BM_RenderFullCanvas(benchmark::State& state) { renderBench(state, gridBackground, wholeCanvas); }
BENCHMARK(BM_RenderFullCanvas)->Unit(benchmark::kMillisecond);

// Everything, objects only, to tell the walk from the dot grid.
void BM_RenderFullCanvasWithoutGrid(benchmark::State& state) {
  renderBench(state, CanvasBackground(Color::white, std::nullopt), wholeCanvas);
}
BENCHMARK(BM_RenderFullCanvasWithoutGrid)->Unit(benchmark::kMillisecond);

// One object re-stamped per content, as one edit does; the content copies are made outside
// the timing, since the caller owns them.
void BM_SetContentOneChanged(benchmark::State& state) {
  CanvasController controller(gridBackground);
  CanvasContent content = boxes(columns * rows);
  controller.setContent(content);
  std::size_t regions = 0;
  auto observation = controller.didInvalidateSignal().observe([&](const CanvasInvalidation& invalidation) {
    regions = invalidation.as<CanvasInvalidation::Regions>().rects.size();
  });
  int edit = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string token = "t" + std::to_string(++edit);
    content.changeUntypedObject(CanvasObjectIdentifier("box_" + std::to_string(edit % (columns * rows))),
                                CanvasChangeToken(token), [](AnyCanvasObject&) {});
    CanvasContent next = content;
    state.ResumeTiming();
    controller.setContent(std::move(next));
  }
  state.counters["regions"] = static_cast<double>(regions);
}
BENCHMARK(BM_SetContentOneChanged)->Unit(benchmark::kMicrosecond);

// What a caller pays to hand the controller a copy of a 10,000-object content.
void BM_CopyContent(benchmark::State& state) {
  const CanvasContent content = boxes(columns * rows);
  for (auto _ : state) {
    CanvasContent copy = content;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyContent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellox
