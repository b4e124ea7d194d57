// The document window on the offscreen platform, 1600 by 1000 points of canvas in sight, at pixel
// ratios 1 and 2, over the numbered row diagrams (about 2.4 objects per element: 4100 elements
// make about 10k objects, 410 about 1k):
// - DragStep: one dragged event of one selected element, from the event to the invalidation, plus
//   the repaint of exactly the region it invalidated, as the canvas view paints it;
// - FullRepaint: the whole visible area repainted;
// - Open<Part>: opening the file to its first painted frame, part by part: read (the file's
//   bytes), deserialize (bytes to document content), load (the store's load action: state and
//   canvas objects), content (the next turn of the main queue, in which the canvas presenter and
//   the window take the new extent and geometry), paint (the window's first paint of the visible
//   area through its backing store);
// - TypeInCaption: one character typed into the 500-character caption of a connected element
//   being edited in place, from the key event to the window's repaint of the editor and of what
//   the canvas invalidated (the element grows or shrinks back as the text changes), typed at the
//   caption's end or in its middle, the caret in sight.

#include <benchmark/benchmark.h>

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasTextEditor.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_model/format/DocumentSerializer.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"
#include "support/BenchDocumentWindow.h"
#include "support/RowDiagrams.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/FontRegistry.h"
#include "vellox_qt/text/QtTextMeasurer.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <span>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

using plexa_bench::BenchDocumentWindow;
using plexa_bench::ensureWindowBenchApplication;
using plexa_bench::objectCount;
using plexa_bench::visibleHeight;
using plexa_bench::visibleWidth;

