#include "plexa_app/canvas/CanvasView.h"

#include "plexa_app/application/Application.h"
#include "plexa_app/canvas/CanvasCursors.h"
#include "plexa_app/canvas/CanvasGeometryDebugOverlayView.h"
#include "plexa_app/canvas/CanvasScrollView.h"
#include "plexa_app/canvas/CanvasTextEditor.h"
#include "plexa_app/canvas/CanvasTextEditorHost.h"
#include "plexa_app/clipboard/ClipboardController.h"
#include "plexa_app/menus/CanvasContextMenu.h"
#include "plexa_app/routing/CommandRouter.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_qt_shared/resources/StringTable.h"
#include "reactive/Scheduler.h"
#include "streamwerk/controls/ScrollAreaSignals.h"
#include "streamwerk/windows/WindowObservations.h"
#include "vellox_qt/conversions/QtConversions.h"
#include "vellox_qt/rendering/QtRenderer.h"
#include "vellox_qt/rendering/QtRendererContext.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace plexa_app {

namespace {

// Set by tests; empty: the default below.
CanvasView::ContextMenuFactory& contextMenuFactoryOverride() {
  static CanvasView::ContextMenuFactory factory;
  return factory;
}

// The application's router and strings; without an application object (tests, tools), the
// focused widget's chain alone answers.
QMenu* makeDefaultCanvasContextMenu(const plexa_core::CanvasContextMenuDescriptor& descriptor, QWidget* parent) {
  if (Application* application = Application::instance())
    return buildCanvasContextMenu(descriptor, application->commandRouter(), application->stringTable(), parent);
  static const CommandRouter focusChainRouter;
  return buildCanvasContextMenu(descriptor, focusChainRouter, plexa_qt_shared::mainStringTable(), parent);
}

vellox::Point canvasPointOf(QPointF position) { return vellox_qt::pointFromQt(position); }

}  // namespace

CanvasView::CanvasView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter,
                       std::shared_ptr<vellox_qt::QtRenderer> renderer,
                       std::shared_ptr<ClipboardController> clipboardController)
    : presenter_(std::move(presenter)),
      renderer_(std::move(renderer)),
      clipboardController_(std::move(clipboardController)),
      textEditorHost_(std::make_unique<CanvasTextEditorHost>(*this)) {
  // Everything under the dirty region is painted, white first, so scrolling may move pixels.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_AcceptTouchEvents, false);
  setAutoFillBackground(false);
  setFocusPolicy(Qt::StrongFocus);
  // Moves without a button reach the core as hover.
  setMouseTracking(true);
  // The right press goes to the core, which asks for the menu itself.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Palette types dragged in from the popover.
  setAcceptDrops(true);
}

CanvasView::~CanvasView() {
  *alive_ = false;
  // Kept while removed, so not a child then.
  if (geometryOverlay_ && !geometryOverlayShown_) delete geometryOverlay_.data();
}

CanvasTextEditor* CanvasView::textEditor() const { return textEditorHost_->currentEditor(); }

void CanvasView::setContextMenuFactory(ContextMenuFactory factory) { contextMenuFactoryOverride() = std::move(factory); }

void CanvasView::beginContinuousTracking(std::shared_ptr<plexa_core::ContinuousEventTrackingContext> context) {
  trackingContext_ = std::move(context);
}

bool CanvasView::isTrackingContinuously() const { return trackingContext_ && !trackingContext_->shouldTerminate(); }

QPointF CanvasView::documentOriginOf(const QWidget* widget) {
  const auto* canvas = dynamic_cast<const CanvasView*>(widget);
  return canvas != nullptr ? canvas->documentOrigin() : QPointF();
}

void CanvasView::setDocumentOrigin(QPointF origin) {
  if (origin == documentOrigin_) return;
  const QPointF delta = documentOrigin_ - origin;
  documentOrigin_ = origin;
  // Origins are whole points: the pixels on screen and the child widgets (the text editor, the
  // geometry overlay) move by whole points, and Qt paints what comes into view.
  scroll(static_cast<int>(std::lround(delta.x())), static_cast<int>(std::lround(delta.y())));
}

CanvasScrollView* CanvasView::enclosingScrollView() const {
  for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget())
    if (auto* scrollView = dynamic_cast<CanvasScrollView*>(ancestor)) return scrollView;
  return nullptr;
}

// --- Bindings

