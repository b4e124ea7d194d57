// What the editor pays per mouse event on a large canvas: copying the content it hands to
// the canvas, changing one object of that copy, bringing one object to the front, finding the
// hit area under the pointer and drawing a small dirty rectangle. Objects are spread at fixed
// seeds over a canvas whose area grows with their number, so density stays the same.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace {

using namespace vellox;

struct BodyHit {
  int index;
  bool operator==(const BodyHit&) const = default;
  std::string debugDescription() const { return "BodyHit(" + std::to_string(index) + ")"; }
};

const FillStyle bodyFill(Color(0.9, 0.9, 1, 1), FillRule::evenOdd);
const StrokeStyle bodyStroke(Color(0, 0, 0.5, 1), 1, LineCap::butt, LineJoin::default_(), std::nullopt);

// An element-sized box with a hit area and a caption strip.
class Spot : public CanvasObject {
 public:
  Spot(int index, Point position, int value = 0)
      : index_(index), value_(value), position_(position), identifier_("spot_" + std::to_string(index)) {}

  const CanvasObjectIdentifier& identifier() const override { return identifier_; }
  AbsoluteComponent provideComponent() const override {
    const Size size(80, 40);
    return absolute(
        position_,
        composite(size,
                  {absolute(hitArea(BodyHit{index_}, roundedRect(size, 4, defaultShapeFillSpan, bodyFill, bodyStroke))),
                   absolute(Point(4, 24), rect(Size(72, 12), defaultShapeFillSpan, bodyFill, std::nullopt))}));
  }
  void bump() { ++value_; }

 private:
  int index_;
  int value_;
  Point position_;
  CanvasObjectIdentifier identifier_;
};

// About one object per 200 x 200 square; layers 0 to 3.
float sideFor(int count) { return std::sqrt(static_cast<float>(count)) * 200; }

CanvasContent spreadContent(int count) {
  std::mt19937 random(7);
  const float side = sideFor(count);
  std::uniform_real_distribution<float> coordinate(0, side);
  return CanvasContent([&](CanvasContent& content) {
    for (int index = 0; index < count; ++index)
      content.appendObject(Spot(index, Point(std::floor(coordinate(random)), std::floor(coordinate(random)))),
                           CanvasLayer(index % 4), CanvasChangeToken("t0"));
  });
}

const Canvas& spreadCanvas(int count) {
  static const Canvas small(CanvasBackground(std::nullopt, std::nullopt), spreadContent(10'000));
  static const Canvas large(CanvasBackground(std::nullopt, std::nullopt), spreadContent(100'000));
  return count == 10'000 ? small : large;
}

void BM_CopyContent10k(benchmark::State& state) {
  const CanvasContent content = spreadContent(10'000);
  for (auto _ : state) {
    CanvasContent copy = content;
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_CopyContent10k)->Unit(benchmark::kMicrosecond);

// A copy, then one object of it changed: what one reduction costs while the canvas holds the
// previous content.
void BM_ChangeOneObjectOfCopy10k(benchmark::State& state) {
  const CanvasContent content = spreadContent(10'000);
  int edit = 0;
  for (auto _ : state) {
    CanvasContent copy = content;
    copy.changeTypedObject<Spot>(CanvasObjectIdentifier("spot_" + std::to_string(++edit % 10'000)),
                                 CanvasChangeToken("t1"), [](Spot& spot) { spot.bump(); });
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_ChangeOneObjectOfCopy10k)->Unit(benchmark::kMicrosecond);

// Bring-to-front of one object of a 10,000-object layer in a copy, then the difference the
// canvas takes; `restamped` counts the objects whose trees are rebuilt.
void BM_BringOneToFrontOfCopy10k(benchmark::State& state) {
  const CanvasContent content([](CanvasContent& filled) {
    for (int index = 0; index < 10'000; ++index)
      filled.appendObject(Spot(index, Point(0, 0)), CanvasLayer(0), CanvasChangeToken("t0"));
  });
  std::size_t restamped = 0;
  for (auto _ : state) {
    CanvasContent copy = content;
    copy.sort(CanvasLayer(0), std::vector<CanvasObjectIdentifier>{"spot_5000"}, CanvasChangeToken("t1"));
    restamped = copy.diffSteps(content).size();
    benchmark::DoNotOptimize(copy);
  }
  state.counters["restamped"] = static_cast<double>(restamped);
}
BENCHMARK(BM_BringOneToFrontOfCopy10k)->Unit(benchmark::kMicrosecond);

// Points at fixed seeds over the canvas, most of them on an object's body.
void BM_PointHitTest(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Canvas& canvas = spreadCanvas(count);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> coordinate(0, sideFor(count));
  std::vector<Point> points;
  for (int index = 0; index < 256; ++index) points.emplace_back(coordinate(random), coordinate(random));
  std::size_t next = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    auto hitArea = hitTest(canvas, points[next++ % points.size()], HitTestConstraint());
    hits += hitArea.has_value();
    benchmark::DoNotOptimize(hitArea);
  }
  state.counters["hitRatio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointHitTest)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_RenderSmallRect(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Canvas& canvas = spreadCanvas(count);
  const float middle = sideFor(count) / 2;
  std::size_t operations = 0;
  for (auto _ : state) {
    auto result = canvas.generateRenderOperations({Rect(middle, middle, 200, 200)});
    operations = result.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["operations"] = static_cast<double>(operations);
}
BENCHMARK(BM_RenderSmallRect)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

void BM_RenderWholeCanvas(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Canvas& canvas = spreadCanvas(count);
  const float side = sideFor(count);
  for (auto _ : state) {
    auto result = canvas.generateRenderOperations({Rect(0, 0, side + 100, side + 100)});
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_RenderWholeCanvas)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