QImage visibleImage(qreal ratio) {
  QImage image(int(visibleWidth * ratio), int(visibleHeight * ratio), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  return image;
}

// `position` in document coordinates: the canvas view covers only the visible part of the frame.
void sendMouse(plexa_app::CanvasView& view, QEvent::Type type, QPointF position, Qt::MouseButtons buttons) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const QPointF local = view.localPoint(position);
  QMouseEvent event(type, local, view.mapToGlobal(local), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(&view, &event);
}

// The element "e<index>" of the row diagram, by its frame in the view.
QRectF elementFrame(BenchDocumentWindow& window, std::int64_t index) {
  const plexa_core::DocumentState& state = window.presenter->store()->state();
  const plexa_model::GridRect frame =
      state.diagram.loadElement(plexa_model::Diagram::ElementIdentifier(plexa_bench::name("e", index))).geometry.frame;
  const float grid = state.canvasState.scale.gridSize();
  const vellox::Point origin = window.presenter->canvasViewPresenter()->currentGeometryProperty().value().boundingRectOrigin;
  return QRectF(origin.x + grid * float(frame.x().value), origin.y + grid * float(frame.y().value),
                grid * float(frame.width().value), grid * float(frame.height().value));
}

void BM_DragStep(benchmark::State& state) {
  const qreal ratio = qreal(state.range(1));
  BenchDocumentWindow window;
  const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(state.range(0));
  window.load(diagram);
  // An element in the middle of the diagram, brought into sight.
  const std::int64_t middle = state.range(0) / 2;
  QRectF frame = elementFrame(window, middle);
  window.controller->scrollView()->scrollToDocumentPoint(frame.center() - QPointF(visibleWidth / 2, visibleHeight / 2));
  QCoreApplication::processEvents();
  frame = elementFrame(window, middle);

  std::vector<vellox::Rect> invalidated;
  reactive::ScopedDisposable recording(window.presenter->canvasViewPresenter()->didInvalidateCanvasViewSignal().observe(
      [&invalidated](const plexa_core::CanvasViewInvalidation& invalidation) {
        if (invalidation.is<plexa_core::CanvasViewInvalidationRegions>())
          for (const vellox::Rect& rect : invalidation.as<plexa_core::CanvasViewInvalidationRegions>().rects)
            invalidated.push_back(rect);
        else
          invalidated.push_back(vellox::Rect(0, 0, 1e6f, 1e6f));
      }));
  const float grid = window.presenter->store()->state().canvasState.scale.gridSize();
  const QPointF start = frame.center() + QPointF(0, grid);
  sendMouse(window.canvas(), QEvent::MouseButtonPress, start, Qt::LeftButton);
  sendMouse(window.canvas(), QEvent::MouseMove, start + QPointF(grid, 0), Qt::LeftButton);
  QCoreApplication::processEvents();

  QImage image = visibleImage(ratio);
  std::int64_t step = 0;
  double paintedArea = 0;
  for (auto _ : state) {
    invalidated.clear();
    // Back and forth by two units: every step moves the element.
    const qreal dx = (++step % 2) ? 3 * grid : grid;
    sendMouse(window.canvas(), QEvent::MouseMove, start + QPointF(dx, 0), Qt::LeftButton);
    QRegion region;
    for (const vellox::Rect& rect : invalidated) region += QRectF(rect.x(), rect.y(), rect.width(), rect.height()).toAlignedRect();
    region &= window.visibleRect();
    window.paint(image, region);
    for (const QRect& rect : region) paintedArea += double(rect.width()) * double(rect.height());
    benchmark::DoNotOptimize(image.constBits());
  }
  sendMouse(window.canvas(), QEvent::MouseButtonRelease, start, Qt::NoButton);
  QCoreApplication::processEvents();
  state.counters["objects"] = double(objectCount(diagram));
  state.counters["painted_points"] = paintedArea / double(std::max<std::int64_t>(1, state.iterations()));
}
BENCHMARK(BM_DragStep)->Args({410, 1})->Args({4100, 1})->Args({4100, 2})->Unit(benchmark::kMillisecond);

void BM_FullRepaint(benchmark::State& state) {
  const qreal ratio = qreal(state.range(1));
  BenchDocumentWindow window;
  const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(state.range(0));
  window.load(diagram);
  const QRectF frame = elementFrame(window, state.range(0) / 2);
  window.controller->scrollView()->scrollToDocumentPoint(frame.center() - QPointF(visibleWidth / 2, visibleHeight / 2));
  QCoreApplication::processEvents();
  QImage image = visibleImage(ratio);
  for (auto _ : state) {
    window.paint(image, QRegion(window.visibleRect()));
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["objects"] = double(objectCount(diagram));
}
BENCHMARK(BM_FullRepaint)->Args({4100, 1})->Args({4100, 2})->Unit(benchmark::kMillisecond);

// --- Opening, part by part

enum class OpenPart { read, deserialize, load, content, paint, total };

struct OpenFixture {
  QTemporaryDir folder;
  std::filesystem::path path;
  std::int64_t objects = 0;

  explicit OpenFixture(std::int64_t elementCount) {
    const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(elementCount);
    objects = objectCount(diagram);
    const std::vector<std::uint8_t> bytes =
        plexa_model::DocumentSerializer().serialize(plexa_model::DocumentContent(diagram)).value();
    path = std::filesystem::path(folder.path().toStdString()) / "rows.plexa";
    QFile file(QString::fromStdString(path.string()));
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
  }
};

// Every iteration opens the file to its first frame; the time reported is that of one part (the
// window itself is made outside every part).
void BM_Open(benchmark::State& state) {
  ensureWindowBenchApplication();
  using Clock = std::chrono::steady_clock;
  const auto part = static_cast<OpenPart>(state.range(1));
  OpenFixture fixture(state.range(0));
  for (auto _ : state) {
    auto window = std::make_unique<BenchDocumentWindow>();
    const Clock::time_point start = Clock::now();
    QFile file(QString::fromStdString(fixture.path.string()));
    file.open(QIODevice::ReadOnly);
    const QByteArray data = file.readAll();
    const Clock::time_point read = Clock::now();
    auto content = plexa_model::DocumentSerializer().deserialize(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.constData()), std::size_t(data.size())),
        true);
    const Clock::time_point deserialized = Clock::now();
    window->presenter->store()->dispatch(plexa_core::DocumentLoadAction{std::move(*content)});
    const Clock::time_point loaded = Clock::now();
    // The main queue's turn (queued calls) before the window paints what it invalidated.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const Clock::time_point caughtUp = Clock::now();
    // The window's own first paint of the visible area, through its backing store.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    const Clock::time_point painted = Clock::now();
    const std::chrono::duration<double> seconds = [&]() -> std::chrono::duration<double> {
      switch (part) {
        case OpenPart::read: return read - start;
        case OpenPart::deserialize: return deserialized - read;
        case OpenPart::load: return loaded - deserialized;
        case OpenPart::content: return caughtUp - loaded;
        case OpenPart::paint: return painted - caughtUp;
        case OpenPart::total: return painted - start;
      }
      return {};
    }();
    state.SetIterationTime(seconds.count());
    window.reset();
  }
  state.counters["objects"] = double(fixture.objects);
}
BENCHMARK(BM_Open)
    ->ArgsProduct({{410, 4100}, {int(OpenPart::read), int(OpenPart::deserialize), int(OpenPart::load),
                                 int(OpenPart::content), int(OpenPart::paint), int(OpenPart::total)}})
    ->ArgNames({"elements", "part"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

// --- Typing in place

void sendBenchKey(QWidget& widget, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(&widget, &release);
}

// Where the character is typed: after the caption's last character, or in its middle.
enum class TypedAt { end, middle };

// Counts the paint events of the object it filters.
class EditorPaintCounter final : public QObject {
 public:
  int paints = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(watched, event);
  }
};

void BM_TypeInCaption(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  BenchDocumentWindow window;
  const plexa_model::Diagram diagram = plexa_bench::numberedRowDiagram(state.range(0));
  window.load(diagram);
  // An element in the middle (joined to both neighbours), in sight, its caption edited after a
  // double click.
  const std::int64_t middle = state.range(0) / 2 + 5;
  QRectF frame = elementFrame(window, middle);
  window.controller->scrollView()->scrollToDocumentPoint(frame.center() - QPointF(visibleWidth / 2, visibleHeight / 2));
  QCoreApplication::processEvents();
  frame = elementFrame(window, middle);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease})
    sendMouse(window.canvas(), type, frame.center(), type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
  QCoreApplication::processEvents();
  plexa_app::CanvasTextEditor* editor = window.canvas().textEditor();
  if (!editor) {
    state.SkipWithError("no editor");
    return;
  }
  QString caption;
  while (caption.size() < 500) caption += QStringLiteral("lorem ipsum dolor sit amet ");
  caption.truncate(500);
  QGuiApplication::clipboard()->setText(caption);
  editor->selectAll();
  editor->paste();
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  // The caret at the end, or in the middle of the caption (the lines after it flow again), and
  // in sight: what is typed is painted. The editor sits in the canvas view, which starts at its
  // document origin.
  const QPointF editorTopLeft = QPointF(editor->pos()) + window.canvas().documentOrigin();
  if (state.range(1) == int(TypedAt::middle)) {
    const QPointF middle = editorTopLeft + QPointF(editor->width() / 2.0, editor->height() / 2.0);
    editor->applySelectionRequest(plexa_core::TextEditorSelectionRequest::putCaretAtPosition(vellox_qt::pointFromQt(middle)));
  }
  const QRectF caret =
      editor->inputMethodQuery(Qt::ImCursorRectangle).toRectF().translated(editorTopLeft);
  window.controller->scrollView()->scrollToDocumentPoint(caret.center() - QPointF(visibleWidth / 2, visibleHeight / 2));
  QCoreApplication::processEvents();
  EditorPaintCounter editorPaints;
  editor->installEventFilter(&editorPaints);

  int wholeInvalidations = 0;
  double keyTime = 0, metaTime = 0, paintTime = 0;
  reactive::ScopedDisposable counting(window.presenter->canvasViewPresenter()->didInvalidateCanvasViewSignal().observe(
      [&](const plexa_core::CanvasViewInvalidation& invalidation) {
        if (!invalidation.is<plexa_core::CanvasViewInvalidationRegions>()) ++wholeInvalidations;
      }));
  const std::uint64_t blursBefore = window.renderer->shadowBlurCount();
  for (auto _ : state) {
    // Typed, then taken back untimed: every iteration types into 500 characters.
    const Clock::time_point start = Clock::now();
    sendBenchKey(*editor, Qt::Key_X, QStringLiteral("x"));
    const Clock::time_point keyed = Clock::now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    const Clock::time_point meta = Clock::now();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::processEvents();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    keyTime += std::chrono::duration<double>(keyed - start).count();
    metaTime += std::chrono::duration<double>(meta - keyed).count();
    paintTime += std::chrono::duration<double>(Clock::now() - meta).count();
    sendBenchKey(*editor, Qt::Key_Backspace, QString());
    QCoreApplication::processEvents();
  }
  state.counters["objects"] = double(objectCount(diagram));
  state.counters["caption_length"] = double(editor->text().string().size());
  // Every character typed is painted: the editor repaints once per character and once per
  // character taken back.
  state.counters["editor_paints"] = double(editorPaints.paints) / double(state.iterations());
  state.counters["whole"] = wholeInvalidations;
  state.counters["key_ms"] = keyTime * 1000 / double(state.iterations());
  state.counters["meta_ms"] = metaTime * 1000 / double(state.iterations());
  state.counters["paint_ms"] = paintTime * 1000 / double(state.iterations());
  // Shadows blurred per character typed and taken back (unchanged shadows reuse their images).
  state.counters["blurs"] = double(window.renderer->shadowBlurCount() - blursBefore) / double(state.iterations());
}
BENCHMARK(BM_TypeInCaption)
    ->ArgsProduct({{410, 4100}, {int(TypedAt::end), int(TypedAt::middle)}})
    ->ArgNames({"elements", "typed_at"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
