#pragma once

// What every Qt benchmark shares: the offscreen application with the bundled fonts (needed
// before the first font, image or export), and repainting a canvas area as the canvas view does.
// Targets using it define PLEXA_BENCH_FONTS_DIR and link vellox_qt.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include "vellox/scene/Canvas.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/FontRegistry.h"

namespace plexa_bench {

// Every font file of the bundled fonts folder, registered in name order, as the editor
// registers them.
inline void registerBundledBenchFonts() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(PLEXA_BENCH_FONTS_DIR))
    if (entry.path().extension() == ".ttf") files.push_back(entry.path());
  std::ranges::sort(files);
  for (const auto& file : files) vellox_qt::FontRegistry::shared().registerFontFile(QString::fromStdString(file.string()));
}

// Made once per process: offscreen unless the environment names a platform, with the bundled
// fonts registered.
inline void ensureQtBenchApplication() {
  static int argc = 1;
  static char programName[] = "plexa_bench";
  static char* argv[] = {programName, nullptr};
  static QGuiApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* created = new QGuiApplication(argc, argv);
    registerBundledBenchFonts();
    return created;
  }();
  (void)application;
}

// Repaints `canvas` inside `area` into an image of the area at `ratio` per iteration, as the
// canvas view does: the operations of that area only, the painter clipped to it. Counters: the
// operations drawn and the image's pixels.
inline void repaintCanvasArea(benchmark::State& state, const vellox::Canvas& canvas, const vellox::Rect& area,
                              qreal ratio) {
  QImage image(static_cast<int>(std::ceil(area.width() * ratio)), static_cast<int>(std::ceil(area.height() * ratio)),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  vellox_qt::QtRenderer renderer;
  std::size_t operations = 0;
  for (auto _ : state) {
    std::vector<vellox::RenderOperation> list = canvas.generateRenderOperations({area});
    operations = list.size();
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.translate(-area.x(), -area.y());
    painter.setClipRect(QRectF(area.x(), area.y(), area.width(), area.height()));
    vellox_qt::QtRendererContext context(painter, ratio);
    renderer.render(list, context);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["operations"] = static_cast<double>(operations);
  state.counters["pixels"] = static_cast<double>(image.width()) * image.height();
}

}  // namespace plexa_bench
