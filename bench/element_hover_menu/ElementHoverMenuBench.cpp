#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "plexa_core/canvas/CanvasScaleContext.h"
#include "plexa_core/canvas/DashedOutline.h"
#include "plexa_core/canvas/ElementHoverMenuCanvasObject.h"
#include "plexa_core/canvas/ElementHoverMenuComponentLayout.h"
#include "vellox/scene/Component.h"

namespace plexa_core {
namespace {

// The document's scale at its largest zoom, 3.5, where a 100 × 50 element's outline holds some
// 3,800 dashes.
CanvasScaleContext hoverMenuBenchContext() {
  const CanvasZoomLevelScale& levels = CanvasZoomLevelScale::default_();
  const CanvasZoomLevel& largest = levels.zoomLevels().back();
  return CanvasScaleContext(CanvasScale{CanvasZoom{levels, largest, std::nullopt}, CanvasScale::defaultGridSpacing});
}

const plexa_model::GridRect hoverMenuBenchFrame(0, 0, 100, 50);

const std::array<ElementHoverMenuState, 4> hoverMenuBenchStates{
    ElementHoverMenuState::hover(ElementHoverMenuButton::resizeElement(ElementHoverMenuResizeButton::left)),
    ElementHoverMenuState::hover(ElementHoverMenuButton::resizeElement(ElementHoverMenuResizeButton::right)),
    ElementHoverMenuState::hover(ElementHoverMenuButton::createRelationship()), ElementHoverMenuState::normal()};

// What the canvas does on every hover change of a button: the object's state changes and the
// whole menu is laid out and built again.
void BM_HoverMenuRebuildOnButtonHover(benchmark::State& state) {
  ElementHoverMenuCanvasObject menu("element", hoverMenuBenchFrame, ElementHoverMenuState::normal(),
                                    ElementHoverMenuDebugAppearance{false}, hoverMenuBenchContext());
  std::size_t step = 0;
  for (auto _ : state) {
    menu.setState(hoverMenuBenchStates[step++ % hoverMenuBenchStates.size()]);
    vellox::AbsoluteComponent component = menu.provideComponent();
    benchmark::DoNotOptimize(component);
  }
  const std::size_t dashes =
      ElementHoverMenuOutlineComponentLayout::computeFor(hoverMenuBenchFrame, hoverMenuBenchContext())
          .relativeLayout()
          .outlinePattern()
          .dashRects()
          .size();
  state.counters["dashes"] = static_cast<double>(dashes);
}
BENCHMARK(BM_HoverMenuRebuildOnButtonHover)->Unit(benchmark::kMicrosecond);

// The layout alone (dash rectangles included), without the components.
void BM_HoverMenuLayout(benchmark::State& state) {
  const CanvasScaleContext context = hoverMenuBenchContext();
  for (auto _ : state) {
    auto layout =
        ElementHoverMenuComponentLayout::computeFor(hoverMenuBenchFrame, ElementHoverMenuState::normal(), context);
    benchmark::DoNotOptimize(layout);
  }
}
BENCHMARK(BM_HoverMenuLayout)->Unit(benchmark::kMicrosecond);

// The outline's dash components alone, over a pattern computed once.
void BM_DashedOutlineComponent(benchmark::State& state) {
  const DashedOutlinePattern pattern =
      ElementHoverMenuOutlineComponentLayout::computeFor(hoverMenuBenchFrame, hoverMenuBenchContext())
          .relativeLayout()
          .outlinePattern();
  for (auto _ : state) {
    DashedOutlineComponent component(pattern, vellox::Color(0.6, 1.0));
    benchmark::DoNotOptimize(component);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(pattern.dashRects().size()));
}
BENCHMARK(BM_DashedOutlineComponent)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plexa_core