bool CanvasView::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
      if (bindings_.empty() && window() != this) installBindings();
      break;
    case QEvent::NativeGesture: {
      auto* gesture = static_cast<QNativeGestureEvent*>(event);
      std::optional<plexa_core::MagnificationPhase> phase;
      float magnification = 0;
      switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture: phase = plexa_core::MagnificationPhase::began; break;
        case Qt::ZoomNativeGesture:
          phase = plexa_core::MagnificationPhase::changed;
          magnification = static_cast<float>(gesture->value());
          break;
        case Qt::EndNativeGesture: phase = plexa_core::MagnificationPhase::ended; break;
        default: break;  // smart magnify, rotation, swipes: nothing
      }
      if (phase)
        handle(plexa_core::MagnificationEvent(canvasPointOf(documentPoint(gesture->position())),
                                              modifierFlagsFromQt(gesture->modifiers()), magnification, *phase));
      event->accept();
      return true;
    }
    default: break;
  }
  return QWidget::event(event);
}

void CanvasView::installBindings() {
  QPointer<CanvasView> self(this);

  // 1. Invalidation.
  bindings_.emplace_back(presenter_->didInvalidateCanvasViewSignal().observe(
      [this](const plexa_core::CanvasViewInvalidation& invalidation) { invalidate(invalidation); }));

  // 2. Cursor: the view's own, so that the pointer shows it at once wherever it enters the view.
  setCursor(canvasCursor(presenter_->currentCursorProperty().value()));
  bindings_.emplace_back(presenter_->currentCursorProperty().signal().observe(
      [self](const plexa_core::Cursor& cursor) {
        if (self) self->setCursor(canvasCursor(cursor));
      }));

  // 3. Context menu, a turn after the handling of the event that asked for it.
  bindings_.emplace_back(presenter_->didProduceContextMenuUIRequestSignal()
                             .delay(reactive::DateScheduler::Interval(0), reactive::mainQueueScheduler())
                             .observe([self](const std::shared_ptr<const plexa_core::ContextMenuUIRequest>& request) {
                               if (self && request) self->showContextMenu(*request);
                             }));

  // 4. The in-place text editor.
  bindings_.emplace_back(presenter_->didProduceTextEditorUIRequestSignal().observe(
      [this](const std::shared_ptr<const plexa_core::TextEditorUIRequest>& request) {
        if (request) textEditorHost_->handle(*request);
      }));

  // 5. Trackpad requests ask to switch off the force click, which nothing here has.

  // 6. Live scrolls of the enclosing scroll view.
  if (CanvasScrollView* scrollView = enclosingScrollView()) {
    auto forward = [self](bool isStart) {
      if (!self || !self->window()) return;
      const vellox::Point position = canvasPointOf(self->pointerPosition());
      const plexa_core::ModifierFlags flags = modifierFlagsFromQt(QGuiApplication::queryKeyboardModifiers());
      if (isStart)
        self->handle(plexa_core::ScrollWillStartEvent(position, flags));
      else
        self->handle(plexa_core::ScrollDidEndEvent(position, flags));
    };
    bindings_.emplace_back(streamwerk::willStartLiveScroll(*scrollView).observe([forward](const streamwerk::Empty&) {
      forward(true);
    }));
    bindings_.emplace_back(streamwerk::didEndLiveScroll(*scrollView).observe([forward](const streamwerk::Empty&) {
      forward(false);
    }));
  }

  // 7. Activation: a payload on the clipboard may move the next paste location.
  bindings_.emplace_back(streamwerk::didBecomeMain(*window()).observe([self](const streamwerk::Empty&) {
    if (!self) return;
    if (std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> payload = currentClipboardSubDiagramPayload())
      self->presenter_->resetPasteLocationOnDocumentActivationIfNecessary(*payload);
  }));
}

void CanvasView::invalidate(const plexa_core::CanvasViewInvalidation& invalidation) {
  if (invalidation.is<plexa_core::CanvasViewInvalidationWhole>()) {
    update();
    return;
  }
  if (invalidation.is<plexa_core::CanvasViewInvalidationRegions>())
    for (const vellox::Rect& rect : invalidation.as<plexa_core::CanvasViewInvalidationRegions>().rects) {
      // Rounded outwards: a fractional edge repaints the whole pixel it touches. Only what is in
      // view: the rest is painted when it comes into view.
      const QRect pixels = localRect(vellox_qt::toQt(rect)).toAlignedRect().intersected(this->rect());
      if (!pixels.isEmpty()) update(pixels);
    }
}

void CanvasView::showContextMenu(const plexa_core::ContextMenuUIRequest& request) {
  const ContextMenuFactory& factory = contextMenuFactoryOverride();
  QMenu* menu = factory ? factory(request.descriptor(), this) : makeDefaultCanvasContextMenu(request.descriptor(), this);
  if (!menu) return;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(mapToGlobal(localPoint(vellox_qt::toQt(request.position())).toPoint()));
}

