// The canvas view on the offscreen platform, 1600 by 1000 points of canvas in sight:
// - PasteValidation/first: the Paste item's validation right after another program put a
//   sub-diagram of about 5k objects on the clipboard (the one decode of that change and the
//   compatibility check); /repeated: the same validation again, as every menu opening and
//   shortcut asks it (no decode, no walk of the payload).
// - Scroll: a scroll by 100 points of a document of about 10k objects, up and down in turn,
//   through the window's backing store up to the painted frame; FullRepaint: the whole visible
//   area repainted the same way. The counter painted_points is the area each one painted.

#include <benchmark/benchmark.h>

// The core before Qt: Qt's keyword macros would break its declarations.
#include "support/BenchDocumentWindow.h"
#include "support/RowDiagrams.h"
#include "plexa_app/clipboard/PasteboardTypes.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_core/store/ClipboardSubDiagramPayload.h"
#include "plexa_model/themes/Theme.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollBar>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using plexa_bench::BenchDocumentWindow;

// The area of every paint event of a widget.
class PaintedAreaCounter final : public QObject {
 public:
  explicit PaintedAreaCounter(QWidget& view) { view.installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      for (const QRect& rect : static_cast<QPaintEvent*>(event)->region()) area += double(rect.width()) * double(rect.height());
    return false;
  }
  double area = 0;
};

// Puts the payload's bytes on the clipboard as another program would: not our own item.
void putForeignPayload(const QByteArray& bytes) {
  auto* data = new QMimeData();
  data->setData(plexa_app::subDiagramPasteboardType(), bytes);
  QGuiApplication::clipboard()->setMimeData(data);
}

void BM_PasteValidation(benchmark::State& state) {
  const bool afterChange = state.range(0) == 0;
  BenchDocumentWindow window;
  window.load(plexa_bench::numberedRowDiagram(10));
  const plexa_model::Diagram copied = plexa_bench::numberedRowDiagram(2100);
  const plexa_core::ClipboardSubDiagramPayload payload("payload", "another document", copied,
                                                       plexa_model::Theme::default_());
  const std::vector<std::uint8_t> encoded = payload.clipboardBytes();
  const QByteArray bytes(reinterpret_cast<const char*>(encoded.data()), qsizetype(encoded.size()));
  putForeignPayload(bytes);

  QMenu menu;
  plexa_app::CommandAction item(QStringLiteral("Paste"), plexa_app::Command{"paste:", 0, {}}, &menu);
  if (!window.canvas().validateCommand(item.command(), item)) state.SkipWithError("the payload does not paste");
  const std::int64_t decodesBefore = plexa_app::clipboardPayloadDecodeCount();
  for (auto _ : state) {
    if (afterChange) {
      state.PauseTiming();
      putForeignPayload(bytes);
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(window.canvas().validateCommand(item.command(), item));
  }
  state.counters["objects"] = double(plexa_bench::objectCount(copied));
  state.counters["decodes"] =
      double(plexa_app::clipboardPayloadDecodeCount() - decodesBefore) / double(std::max<std::int64_t>(1, state.iterations()));
  QGuiApplication::clipboard()->clear();
}
BENCHMARK(BM_PasteValidation)->Arg(0)->Arg(1)->ArgNames({"repeated"})->Unit(benchmark::kMicrosecond);

// Paints what is pending, as the window's next frame does.
void paintPending() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  QCoreApplication::processEvents();
}

// A window on the middle of a row document of `elementCount` elements, counting what it paints
// from now on.
struct ScrollBenchWindow {
  explicit ScrollBenchWindow(std::int64_t elementCount) : diagram(plexa_bench::numberedRowDiagram(elementCount)) {
    window.load(diagram);
    const QRectF frame = QRectF(QPointF(0, 0), QSizeF(window.canvas().size()));
    window.controller->scrollView()->scrollToDocumentPoint(
        frame.center() - QPointF(plexa_bench::visibleWidth / 2.0, plexa_bench::visibleHeight / 2.0));
    paintPending();
    paintPending();
    painted = std::make_unique<PaintedAreaCounter>(window.canvas());
  }
  void report(benchmark::State& state) const {
    state.counters["objects"] = double(plexa_bench::objectCount(diagram));
    state.counters["painted_points"] = painted->area / double(std::max<std::int64_t>(1, state.iterations()));
  }

  BenchDocumentWindow window;
  plexa_model::Diagram diagram;
  std::unique_ptr<PaintedAreaCounter> painted;
};

void BM_Scroll(benchmark::State& state) {
  ScrollBenchWindow scroll(state.range(0));
  QScrollBar& bar = *scroll.window.controller->scrollView()->verticalScrollBar();
  std::int64_t step = 0;
  for (auto _ : state) {
    bar.setValue(bar.value() + ((++step % 2) ? 100 : -100));
    paintPending();
  }
  scroll.report(state);
}
BENCHMARK(BM_Scroll)->Arg(4100)->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  ScrollBenchWindow scroll(state.range(0));
  for (auto _ : state) {
    scroll.window.canvas().update(scroll.window.visibleRect());
    paintPending();
  }
  scroll.report(state);
}
BENCHMARK(BM_FullRepaint)->Arg(4100)->Unit(benchmark::kMillisecond);

}  // namespace
