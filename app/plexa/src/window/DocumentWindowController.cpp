#include "plexa_app/window/DocumentWindowController.h"

#include "plexa_app/application/Application.h"
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasView.h"
#include "plexa_app/canvas/CanvasViewController.h"
#include "plexa_app/toolbar/DocumentToolbar.h"
#include "plexa_app/window/DocumentWindow.h"
#include "plexa_app/window/PalettePopoverController.h"
#include "panewerk/document/SettingsWriter.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/presenters/palette/PaletteConfiguration.h"
#include "vellox_qt/conversions/QtConversions.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include <utility>

namespace plexa_app {

namespace {

// The document window made last, from which the next one cascades.
QPointer<QWidget>& lastDocumentWindow() {
  static QPointer<QWidget> window;
  return window;
}

}  // namespace

DocumentWindowController::DocumentWindowController(UIStyle uiStyle,
                                                   std::shared_ptr<plexa_core::DocumentPresenter> presenter,
                                                   std::shared_ptr<QSettings> settings,
                                                   std::shared_ptr<vellox_qt::QtRenderer> renderer,
                                                   std::shared_ptr<ClipboardController> clipboardController,
                                                   std::shared_ptr<PalettePopoverController> palettePopoverController,
                                                   std::shared_ptr<panewerk::SettingsWriter> settingsWriter)
    : uiStyle_(uiStyle),
      presenter_(std::move(presenter)),
      settings_(std::move(settings)),
      settingsWriter_(std::move(settingsWriter)),
      canvasViewController_(std::make_shared<CanvasViewController>(presenter_->canvasViewPresenter(), renderer,
                                                                   std::move(clipboardController))),
      palettePopoverController_(palettePopoverController
                                    ? std::move(palettePopoverController)
                                    : std::make_shared<PalettePopoverController>(uiStyle, presenter_, std::move(renderer))) {
  auto* window = new DocumentWindow(presenter_, canvasViewController_);
  window_ = window;
  setParent(window);
  toolbarController_ = std::make_unique<DocumentToolbarController>(presenter_->toolbarPresenter(),
                                                                   canvasViewController_->canvasView());
  window->addToolBar(Qt::TopToolBarArea, &toolbarController_->toolbar());
  // The bars first, then the size: the content, not the whole window, gets the default size.
  if (Application* application = Application::instance()) application->installMenuBar(*window);
  window->sizeAroundDefaultContent();
  placeNewWindow();
  window->installEventFilter(this);

  QPointer<CanvasView> canvasView = canvasViewController_->canvasView();
  observations_.emplace_back(presenter_->wantsStartContinuousTrackingSignal().observe(
      [canvasView](const std::shared_ptr<plexa_core::ContinuousEventTrackingContext>& context) {
        if (canvasView) canvasView->beginContinuousTracking(context);
      }));
  const std::shared_ptr<plexa_core::CanvasViewPresenter>& canvas = presenter_->canvasViewPresenter();
  observations_.emplace_back(canvas->didProducePaletteUIRequestSignal().observe(
      [this](const std::shared_ptr<const plexa_core::PaletteUIRequest>& request) {
        if (!request) return;
        if (const auto* show = request->getIf<plexa_core::PaletteUIRequest::Show>()) {
          showPalette(show->configuration);
        } else if (palettePopoverController_->isShown()) {
          palettePopoverController_->close();
        }
      }));
  observations_.emplace_back(
      canvas->didProduceBeepUIRequestSignal().observe([](const std::shared_ptr<const plexa_core::BeepUIRequest>&) {
        QApplication::beep();
      }));
}

DocumentWindowController::~DocumentWindowController() = default;

DocumentWindow* DocumentWindowController::documentWindow() const { return dynamic_cast<DocumentWindow*>(window_.data()); }

void DocumentWindowController::showPalette(const plexa_core::PaletteConfiguration& configuration) {
  DocumentWindow* window = documentWindow();
  if (!window) return;
  PalettePopoverPositioningInfo positioning;
  positioning.preferredEdge = PopoverEdge::bottom;
  const auto* canvas = configuration.location.getIf<plexa_core::PaletteLocation::Canvas>();
  if (!canvas) {
    if (std::optional<PalettePopoverPositioningInfo> atItem =
            toolbarController_->palettePopoverPositioningInfo(configuration.purpose, configuration.typeKind)) {
      pendingPaletteScroll_ = reactive::ScopedDisposable();
      palettePopoverController_->show(PaletteShowRequest{configuration, *atItem});
      return;
    }
    // The item is in the overflow menu: the popover hangs from the top of the window's content.
    QWidget* content = window->centralWidget();
    positioning.positioningView = content;
    positioning.positioningRect = QRectF(content ? content->width() / 2.0 : 0, 0, 1, 1);
    pendingPaletteScroll_ = reactive::ScopedDisposable();
    palettePopoverController_->show(PaletteShowRequest{configuration, positioning});
    return;
  }
  // A point of the frame, the popover below it, placed on the canvas view where it shows then.
  const QPointF point = vellox_qt::toQt(canvas->position);
  positioning.positioningView = canvasViewController_->canvasView();
  const auto requestAtPoint = [configuration, positioning, point](const CanvasView& view) {
    PaletteShowRequest request{configuration, positioning};
    request.popoverPositioningInfo.positioningRect = view.localRect(QRectF(point, QSizeF(1, 1)));
    return request;
  };
  if (!canvas->wantsScroll) {
    pendingPaletteScroll_ = reactive::ScopedDisposable();
    palettePopoverController_->show(requestAtPoint(*canvasViewController_->canvasView()));
    return;
  }
  // After the user's own scrolling, the point is brought into sight with some room around it,
  // and the popover opens once the canvas got there. A newer request replaces a waiting one.
  QPointer<DocumentWindowController> self(this);
  auto scrollThenShow = [self, requestAtPoint, point] {
    if (!self || !self->documentWindow()) return;
    CanvasScrollView* scrollView = self->canvasViewController_->scrollView();
    const QRectF room(point - QPointF(paletteScrollPadding, paletteScrollPadding),
                      QSizeF(2 * paletteScrollPadding, 2 * paletteScrollPadding));
    scrollView->scrollToDocumentRect(room, true, [self, requestAtPoint](bool) {
      if (self && self->documentWindow())
        self->palettePopoverController_->show(requestAtPoint(*self->canvasViewController_->canvasView()));
    });
  };
  const reactive::Property<bool> inLiveScroll = canvasViewController_->scrollView()->inLiveScrollProperty();
  if (!inLiveScroll.value()) {
    pendingPaletteScroll_ = reactive::ScopedDisposable();
    scrollThenShow();
    return;
  }
  auto fired = std::make_shared<bool>(false);
  pendingPaletteScroll_ = reactive::ScopedDisposable(
      inLiveScroll.signal().observe([fired, scrollThenShow](bool isLive) {
        if (isLive || *fired) return;
        *fired = true;
        scrollThenShow();
      }));
}

void DocumentWindowController::placeNewWindow() {
  QPointer<QWidget>& last = lastDocumentWindow();
  QWidget* window = window_.data();
  if (last && last != window && last->isVisible()) {
    QPoint origin = last->pos() + QPoint(cascadeOffset, cascadeOffset);
    // Back to the screen's corner when the next step would leave the screen.
    if (QScreen* screen = last->screen()) {
      const QRect available = screen->availableGeometry();
      if (!available.contains(QRect(origin, window->frameGeometry().size()))) origin = available.topLeft();
    }
    window->move(origin);
  } else if (settings_) {
    const QString key = QString::fromLatin1(frameAutosaveName);
    const QByteArray saved =
        (settingsWriter_ ? settingsWriter_->value(key, *settings_) : settings_->value(key)).toByteArray();
    if (!saved.isEmpty()) window->restoreGeometry(saved);
  }
  last = window;
}

void DocumentWindowController::saveFrame() {
  DocumentWindow* window = documentWindow();
  if (!settings_ || !window) return;
  // Each move and resize: through the writer, which syncs the file on a thread of its own.
  if (settingsWriter_)
    settingsWriter_->setValue(QString::fromLatin1(frameAutosaveName), window->saveGeometry());
  else
    settings_->setValue(frameAutosaveName, window->saveGeometry());
}

bool DocumentWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.data()) {
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        // A window not shown yet has no frame of its own to keep.
        if (window_->isVisible()) saveFrame();
        break;
      case QEvent::Hide:
        saveFrame();
        // The popover belongs to the window and goes with it.
        palettePopoverController_->close();
        break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace plexa_app
