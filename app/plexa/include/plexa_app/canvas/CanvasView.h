#pragma once

// The one place where Qt meets a document's canvas: draws what the canvas view presenter renders,
// repaints what it invalidates and turns every input event into a core event value in the frame's
// coordinates (origin top left, y downwards, in points). It keeps no model of its own.
//
// The view covers only the visible part of the frame, which its document origin locates: the
// presenter's "view" coordinates are the frame's, this widget's own are those less the origin.
//
// Bindings to the presenter are installed when the view is first shown in a window: invalidation,
// the cursor, the context menu (popped up a turn after the event that asked for it), live-scroll
// forwarding and the document's activation (which hands the clipboard's payload to the presenter).
// Pressure, force click and smart magnify have no counterpart here and make no events.
//
// The view answers the canvas's commands of menus, context menu and toolbar (CanvasCommands.cpp),
// takes drops of palette types (CanvasDropTarget.cpp) and shows the geometry debug overlay. Ctrl
// with the wheel is the pinch of a mouse: a magnification of 0.3 per notch, ended when the wheel
// rested for 0.3 seconds. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_core/events/CanvasContextMenu.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/presenters/canvas/CanvasViewPresenter.h"
#include "reactive/Disposable.h"
#include "plexa_app/canvas/CanvasGeometryDebugOverlayView.h"
#include "plexa_app/canvas/CanvasInputEvents.h"
#include "plexa_app/routing/CommandRouter.h"

#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <optional>

class QMenu;

namespace vellox_qt {
class QtRenderer;
}

namespace plexa_app {

class CanvasScrollView;
class CanvasTextEditor;
class CanvasTextEditorHost;
class ClipboardController;

class CanvasView final : public QWidget, public CommandTarget {
 public:
  // The magnification one wheel notch with Ctrl makes, and how long the wheel rests before that
  // pinch ends.
  static constexpr float wheelPinchMagnificationPerNotch = 0.3f;
  static constexpr double wheelPinchQuietInterval = 0.3;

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

  // The point of the frame at this widget's top left corner (whole points). Setting it moves what
  // is painted and the child widgets with it and repaints what comes into view.
  QPointF documentOrigin() const { return documentOrigin_; }
  void setDocumentOrigin(QPointF origin);
  // Between this widget's coordinates and the frame's.
  QPointF documentPoint(QPointF local) const { return local + documentOrigin_; }
  QPointF localPoint(QPointF document) const { return document - documentOrigin_; }
  QRectF localRect(const QRectF& document) const { return document.translated(-documentOrigin_); }
  // The document origin of `widget` when it is a canvas view, else none: what a child placed in
  // the frame's coordinates (the text editor, the geometry overlay) subtracts.
  static QPointF documentOriginOf(const QWidget* widget);
  bool areBindingsInstalled() const { return !bindings_.empty(); }
  // What shows the in-place text editor, and the editor shown now, if any.
  CanvasTextEditorHost& textEditorHost() const { return *textEditorHost_; }
  CanvasTextEditor* textEditor() const;

  // --- Commands (CanvasCommands.cpp)

  // The commands of the canvas by name ("delete:", "zoomIn:", ...).
  static const std::vector<std::string>& commandNames();
  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  // Enables the item when the presenter can do the command now, titles the items whose wording
  // follows the selection when they sit in the menu bar (a context menu keeps its own titles),
  // and checks the debug menu's switches.
  bool validateCommand(const Command& command, QAction& action) override;
  // The debug menu's part of the validation: none for a command it does not know.
  std::optional<bool> validateDebugCommand(const Command& command, QAction& action);

  // --- The geometry debug overlay

  // Adds the overlay (made on first use) or removes it; the view keeps it for the next time.
  void toggleGeometryOverlay();
  bool isGeometryOverlayShown() const { return geometryOverlayShown_; }
  CanvasGeometryDebugOverlayView* geometryOverlay() const { return geometryOverlay_; }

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
  // Drops of palette types (CanvasDropTarget.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void installBindings();
  void handle(const plexa_core::EventPointer& event);
  template <class E>
  void handle(E event) {
    handle(plexa_core::EventPointer(std::make_shared<const E>(std::move(event))));
  }
  void handlePress(QMouseEvent* event);
  void handleModifierKey(QKeyEvent* event, bool isPress);
  // The pointer in this widget's coordinates.
  void autoscroll(QPointF localPosition);
  void wheelPinch(QWheelEvent* event);
  void showContextMenu(const plexa_core::ContextMenuUIRequest& request);
  bool canPasteClipboardPayload();
  void invalidate(const plexa_core::CanvasViewInvalidation& invalidation);
  // The pointer in the frame's coordinates.
  QPointF pointerPosition() const;

  std::shared_ptr<plexa_core::CanvasViewPresenter> presenter_;
  std::shared_ptr<vellox_qt::QtRenderer> renderer_;
  std::shared_ptr<ClipboardController> clipboardController_;
  CanvasClickCounter clickCounter_;
  std::shared_ptr<plexa_core::ContinuousEventTrackingContext> trackingContext_;
  std::vector<reactive::ScopedDisposable> bindings_;
  // A pinch made with Ctrl and the wheel: running until the wheel rests.
  bool wheelPinching_ = false;
  reactive::ScopedDisposable wheelPinchEnd_;
  // Paste's validation of the clipboard's payload, kept while neither the payload nor this
  // document's types change (checking a large payload walks all of it).
  struct PasteValidation {
    std::shared_ptr<const plexa_core::ClipboardSubDiagramPayload> payload;
    std::uint64_t elementTypesStamp = 0;
    std::uint64_t relationshipTypesStamp = 0;
    bool canPaste = false;
  };
  std::optional<PasteValidation> pasteValidation_;
  // The drag over the view: whether its payload was read when it entered. A drag whose payload
  // could not be read sends nothing more.
  bool dragPayloadAccepted_ = false;
  QPointF documentOrigin_;
  std::optional<QPointF> lastDragPosition_;
  QPointer<CanvasGeometryDebugOverlayView> geometryOverlay_;
  bool geometryOverlayShown_ = false;
  std::unique_ptr<CanvasTextEditorHost> textEditorHost_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace plexa_app
