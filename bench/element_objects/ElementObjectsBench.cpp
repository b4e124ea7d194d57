// Element canvas objects at document scale: building 5,000 objects and the canvas that asks each
// for its tree, rebuilding every tree after a zoom, and point hit tests among them.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/ElementCanvasObject.h"
#include "plexa_core/canvas/ElementHitArea.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "plexa_core/test_support/FakeTextMeasurer.h"
#include "plexa_model/themes/Theme.h"
#include "support/CountingAllocator.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"

namespace {

constexpr int elementObjectsCount = 5000;
constexpr int elementObjectsPerRow = 100;

plexa_core::CanvasScaleContext elementObjectsContext(std::int64_t levelIndex) {
  const plexa_core::CanvasZoomLevelScale& levels = plexa_core::CanvasZoomLevelScale::default_();
  return plexa_core::CanvasScaleContext(
      plexa_core::CanvasScale{plexa_core::CanvasZoom{levels, *levels.level(levelIndex), std::nullopt}, 18});
}

struct ElementObjectsScene {
  std::shared_ptr<plexa_core::test_support::FakeTextMeasurer> measurer =
      std::make_shared<plexa_core::test_support::FakeTextMeasurer>();
  std::shared_ptr<const plexa_model::ThemeValues> theme =
      std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  std::shared_ptr<const plexa_core::DynamicColorSet> colors = std::make_shared<const plexa_core::DynamicColorSet>(
      plexa_core::DynamicColorSet{{vellox::Color(0, 0.4, 1, 1), vellox::Color::gray},
                                  {vellox::Color(0, 0.5, 1, 1), vellox::Color::gray}});

  // Every shape in turn, a third without caption, a tenth selected; 6 × 4 frames on a grid 8
  // apart and 6 down.
  vellox::CanvasContent makeContent(const plexa_core::CanvasScaleContext& context) const {
    return vellox::CanvasContent([&](vellox::CanvasContent& content) {
      for (int index = 0; index < elementObjectsCount; ++index) {
        const std::string identifier = "e" + std::to_string(index);
        plexa_model::Element element(
            toolwerk::IdentifierOf<plexa_model::Element>(identifier), "T", {},
            plexa_model::ElementGeometry(
                plexa_model::GridRect((index % elementObjectsPerRow) * 8, (index / elementObjectsPerRow) * 6, 6, 4),
                plexa_model::SubGridSize(0, 0)),
            plexa_model::ElementCaption(index % 3 == 0 ? std::string() : "Element number " + std::to_string(index)));
        plexa_model::ElementTypeAttributes attributes;
        attributes.shape = static_cast<plexa_model::ElementShape>(index % 12);
        attributes.colorScheme = static_cast<plexa_model::ElementColorScheme>(index % 9);
        plexa_core::ElementInteractionState state;
        state.isSelected = index % 10 == 0;
        content.appendObject(
            plexa_core::ElementCanvasObject(std::move(element),
                                            std::make_shared<const plexa_model::ElementType>("T", std::nullopt, attributes),
                                            "Caption", state, std::nullopt, {}, theme, colors, context, measurer),
            vellox::CanvasLayer(1), vellox::CanvasChangeToken("t0"));
      }
    });
  }
};

vellox::CanvasBackground elementObjectsBackground() { return vellox::CanvasBackground(std::nullopt, std::nullopt); }

void BM_ElementObjectsBuildObjectsAndCanvas(benchmark::State& state) {
  const ElementObjectsScene scene;
  const plexa_core::CanvasScaleContext context = elementObjectsContext(3);
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    vellox::Canvas canvas(elementObjectsBackground(), scene.makeContent(context));
    benchmark::DoNotOptimize(canvas);
    scene.measurer->forgetQuestions();
  }
  state.counters["allocs_per_element"] =
      static_cast<double>(plexa_bench::heapAllocationCount() - allocationsBefore) /
      static_cast<double>(state.iterations() * elementObjectsCount);
}
BENCHMARK(BM_ElementObjectsBuildObjectsAndCanvas)->Unit(benchmark::kMillisecond);

void BM_ElementObjectsRebuildAfterZoom(benchmark::State& state) {
  const ElementObjectsScene scene;
  vellox::CanvasContent content = scene.makeContent(elementObjectsContext(3));
  std::int64_t level = 3;
  int token = 0;
  const std::int64_t allocationsBefore = plexa_bench::heapAllocationCount();
  for (auto _ : state) {
    level = level == 3 ? 5 : 3;
    plexa_core::canvas_content::setScaleContext(content, elementObjectsContext(level),
                                                vellox::CanvasChangeToken("t" + std::to_string(++token)));
    vellox::Canvas canvas(elementObjectsBackground(), content);
    benchmark::DoNotOptimize(canvas);
    scene.measurer->forgetQuestions();
  }
  state.counters["allocs_per_element"] =
      static_cast<double>(plexa_bench::heapAllocationCount() - allocationsBefore) /
      static_cast<double>(state.iterations() * elementObjectsCount);
}
BENCHMARK(BM_ElementObjectsRebuildAfterZoom)->Unit(benchmark::kMillisecond);

void elementObjectsHitTest(benchmark::State& state, std::vector<std::type_index> types) {
  const ElementObjectsScene scene;
  const vellox::Canvas canvas(elementObjectsBackground(), scene.makeContent(elementObjectsContext(3)));
  const vellox::HitTestConstraint constraint(std::unordered_set<vellox::CanvasLayer>{vellox::CanvasLayer(1)}, types);
  // Points over bodies, over bands and between elements, spread over the whole diagram.
  std::vector<vellox::Point> points;
  for (int index = 0; index < 997; ++index)
    points.emplace_back(static_cast<float>((index * 37) % (elementObjectsPerRow * 8 * 18)),
                        static_cast<float>((index * 53) % (elementObjectsCount / elementObjectsPerRow * 6 * 18)));
  std::size_t next = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::optional<vellox::AnyHitArea> hit = vellox::hitTest(canvas, points[next], constraint);
    hits += hit.has_value();
    next = (next + 1) % points.size();
  }
  state.counters["hitRatio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_ElementObjectsHitTestBodyAndTrigger(benchmark::State& state) {
  elementObjectsHitTest(state, {typeid(plexa_core::ElementBodyHitArea), typeid(plexa_core::ElementAttachmentTriggerHitArea)});
}
BENCHMARK(BM_ElementObjectsHitTestBodyAndTrigger)->Unit(benchmark::kMicrosecond);

void BM_ElementObjectsHitTestTriggerOnly(benchmark::State& state) {
  elementObjectsHitTest(state, {typeid(plexa_core::ElementAttachmentTriggerHitArea)});
}
BENCHMARK(BM_ElementObjectsHitTestTriggerOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