// --- Drawing

void CanvasView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  std::vector<vellox::Rect> rects;
  for (const QRect& rect : event->region()) {
    // The clip view's white, which the canvas covers where it draws its background.
    painter.fillRect(rect, Qt::white);
    rects.push_back(vellox_qt::rectFromQt(QRectF(rect).translated(documentOrigin_)));
  }
  painter.translate(-documentOrigin_);
  // Pixels per point of what is painted on: the window's backing store, or an image of another
  // ratio that a render call redirects the painting to (its scale is in the device transform).
  const QTransform toDevice = painter.deviceTransform();
  const qreal ratio = std::max(devicePixelRatioF(), std::hypot(toDevice.m11(), toDevice.m12()));
  vellox_qt::QtRendererContext context(painter, ratio);
  presenter_->render(rects, *renderer_, context);
}

// --- Input

void CanvasView::handle(const plexa_core::EventPointer& event) {
  std::shared_ptr<bool> alive = alive_;
  presenter_->handleEvent(event);
  if (!*alive) return;
  if (trackingContext_ && trackingContext_->shouldTerminate()) trackingContext_.reset();
}

void CanvasView::handlePress(QMouseEvent* event) {
  const std::int64_t clickCount = clickCounter_.press(event->button(), event->globalPosition(), event->timestamp());
  const vellox::Point position = canvasPointOf(documentPoint(event->position()));
  const plexa_core::ModifierFlags flags = modifierFlagsFromQt(event->modifiers());
  switch (event->button()) {
    case Qt::LeftButton: handle(plexa_core::LeftMouseDownEvent(position, flags, clickCount)); break;
    case Qt::RightButton: handle(plexa_core::RightMouseDownEvent(position, flags, clickCount)); break;
    default: return;  // other buttons have no events
  }
  event->accept();
}

void CanvasView::mousePressEvent(QMouseEvent* event) { handlePress(event); }

// Qt's double click is the second press of one; the counter has counted it already.
void CanvasView::mouseDoubleClickEvent(QMouseEvent* event) { handlePress(event); }

void CanvasView::mouseReleaseEvent(QMouseEvent* event) {
  const vellox::Point position = canvasPointOf(documentPoint(event->position()));
  const plexa_core::ModifierFlags flags = modifierFlagsFromQt(event->modifiers());
  switch (event->button()) {
    case Qt::LeftButton: handle(plexa_core::LeftMouseUpEvent(position, flags)); break;
    case Qt::RightButton: handle(plexa_core::RightMouseUpEvent(position, flags)); break;
    default: return;
  }
  event->accept();
}

void CanvasView::mouseMoveEvent(QMouseEvent* event) {
  const vellox::Point position = canvasPointOf(documentPoint(event->position()));
  const plexa_core::ModifierFlags flags = modifierFlagsFromQt(event->modifiers());
  const bool isLeftDrag = event->buttons().testFlag(Qt::LeftButton);
  const bool isRightDrag = !isLeftDrag && event->buttons().testFlag(Qt::RightButton);
  if (isLeftDrag || isRightDrag) {
    std::shared_ptr<bool> alive = alive_;
    if (isLeftDrag)
      handle(plexa_core::LeftMouseDraggedEvent(position, flags));
    else
      handle(plexa_core::RightMouseDraggedEvent(position, flags));
    if (*alive && presenter_->isAutoscrollEnabledForMouseDraggedEvents()) autoscroll(event->position());
    return;
  }
  // Hover belongs to the key window only.
  if (!isActiveWindow()) return;
  handle(plexa_core::MouseMovedEvent(position, flags));
}

void CanvasView::enterEvent(QEnterEvent* event) {
  if (!isActiveWindow()) return;
  handle(plexa_core::MouseEnteredEvent(canvasPointOf(documentPoint(event->position()))));
}

void CanvasView::leaveEvent(QEvent*) {
  if (!isActiveWindow()) return;
  handle(plexa_core::MouseExitedEvent(canvasPointOf(pointerPosition())));
}

void CanvasView::handleModifierKey(QKeyEvent* event, bool isPress) {
  // The event's modifiers may or may not count the key itself yet, depending on the platform.
  Qt::KeyboardModifiers modifiers = event->modifiers();
  if (Qt::KeyboardModifier own = modifierOfKey(event->key()); own != Qt::NoModifier)
    modifiers.setFlag(own, isPress);
  handle(plexa_core::ModifierFlagsChangedEvent(canvasPointOf(pointerPosition()), modifierFlagsFromQt(modifiers)));
}

