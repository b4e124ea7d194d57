#pragma once

// The one place where Qt meets a document's canvas: draws what the canvas view presenter renders,
// repaints what it invalidates and turns every input event into a core event value in its own
// coordinates (origin top left, y downwards, in points). It keeps no model of its own.
//
// Bindings to the presenter are installed when the view is first shown in a window: invalidation,
// the context menu (popped up a turn after the event that asked for it), live-scroll forwarding
// and the document's activation (which hands the clipboard's payload to the presenter). Pressure,
// force click and smart magnify have no counterpart here and make no events. Main thread only.

#include <functional>
#include <memory>
#include <vector>

// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "reactive/Disposable.h"
#include "plexa_app/canvas/CanvasInputEvents.h"

#include <QPointer>
#include <QWidget>

class QMenu;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class CanvasScrollView;
class ClipboardController;

class CanvasView final : public QWidget {
 public:
  // Makes the context menu for a request; the view pops it up and deletes it when it closes.
  using ContextMenuFactory = std::function<QMenu*(const plexa_core::CanvasContextMenuDescriptor&, QWidget* parent)>;

  CanvasView(std::shared_ptr<plexa_core::CanvasViewPresenter> presenter, std::shared_ptr<vellox_qt::QtRenderer> renderer,
             std::shared_ptr<ClipboardController> clipboardController);
  ~CanvasView() override;

  const std::shared_ptr<plexa_core::CanvasViewPresenter>& presenter() const { return presenter_; }
  const std::shared_ptr<vellox_qt::QtRenderer>& renderer() const { return renderer_; }
  const std::shared_ptr<ClipboardController>& clipboardController() const { return clipboardController_; }

  // The factory every canvas view uses from now on (tests); empty: the canvas context menu with
  // the application object's router and strings.
  static void setContextMenuFactory(ContextMenuFactory factory);

  // From the announcement of an interaction that needs every event until the context says it
  // should end: the mouse grab of the press delivers every event already, and the wheel scrolls
  // nothing meanwhile.
  void beginContinuousTracking(std::shared_ptr<plexa_core::ContinuousEventTrackingContext> context);
  bool isTrackingContinuously() const;

  // The scroll view whose document view this is, if any.
  CanvasScrollView* enclosingScrollView() const;
  bool areBindingsInstalled() const { return !bindings_.empty(); }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  // Tab and Backtab are keys of the canvas, not focus moves.
  bool focusNextPrevChild(bool next) override;

 private:
  void installBindings();
  void handle(const plexa_core::EventPointer& event);
  template <class E>
  void handle(E event) {
    handle(plexa_core::EventPointer(std::make_shared<const E>(std::move(event))));
  }
  void handlePress(QMouseEvent* event);
  void handleModifierKey(QKeyEvent* event, bool isPress);
  void autoscroll(QPointF position);
  void showContextMenu(const plexa_core::ContextMenuUIRequest& request);
  void invalidate(const plexa_core::CanvasViewInvalidation& invalidation);
  QPointF pointerPosition() const;

  std::shared_ptr<plexa_core::CanvasViewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::shared_ptr<ClipboardController> clipboardController_;
  CanvasClickCounter clickCounter_;
  std::shared_ptr<plexa_core::ContinuousEventTrackingContext> trackingContext_;
  std::vector<reactive::ScopedDisposable> bindings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plexa_app
