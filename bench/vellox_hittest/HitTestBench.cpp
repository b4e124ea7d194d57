// Rubber-band selection over a canvas of 10,000 elements: every element is a rounded body
// with a caption strip and a round handle, each its own hit area.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasContent.h"
#include "vellox/scene/CanvasHitTest.h"
#include "vellox/scene/ComponentBuilders.h"
#include "vellox/scene/CompositeComponentBuilders.h"
#include "vellox/scene/PrimitiveComponent.h"

namespace {

using namespace vellox;

struct ElementBodyHit {
  int element;
  bool operator==(const ElementBodyHit&) const = default;
  std::string debugDescription() const { return "ElementBodyHit(" + std::to_string(element) + ")"; }
};
struct ElementHandleHit {
  int element;
  bool operator==(const ElementHandleHit&) const = default;
  std::string debugDescription() const { return "ElementHandleHit(" + std::to_string(element) + ")"; }
};

constexpr int columns = 100;
constexpr int rows = 100;
constexpr float pitchX = 60;
constexpr float pitchY = 40;

const FillStyle fill(Color(0.9, 0.9, 1, 1), FillRule::evenOdd);
const StrokeStyle stroke(Color(0, 0, 0.5, 1), 1, LineCap::butt, LineJoin::default_(), std::nullopt);

class Element : public CanvasObject {
 public:
  Element(int index, Point position) : index_(index), position_(position), identifier_("e" + std::to_string(index)) {}

  const CanvasObjectIdentifier& identifier() const override { return identifier_; }

  AbsoluteComponent provideComponent() const override {
    const RelativeComponent body =
        hitArea(ElementBodyHit{index_}, roundedRect(Size(50, 30), 4, defaultShapeFillSpan, fill, stroke));
    const RelativeComponent caption = padding(EdgeInsets::uniform(3), Size(50, 12), [](const Size& inner) {
      return rect(inner, defaultShapeFillSpan, fill, std::nullopt);
    });
    const RelativeComponent handle =
        hitArea(ElementHandleHit{index_}, ellipse(Size(6, 6), defaultShapeFillSpan, fill, stroke));
    return absolute(position_, composite(Size(50, 30), {absolute(body), absolute(Point(0, 18), caption),
                                                        absolute(Point(44, 0), handle)}));
  }

 private:
  int index_;
  Point position_;
  CanvasObjectIdentifier identifier_;
};

const Canvas& canvas() {
  static const Canvas shared(CanvasBackground(std::nullopt, std::nullopt), CanvasContent([](CanvasContent& content) {
                               const CanvasChangeToken token("t0");
                               for (int row = 0; row < rows; ++row)
                                 for (int column = 0; column < columns; ++column)
                                   content.appendObject(Element(row * columns + column,
                                                                Point(column * pitchX, row * pitchY)),
                                                        CanvasLayer(row % 2), token);
                             }));
  return shared;
}

// The band spans `percent` of the canvas on each axis, from its centre.
Rect band(int percent) {
  const float width = columns * pitchX * static_cast<float>(percent) / 100;
  const float height = rows * pitchY * static_cast<float>(percent) / 100;
  return Rect((columns * pitchX - width) / 2, (rows * pitchY - height) / 2, width, height);
}

void BM_RectHitTest(benchmark::State& state) {
  const Canvas& scene = canvas();
  const Rect rect = band(static_cast<int>(state.range(0)));
  std::size_t found = 0;
  for (auto _ : state) {
    auto hitAreas = hitTest(scene, rect, HitTestConstraint());
    found = hitAreas.size();
    benchmark::DoNotOptimize(hitAreas);
  }
  state.counters["hitAreas"] = static_cast<double>(found);
  state.counters["objects"] = columns * rows;
}
BENCHMARK(BM_RectHitTest)->Arg(1)->Arg(10)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

// Elements only, as the selection asks: handles are passed over.
void BM_RectHitTestTypeConstrained(benchmark::State& state) {
  const Canvas& scene = canvas();
  const Rect rect = band(static_cast<int>(state.range(0)));
  const HitTestConstraint constraint(std::nullopt, std::vector<std::type_index>{typeid(ElementBodyHit)});
  for (auto _ : state) {
    auto hitAreas = hitTest(scene, rect, constraint);
    benchmark::DoNotOptimize(hitAreas);
  }
}
BENCHMARK(BM_RectHitTestTypeConstrained)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// For comparison: the pointer test over the same canvas.
void BM_PointHitTest(benchmark::State& state) {
  const Canvas& scene = canvas();
  const Point point(columns * pitchX / 2 + 20, rows * pitchY / 2 + 10);
  for (auto _ : state) {
    auto hitArea = hitTest(scene, point, HitTestConstraint());
    benchmark::DoNotOptimize(hitArea);
  }
}
BENCHMARK(BM_PointHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