void CanvasView::keyPressEvent(QKeyEvent* event) {
  event->accept();
  if (isModifierOnlyKey(event->key())) {
    handleModifierKey(event, true);
    return;
  }
  handle(plexa_core::KeyDownEvent(coreKeyFromQt(event->key()), modifierFlagsFromQt(event->modifiers())));
}

void CanvasView::keyReleaseEvent(QKeyEvent* event) {
  event->accept();
  if (isModifierOnlyKey(event->key())) {
    handleModifierKey(event, false);
    return;
  }
  handle(plexa_core::KeyUpEvent(coreKeyFromQt(event->key()), modifierFlagsFromQt(event->modifiers())));
}

void CanvasView::wheelEvent(QWheelEvent* event) {
  // Momentum after the fingers left, and every wheel event while an interaction tracks the
  // pointer, scroll nothing.
  if (event->phase() == Qt::ScrollMomentum || isTrackingContinuously()) {
    event->accept();
    return;
  }
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    wheelPinch(event);
    return;
  }
  // Everything else scrolls the enclosing scroll view, handed to it directly: Qt passes only
  // spontaneous wheel events on to a parent.
  CanvasScrollView* scrollView = enclosingScrollView();
  if (!scrollView) {
    event->ignore();
    return;
  }
  QWidget* viewport = scrollView->viewport();
  QWheelEvent forwarded(viewport->mapFromGlobal(event->globalPosition()), event->globalPosition(), event->pixelDelta(),
                        event->angleDelta(), event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                        event->source(), event->pointingDevice());
  forwarded.setTimestamp(event->timestamp());
  QCoreApplication::sendEvent(viewport, &forwarded);
  event->setAccepted(forwarded.isAccepted());
}

void CanvasView::wheelPinch(QWheelEvent* event) {
  event->accept();
  const qreal notches = qreal(event->angleDelta().y()) / 120.0;
  if (notches == 0) return;
  const vellox::Point position = canvasPointOf(documentPoint(event->position()));
  const plexa_core::ModifierFlags flags = modifierFlagsFromQt(event->modifiers());
  std::shared_ptr<bool> alive = alive_;
  if (!wheelPinching_) {
    wheelPinching_ = true;
    handle(plexa_core::MagnificationEvent(position, flags, 0, plexa_core::MagnificationPhase::began));
    if (!*alive) return;
  }
  handle(plexa_core::MagnificationEvent(position, flags, float(notches) * wheelPinchMagnificationPerNotch,
                                        plexa_core::MagnificationPhase::changed));
  if (!*alive) return;
  QPointer<CanvasView> self(this);
  wheelPinchEnd_ = reactive::ScopedDisposable(reactive::mainQueueScheduler()->schedule(
      reactive::DateScheduler::Interval(wheelPinchQuietInterval), [self, position, flags] {
        if (!self || !self->wheelPinching_) return;
        self->wheelPinching_ = false;
        self->handle(plexa_core::MagnificationEvent(position, flags, 0, plexa_core::MagnificationPhase::ended));
      }));
}

bool CanvasView::focusNextPrevChild(bool) { return false; }

void CanvasView::toggleGeometryOverlay() {
  if (!geometryOverlayShown_) {
    if (!geometryOverlay_) geometryOverlay_ = new CanvasGeometryDebugOverlayView(presenter_);
    geometryOverlay_->setParent(this);
    geometryOverlay_->show();
    geometryOverlay_->raise();
  } else if (geometryOverlay_) {
    geometryOverlay_->hide();
    geometryOverlay_->setParent(nullptr);
  }
  geometryOverlayShown_ = !geometryOverlayShown_;
}

void CanvasView::autoscroll(QPointF localPosition) {
  CanvasScrollView* scrollView = enclosingScrollView();
  if (!scrollView) return;
  const QPointF position = documentPoint(localPosition);
  const QRectF visible = scrollView->documentVisibleRect();
  qreal dx = 0;
  qreal dy = 0;
  if (position.x() < visible.left()) dx = position.x() - visible.left();
  if (position.x() > visible.right()) dx = position.x() - visible.right();
  if (position.y() < visible.top()) dy = position.y() - visible.top();
  if (position.y() > visible.bottom()) dy = position.y() - visible.bottom();
  if (dx == 0 && dy == 0) return;
  scrollView->scrollToDocumentPoint(visible.topLeft() + QPointF(dx, dy));
}

QPointF CanvasView::pointerPosition() const { return documentPoint(QPointF(mapFromGlobal(QCursor::pos()))); }

}  // namespace plexa_app
