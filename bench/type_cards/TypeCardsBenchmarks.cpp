// What a palette costs to draw: 60 type cards (every element shape in several colour schemes and
// caption styles, relationship types over every line style and a spread of heads and label
// styles), each built anew and rendered at 64 × 64 into its own cell, as the palette views do on
// every draw. The first pass meets a renderer whose text cache is empty; later passes are what a
// redraw costs. Run offscreen: QT_QPA_PLATFORM=offscreen ./type_cards_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <QImage>
#include <QPainter>

#include "plexa_core/canvas/TypeCellCardContentComponent.h"
#include "plexa_core/canvas/TypeCellCardStrings.h"
#include "plexa_model/themes/Theme.h"
#include "support/QtBench.h"
#include "vellox_qt/rendering/QtRenderer.h"

namespace {

using plexa_model::ObjectFontOptions;

// 24 element types (the twelve shapes twice, in different schemes and caption styles) and 36
// relationship types (three line styles with twelve pairs of heads and label styles).
const std::vector<plexa_model::ObjectTypeAttributes>& paletteTypes() {
  static const std::vector<plexa_model::ObjectTypeAttributes> types = [] {
    std::vector<plexa_model::ObjectTypeAttributes> list;
    const std::vector<ObjectFontOptions> fonts = {{}, ObjectFontOptions::bold, ObjectFontOptions::code,
                                                  {ObjectFontOptions::italic, ObjectFontOptions::underline}};
    for (int round = 0; round < 2; ++round)
      for (int shape = 0; shape < 12; ++shape)
        list.push_back(plexa_model::ObjectTypeAttributes::elementType(plexa_model::ElementTypeAttributes{
            static_cast<plexa_model::ElementShape>(shape), static_cast<plexa_model::ElementColorScheme>((shape + round * 4) % 9),
            plexa_model::ElementCaptionStyle{fonts[(shape + round) % fonts.size()],
                                             static_cast<plexa_model::ElementCaptionAlignment>((shape + round) % 3)}}));
    for (int lineStyle = 0; lineStyle < 3; ++lineStyle)
      for (int pair = 0; pair < 12; ++pair)
        list.push_back(plexa_model::ObjectTypeAttributes::relationshipType(plexa_model::RelationshipTypeAttributes{
            static_cast<plexa_model::RelationshipLineStyle>(lineStyle),
            static_cast<plexa_model::RelationshipHeadKind>((pair * 4 + lineStyle) % 15),
            static_cast<plexa_model::RelationshipHeadKind>((pair + 1 + lineStyle * 5) % 15),
            plexa_model::RelationshipLabelStyle{fonts[(pair + lineStyle) % fonts.size()]}}));
    return list;
  }();
  return types;
}

// Builds every card and renders it into its own 64 × 64 cell of one image.
void drawPalette(vellox_qt::QtRenderer& renderer, QImage& image, qreal ratio,
                 const std::shared_ptr<const plexa_model::ThemeValues>& themeValues,
                 const plexa_core::TypeCellCardStrings& strings) {
  image.fill(Qt::transparent);
  QPainter painter(&image);
  vellox_qt::QtRendererContext context(painter, ratio);
  const std::vector<plexa_model::ObjectTypeAttributes>& types = paletteTypes();
  for (std::size_t index = 0; index < types.size(); ++index) {
    const plexa_core::TypeCellCardContentComponent card(vellox::Size(64, 64), types[index], strings, themeValues);
    painter.save();
    painter.translate(static_cast<qreal>(index % 10) * 64, static_cast<qreal>(index / 10) * 64);
    painter.setClipRect(QRectF(0, 0, 64, 64));
    renderer.renderComponent(card.asComponent(), context);
    painter.restore();
  }
  painter.end();
}

QImage paletteImage(qreal ratio) {
  QImage image(static_cast<int>(10 * 64 * ratio), static_cast<int>(6 * 64 * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  return image;
}

void setPaletteCounters(benchmark::State& state) {
  state.counters["cards"] = static_cast<double>(paletteTypes().size());
  state.SetItemsProcessed(static_cast<std::int64_t>(paletteTypes().size()) * state.iterations());
}

// Every pass with a new renderer: the cost of the first draw of a palette.
void BM_PaletteFirstPass(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  const qreal ratio = static_cast<qreal>(state.range(0));
  const auto themeValues = std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  const plexa_core::TypeCellCardStrings strings = plexa_core::TypeCellCardStrings::english();
  QImage image = paletteImage(ratio);
  for (auto _ : state) {
    vellox_qt::QtRenderer renderer;
    drawPalette(renderer, image, ratio, themeValues, strings);
    benchmark::DoNotOptimize(image.constBits());
  }
  setPaletteCounters(state);
}

// One renderer drawing the palette again and again, after one untimed first pass: a redraw.
void BM_PaletteSecondPass(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  const qreal ratio = static_cast<qreal>(state.range(0));
  const auto themeValues = std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  const plexa_core::TypeCellCardStrings strings = plexa_core::TypeCellCardStrings::english();
  QImage image = paletteImage(ratio);
  vellox_qt::QtRenderer renderer;
  drawPalette(renderer, image, ratio, themeValues, strings);
  for (auto _ : state) {
    drawPalette(renderer, image, ratio, themeValues, strings);
    benchmark::DoNotOptimize(image.constBits());
  }
  setPaletteCounters(state);
}

// Building the 60 cards alone, without drawing.
void BM_PaletteBuildOnly(benchmark::State& state) {
  const auto themeValues = std::make_shared<const plexa_model::ThemeValues>(plexa_model::Theme::default_().values());
  const plexa_core::TypeCellCardStrings strings = plexa_core::TypeCellCardStrings::english();
  for (auto _ : state)
    for (const plexa_model::ObjectTypeAttributes& attributes : paletteTypes())
      benchmark::DoNotOptimize(plexa_core::TypeCellCardContentComponent(vellox::Size(64, 64), attributes, strings, themeValues));
  setPaletteCounters(state);
}

}  // namespace

BENCHMARK(BM_PaletteFirstPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteSecondPass)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaletteBuildOnly)->Unit(benchmark::kMillisecond);
