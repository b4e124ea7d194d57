#pragma once

// A document's canvas in a window on the offscreen platform, for the benchmarks of the window:
// the application with the bundled fonts and the Qt main queue, and a document presenter with the
// application's text measurer whose canvas shows 1600 by 1000 points. Targets using it define
// PLEXA_BENCH_FONTS_DIR and link plexa_app and plexa_core_test_support.

// The core before Qt: Qt's keyword macros would break its declarations.
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/strings/LocalizedRecords.h"
#include "plexa_core/preferences/DictionaryPreferencesStore.h"
#include "plexa_core/preferences/PreferencesRepository.h"
#include "plexa_core/preferences/ReviewDialogTriggerer.h"
#include "plexa_core/presenters/DocumentPresenter.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "plexa_model/format/DocumentContent.h"
#include "plexa_qt_shared/resources/LocalizedObjectStrings.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"
#include "support/QtBench.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/text/FontRegistry.h"
#include "vellox_qt/text/QtTextMeasurer.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace plexa_bench {

inline constexpr int visibleWidth = 1600;
inline constexpr int visibleHeight = 1000;

inline void ensureWindowBenchApplication() {
  static int argc = 1;
  static char programName[] = "plexa_window_bench";
  static char* argv[] = {programName, nullptr};
  static QApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    auto* created = new QApplication(argc, argv);
    registerBundledBenchFonts();
    reactive::setMainQueueScheduler(std::make_shared<streamwerk::QtMainQueueScheduler>());
    return created;
  }();
  (void)application;
}

inline std::int64_t objectCount(const plexa_model::Diagram& diagram) {
  return static_cast<std::int64_t>(diagram.allElementIdentifiers().size() + diagram.allRelationshipIdentifiers().size() +
                                   diagram.allRelationshipLabelIdentifiers().size());
}

// A document's presenter with the application's measurer and a canvas in a window whose visible
// canvas is 1600 by 1000.
struct BenchDocumentWindow {
  std::shared_ptr<plexa_core::PreferencesRepository> preferences =
      std::make_shared<plexa_core::PreferencesRepository>(std::make_shared<plexa_core::DictionaryPreferencesStore>());
  std::shared_ptr<plexa_core::DocumentPresenter> presenter;
  std::shared_ptr<vellox_qt::QtRenderer> renderer = std::make_shared<vellox_qt::QtRenderer>();
  std::unique_ptr<plexa_app::CanvasViewController> controller;
  std::unique_ptr<QWidget> window;

  BenchDocumentWindow() {
    ensureWindowBenchApplication();
    auto measurer = std::make_shared<vellox_qt::QtTextMeasurer>();
    presenter = plexa_core::DocumentPresenter::make(plexa_core::DocumentPresenter::Services{
        .strings = plexa_app::localizedDocumentStrings(),
        .preferencesRepository = preferences,
        .reviewDialogTriggerer = std::make_shared<plexa_core::ReviewDialogTriggerer>(
            plexa_core::ReviewDialogTriggerThresholdChecker({100}), preferences),
        .errorCapturer = std::make_shared<plexa_core::test_support::RecordingErrorCapturer>(),
        .uuidGenerator = std::make_shared<plexa_core::test_support::CountingUUIDGenerator>(),
        .timerFactory = plexa_core::TimerFactory::ofType<plexa_core::test_support::ManualTimer>(),
        .textMeasurer = measurer,
        .canvasViewScrollRectProvider = std::make_shared<plexa_core::CanvasViewScrollRectProvider>([this] {
          if (!controller || !controller->scrollView()) return vellox::Rect::zero;
          const QRectF visible = controller->scrollView()->documentVisibleRect();
          return vellox::Rect(float(visible.x()), float(visible.y()), float(visible.width()), float(visible.height()));
        }),
        .dynamicColorSetProvider = std::make_shared<plexa_core::test_support::SettableDynamicColorSetProvider>(),
        .systemVersionString = "bench",
    });
    auto clipboard =
        std::make_shared<plexa_app::ClipboardController>(plexa_qt_shared::localizedObjectStrings(), renderer, measurer);
    controller = std::make_unique<plexa_app::CanvasViewController>(presenter->canvasViewPresenter(), renderer, clipboard);
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(controller->view());
    window->show();
    // The scroll bars take their room beside the visible canvas.
    const QSize bars = controller->scrollView()->size() - controller->scrollView()->viewport()->size();
    window->resize(visibleWidth + bars.width(), visibleHeight + bars.height());
    QCoreApplication::processEvents();
  }
  ~BenchDocumentWindow() {
    window.reset();
    controller.reset();
    QCoreApplication::processEvents();
  }

  plexa_app::CanvasView& canvas() { return *controller->canvasView(); }
  QRect visibleRect() { return controller->scrollView()->documentVisibleRect().toAlignedRect(); }

  void load(const plexa_model::Diagram& diagram) {
    presenter->store()->dispatch(plexa_core::DocumentLoadAction{plexa_model::DocumentContent(diagram)});
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

  // Paints `region` of the canvas view as its paint event does, into an image of the visible area.
  void paint(QImage& image, const QRegion& region) {
    QPainter painter(&image);
    const QRect visible = visibleRect();
    canvas().render(&painter, -visible.topLeft(), region, QWidget::RenderFlags());
  }
};

}  // namespace plexa_bench
