// A relationship dragged out of an element along a staircase route of 20, 200 and 1,000
// segments, its target attached at the left anchor of an element at the route's end: what one
// mouse event of the drag costs the drag preview. Each event brings a new route value (the
// session rebuilds it), so its derived data is computed afresh, as in the application; then the
// preview's layout and its component tree are built. The whole should grow linearly with the
// route; the layout alone and the component alone are measured apart.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/RelationshipDragPreviewComponent.h"
#include "plexa_core/canvas/RelationshipDragPreviewDescriptor.h"
#include "plexa_model/diagram/ElementGeometry.h"
#include "plexa_model/diagram/RelationshipGeometry.h"
#include "plexa_model/routes/Route.h"
#include "plexa_model/themes/Theme.h"
#include "vellox/scene/Color.h"

namespace {

using namespace plexa_model;

struct DragPreviewScenario {
  RouteData routeData;
  RelationshipEndInteractiveAnchorAttachmentDescriptor source;
  RelationshipEndInteractiveAttachmentDescriptor target;
};

// Right 4, down 4, by turns, from the right anchor (4, 2) of a 4 × 4 element at the origin, to
// the left anchor of a 4 × 4 element whose left edge the last, rightward segment reaches.
DragPreviewScenario staircaseDrag(std::int64_t segmentCount) {
  RouteData data;
  GridPoint point{4, 2};
  data.sourceEndPoint = {point, GridDirection::left};
  for (std::int64_t index = 0; index + 1 < segmentCount; ++index) {
    const bool horizontal = index % 2 == 0;
    point = horizontal ? GridPoint(point.x + 4, point.y) : GridPoint(point.x, point.y + 4);
    data.midPoints.push_back({point, horizontal ? GridDirectionChange::rightDown : GridDirectionChange::downRight});
  }
  // The last segment turns after the last mid point: rightwards for an odd count, down for an even one.
  const bool lastHorizontal = (segmentCount - 1) % 2 == 0;
  const GridPoint end = lastHorizontal ? GridPoint(point.x + 4, point.y) : GridPoint(point.x, point.y + 4);
  data.targetEndPoint = {end, lastHorizontal ? GridDirection::right : GridDirection::down};
  data.ordering = RouteSourceTargetOrdering::sourceBelowTarget;
  data.adjustmentState = RouteAdjustmentState::adjusted;

  const ElementGeometry sourceGeometry(GridRect(0, 0, 4, 4), SubGridSize(2, 2));
  const GridRect targetFrame = lastHorizontal ? GridRect(end.x, end.y - 2, 4, 4) : GridRect(end.x - 2, end.y, 4, 4);
  const GridRectEdge targetEdge = lastHorizontal ? GridRectEdge::left : GridRectEdge::top;
  return {std::move(data),
          {ElementInteractiveAnchor::edge(ElementAnchor(GridRectEdge::right)), sourceGeometry, ElementShape::rect},
          RelationshipEndInteractiveAttachmentDescriptor::attached(
              {ElementInteractiveAnchor::edge(ElementAnchor(targetEdge)),
               ElementGeometry(targetFrame, SubGridSize(2, 2)), ElementShape::rounded})};
}

void dragPreviewPerMouseEvent(benchmark::State& state) {
  const DragPreviewScenario scenario = staircaseDrag(state.range(0));
  const plexa_core::CanvasScaleContext scaleContext = plexa_core::CanvasScaleContext::forExport(1.25f);
  const RelationshipThemeValues themeValues = DefaultBuiltinTheme::shared()->values().relationshipValues;
  const vellox::Color dragColour(0.1, 0.5, 0.9, 1);
  // The canvas object keeps the previous event's preview until the new one replaces it, as here:
  // freeing the old route before the new one exists would let the allocator hand the top of the
  // heap back to the system on every event, a cost of this machine's kernel and not of the preview.
  std::optional<plexa_core::RelationshipDragPreviewComponent> shown;
  for (auto _ : state) {
    const plexa_core::RelationshipDragPreviewDescriptor descriptor{RelationshipGeometry(Route(scenario.routeData)),
                                                                   scenario.source, scenario.target};
    const auto layout = plexa_core::RelationshipDragPreviewComponentLayout::computeFor(descriptor, scaleContext);
    plexa_core::RelationshipDragPreviewComponent component(layout.relativeLayout(), themeValues, dragColour);
    benchmark::DoNotOptimize(component.size());
    shown = std::move(component);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(dragPreviewPerMouseEvent)->Arg(20)->Arg(200)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The layout alone, on a route whose derived data is already cached.
void dragPreviewLayoutOnly(benchmark::State& state) {
  const DragPreviewScenario scenario = staircaseDrag(state.range(0));
  const plexa_core::RelationshipDragPreviewDescriptor descriptor{RelationshipGeometry(Route(scenario.routeData)),
                                                                 scenario.source, scenario.target};
  const plexa_core::CanvasScaleContext scaleContext = plexa_core::CanvasScaleContext::forExport(1.25f);
  for (auto _ : state) {
    const auto layout = plexa_core::RelationshipDragPreviewComponentLayout::computeFor(descriptor, scaleContext);
    benchmark::DoNotOptimize(layout.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(dragPreviewLayoutOnly)->Arg(20)->Arg(200)->Arg(1000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The component tree alone, from a layout already computed: the paths are shared, not copied, so
// its cost does not depend on the route.
void dragPreviewComponentOnly(benchmark::State& state) {
  const DragPreviewScenario scenario = staircaseDrag(state.range(0));
  const plexa_core::RelationshipDragPreviewDescriptor descriptor{RelationshipGeometry(Route(scenario.routeData)),
                                                                 scenario.source, scenario.target};
  const auto layout = plexa_core::RelationshipDragPreviewComponentLayout::computeFor(
      descriptor, plexa_core::CanvasScaleContext::forExport(1.25f));
  const RelationshipThemeValues themeValues = DefaultBuiltinTheme::shared()->values().relationshipValues;
  for (auto _ : state) {
    const plexa_core::RelationshipDragPreviewComponent component(layout.relativeLayout(), themeValues,
                                                                 vellox::Color(0.1, 0.5, 0.9, 1));
    benchmark::DoNotOptimize(component.size());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(dragPreviewComponentOnly)->Arg(20)->Arg(200)->Arg(1000)->Complexity(benchmark::o1)->Unit(benchmark::kMicrosecond);

}  // namespace
