// Text measuring and drawing on Qt: what the canvas pays for captions while the user types,
// resizes and scrolls. Run offscreen: QT_QPA_PLATFORM=offscreen ./qt_text_bench
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "support/QtBench.h"
#include "vellox_qt/text/QtTextMeasurer.h"
#include "vellox_qt/text/QtTextRenderer.h"

namespace {

// Deterministic captions of `minLength` to `maxLength` characters made of words of 2 to 11
// letters; each caption starts with its index, so all are distinct.
std::vector<std::string> benchmarkCaptions(std::size_t count, std::size_t minLength, std::size_t maxLength) {
  std::vector<std::string> captions;
  captions.reserve(count);
  std::uint64_t state = 0x9e3779b97f4a7c15ull;
  auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t length = minLength + next() % (maxLength - minLength + 1);
    std::string caption = std::to_string(i);
    while (caption.size() < length) {
      caption += ' ';
      std::size_t word = 2 + next() % 10;
      for (std::size_t c = 0; c < word && caption.size() < length; ++c) caption += static_cast<char>('a' + next() % 26);
    }
    captions.push_back(std::move(caption));
  }
  return captions;
}

vellox::TextStyle benchmarkCaptionStyle() {
  return vellox::TextStyle{vellox::Font(vellox::FontName("FiraSans-Regular"), 13, std::nullopt, {}),
                           vellox::TextAlignment::center,
                           vellox::Color::black,
                           std::nullopt,
                           vellox::UnderlineStyle::none,
                           std::nullopt,
                           vellox::TextLineHeight::exact(16, 12)};
}

// 10,000 measurements of distinct captions of 20 to 300 characters, wrapped at 160 units.
void BM_MeasureTenThousandCaptions(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  std::vector<vellox::Text> texts;
  for (auto& caption : benchmarkCaptions(10'000, 20, 300)) texts.emplace_back(std::move(caption), benchmarkCaptionStyle());
  vellox_qt::QtTextMeasurer measurer;
  for (auto _ : state) {
    for (const vellox::Text& text : texts) benchmark::DoNotOptimize(measurer.measure(text, vellox::TextWidthConstraint::max(160)));
  }
  state.counters["per_measurement_us"] = benchmark::Counter(
      static_cast<double>(texts.size()) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeasureTenThousandCaptions)->Unit(benchmark::kMillisecond);

struct CaptionFrame {
  std::vector<vellox::Text> texts;
  std::vector<vellox::Point> positions;
  vellox::TextContainer container{vellox::Size(160, 64), vellox::Size(4, 4), std::nullopt, std::nullopt,
                                  vellox::TextContainerTruncationMode::ellipsis};

  explicit CaptionFrame(std::size_t count) {
    for (auto& caption : benchmarkCaptions(count, 10, 60)) texts.emplace_back(std::move(caption), benchmarkCaptionStyle());
    for (std::size_t i = 0; i < count; ++i)
      positions.emplace_back(static_cast<float>((i % 12) * 170), static_cast<float>((i / 12 % 30) * 70));
  }

  void draw(vellox_qt::QtTextRenderer& renderer, QPainter& painter) const {
    for (std::size_t i = 0; i < texts.size(); ++i) renderer.render(texts[i], positions[i], container, painter);
  }
};

QImage benchmarkFrameImage() {
  QImage image(2048, 2100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  return image;
}

// The first frame of a renderer: every caption laid out and drawn.
void BM_FirstFrame(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  CaptionFrame frame(static_cast<std::size_t>(state.range(0)));
  QImage image = benchmarkFrameImage();
  // Made and torn down while the timer is paused: the frame alone is measured.
  std::optional<vellox_qt::QtTextRenderer> renderer;
  std::optional<QPainter> painter;
  for (auto _ : state) {
    state.PauseTiming();
    painter.reset();
    renderer.reset();
    renderer.emplace();
    painter.emplace(&image);
    state.ResumeTiming();
    frame.draw(*renderer, *painter);
  }
}
BENCHMARK(BM_FirstFrame)->Arg(400)->Arg(500)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

// The next frame of the same captions: drawn from cached units while they fit the cache
// (500); past it, drawing in the same order evicts each unit before it is used again.
void BM_SecondFrame(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  CaptionFrame frame(static_cast<std::size_t>(state.range(0)));
  QImage image = benchmarkFrameImage();
  std::optional<vellox_qt::QtTextRenderer> renderer;
  std::optional<QPainter> painter;
  for (auto _ : state) {
    state.PauseTiming();
    painter.reset();
    renderer.reset();
    renderer.emplace();
    painter.emplace(&image);
    frame.draw(*renderer, *painter);
    state.ResumeTiming();
    frame.draw(*renderer, *painter);
  }
}
BENCHMARK(BM_SecondFrame)->Arg(400)->Arg(500)->Arg(600)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same frame drawn again and again through one renderer: what every redraw of an unchanged
// canvas costs once its units exist, drawn from their images (1) or from their glyphs (0).
void BM_RepeatedFrame(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  CaptionFrame frame(static_cast<std::size_t>(state.range(0)));
  QImage image = benchmarkFrameImage();
  vellox_qt::QtTextRenderer renderer(vellox_qt::QtTextRenderer::defaultCapacity,
                                     state.range(1) != 0 ? vellox_qt::QtTextRenderer::defaultImageByteCapacity : 0);
  QPainter painter(&image);
  frame.draw(renderer, painter);
  for (auto _ : state) frame.draw(renderer, painter);
  state.counters["image_MiB"] = static_cast<double>(renderer.rasterImageBytes()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_RepeatedFrame)->Args({400, 1})->Args({400, 0})->Unit(benchmark::kMillisecond);

// What a second frame costs besides drawing glyphs: standardizing each container and finding
// its unit (key, hash, cache read).
void BM_SecondFrameUnitLookups(benchmark::State& state) {
  plexa_bench::ensureQtBenchApplication();
  CaptionFrame frame(static_cast<std::size_t>(state.range(0)));
  QImage image = benchmarkFrameImage();
  vellox_qt::QtTextRenderer renderer;
  {
    QPainter painter(&image);
    frame.draw(renderer, painter);
  }
  for (auto _ : state) {
    for (const vellox::Text& text : frame.texts)
      benchmark::DoNotOptimize(renderer.renderUnit(text, frame.container.standardized().container));
  }
}
BENCHMARK(BM_SecondFrameUnitLookups)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace
