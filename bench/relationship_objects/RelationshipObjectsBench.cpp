// Relationship canvas objects at document scale: 5,000 relationships of eleven segments each
// (every head kind and line style, a tenth selected). Building the objects and the canvas that
// asks each for its tree, rebuilding every tree after a zoom, and point hit tests for the
// relationship hit areas.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_set>
#include <vector>

#include "plexa_core/canvas/CanvasLayers.h"
#include "plexa_core/canvas/CanvasScale.h"
#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipHitArea.h"
#include "plexa_core/canvas/ScalableCanvasObject.h"
#include "support/RelationshipRowDiagrams.h"
#include "vellox/scene/Canvas.h"
#include "vellox/scene/CanvasHitTest.h"

namespace {

plexa_core::CanvasScaleContext relationshipObjectsContext(std::int64_t levelIndex) {
  const plexa_core::CanvasZoomLevelScale& levels = plexa_core::CanvasZoomLevelScale::default_();
  return plexa_core::CanvasScaleContext(
      plexa_core::CanvasScale{plexa_core::CanvasZoom{levels, *levels.level(levelIndex), std::nullopt}, 18});
}

vellox::CanvasBackground relationshipObjectsBackground() { return vellox::CanvasBackground(std::nullopt, std::nullopt); }

struct RelationshipObjectsScene {
  plexa_bench::RelationshipRowDiagramShape shape;
  plexa_model::Diagram diagram = plexa_bench::relationshipRowDiagram(shape);
  plexa_bench::RelationshipRowLook look;
};

void BM_RelationshipObjectsBuildObjectsAndCanvas(benchmark::State& state) {
  const RelationshipObjectsScene scene;
  const plexa_core::CanvasScaleContext context = relationshipObjectsContext(3);
  for (auto _ : state) {
    vellox::Canvas canvas(relationshipObjectsBackground(),
                          plexa_bench::relationshipRowContent(scene.diagram, scene.shape, context, scene.look));
    benchmark::DoNotOptimize(canvas);
  }
  state.counters["relationships"] = static_cast<double>(scene.shape.relationshipCount());
}
BENCHMARK(BM_RelationshipObjectsBuildObjectsAndCanvas)->Unit(benchmark::kMillisecond);

void BM_RelationshipObjectsRebuildAfterZoom(benchmark::State& state) {
  const RelationshipObjectsScene scene;
  vellox::CanvasContent content =
      plexa_bench::relationshipRowContent(scene.diagram, scene.shape, relationshipObjectsContext(3), scene.look);
  std::int64_t level = 3;
  int token = 0;
  for (auto _ : state) {
    level = level == 3 ? 5 : 3;
    plexa_core::canvas_content::setScaleContext(content, relationshipObjectsContext(level),
                                                vellox::CanvasChangeToken("t" + std::to_string(++token)));
    vellox::Canvas canvas(relationshipObjectsBackground(), content);
    benchmark::DoNotOptimize(canvas);
  }
}
BENCHMARK(BM_RelationshipObjectsRebuildAfterZoom)->Unit(benchmark::kMillisecond);

// Points on routes, bends and ends, near them and between relationships, over the whole diagram.
void BM_RelationshipObjectsHitTest(benchmark::State& state) {
  const RelationshipObjectsScene scene;
  const vellox::Canvas canvas(relationshipObjectsBackground(),
                              plexa_bench::relationshipRowContent(scene.diagram, scene.shape,
                                                                  relationshipObjectsContext(3), scene.look));
  const vellox::HitTestConstraint constraint(
      std::unordered_set<vellox::CanvasLayer>{plexa_core::canvas_layer::relationships},
      std::vector<std::type_index>{typeid(plexa_core::RelationshipPartHitArea),
                                   typeid(plexa_core::RelationshipContourHitArea)});
  const float width = static_cast<float>((scene.shape.relationshipsPerRow + 1) * 18 * 18);
  const float height = static_cast<float>(scene.shape.rows * 8 * 18);
  std::vector<vellox::Point> points;
  for (int index = 0; index < 997; ++index)
    points.emplace_back(static_cast<float>((index * 37) % static_cast<int>(width)),
                        static_cast<float>((index * 53) % static_cast<int>(height)));
  std::size_t next = 0;
  std::size_t hits = 0;
  for (auto _ : state) {
    const std::optional<vellox::AnyHitArea> hit = vellox::hitTest(canvas, points[next], constraint);
    hits += hit.has_value();
    next = (next + 1) % points.size();
  }
  state.counters["hitRatio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RelationshipObjectsHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace
