#pragma once

// The in-place editor of captions and label captions. It lays its text out with the engine that
// measures and draws captions on the canvas, in the caption's own container at zoom 1, and
// paints it magnified by the zoom, so a caption breaks into the same lines while it is typed as
// when it is drawn. Every change of the text goes to the core as a will-change and a did-change
// event carrying the whole text; Return, Enter and Escape ask the core to commit. Typing has its
// own undo history; once it is used up, Undo ends the edit and undoes the document's last edit.
//
// It draws no background: the canvas below shows through; caret and selection keep one light
// look whatever the appearance. Pointer events outside the caption's text area are left to the
// canvas below. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// The core before any Qt header: Qt's keyword macros would break its declarations.
#include "plexa_core/canvas/TextEditorGeometry.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/store/CanvasUndoContinuation.h"
#include "panewerk/undo/UndoContinuationController.h"
#include "plexa_app/canvas/CanvasInputEvents.h"
#include "plexa_app/routing/CommandRouter.h"
#include "vellox/scene/Text.h"
#include "vellox/scene/TextContainer.h"
#include "vellox_qt/text/QtTextStorage.h"
#include "vellox_qt/text/TextLayoutStack.h"

#include <QBasicTimer>
#include <QTextCharFormat>
#include <QWidget>

namespace plexa_app {

class CanvasTextEditor final : public QWidget, public CommandTarget {
 public:
  // Undoes the document's last edit once typing has nothing left to undo.
  using ContinuedUndoHandler = std::function<void()>;
  // Takes the editor's text-edit events.
  using EventConsumer = std::function<void(const plexa_core::EventPointer&)>;
  // Gives the pointer the canvas's cursor back.
  using CursorUpdateTrigger = std::function<void()>;

  // Laid out and placed by the configuration's geometry; its selection request is applied by
  // the one who shows the editor, once it has the focus.
  CanvasTextEditor(const plexa_core::TextEditorInitialConfiguration& configuration,
                   plexa_core::CanvasUndoContinuation undoContinuation, ContinuedUndoHandler handleContinuedUndo,
                   EventConsumer consumeEvent, CursorUpdateTrigger triggerCursorUpdate, QWidget* parent);
  ~CanvasTextEditor() override;

  // Positions are in the parent's (the canvas view's) coordinates; `none` changes nothing.
  void applySelectionRequest(const plexa_core::TextEditorSelectionRequest& request);
  // The frame rounded to whole points (the container grows with it), the text laid out in the
  // standardized container at zoom 1 and painted magnified by the scale factor.
  void applyGeometry(const plexa_core::TextEditorGeometry& geometry);
  // The whole text restyled; the selection stays.
  void applyTextStyle(const vellox::TextStyle& style);

  // From now on the editor tells nobody anything (it is being taken off the canvas): a
  // composition it still holds is dropped with it.
  void detach();

  // The text as the core knows it: without a composition in progress.
  vellox::Text text() const;
  // The selected characters; empty at the caret.
  vellox_qt::TextRange selectedRange() const;
  // The input method's text not yet committed.
  QString preeditString() const;
  float scaleFactor() const { return scaleFactor_; }
  // Where the standardized container's origin lies, in base (zoom 1) units from the editor's
  // top left.
  QPointF textOrigin() const { return textOrigin_; }
  // What lays the text out, for reading lines and carets (container coordinates, zoom 1).
  vellox_qt::TextLayoutEngine& layoutEngine() { return stack_->layoutEngine(); }
  // Whether a point in the editor's coordinates lies in the caption's text area.
  bool containerContainsPoint(QPointF point) const;

  // What the Edit menu and the context menu run.
  void undo();
  void redo();
  void cut();
  void copy();
  void paste();
  void deleteSelection();
  void selectAll();
  panewerk::UndoMenuItemState undoMenuItemState() const;
  panewerk::UndoMenuItemState redoMenuItemState() const;

  bool answersCommand(const std::string& name) const override;
  void performCommand(const Command& command) override;
  bool validateCommand(const Command& command, QAction& action) override;

  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  // Tab is typed, never a focus move.
  bool focusNextPrevChild(bool next) override;

 private:
  class TypingHistory;
  enum class EditKind { insertion, backwardDeletion, forwardDeletion, other };

  // The editor's top left corner in the frame's coordinates, in which the core gives positions.
  QPointF documentTopLeft() const;

  // Replaces characters of the committed text, records the step unless undo or redo replays
  // one, puts the caret after the new characters and reports the change to the core.
  void replaceText(vellox_qt::TextRange range, const QString& replacement, EditKind kind);
  // Schedules the repaint of what a text change drew differently: the lines that changed and
  // the caret's old and new place; everything when the looks cannot tell.
  void updateChangedText(const vellox_qt::TextLayoutLook& before, QRectF caretBefore, bool hadSelection);
  void insertTypedText(const QString& text);
  void deleteBackward(bool byWord);
  void deleteForward(bool byWord);
  void reportTextChange();
  // Moves the caret (or, extending, the selection's moving end); a move ends the typing run.
  void moveCaret(qsizetype position, bool extending);
  void setSelection(qsizetype anchor, qsizetype position);
  void sealTyping();
  void sendCommit();
  void giveCursorToCanvas();

  // The composition's characters leave the storage; they never reached the core.
  void removePreedit();
  // A composition in progress becomes typed text, as if the input method had committed it.
  void commitComposition();

  qsizetype caretPositionAtEditorPoint(QPointF point);
  qsizetype lineStart(qsizetype position);
  qsizetype lineEnd(qsizetype position);
  qsizetype verticalNeighbour(qsizetype position, int direction);
  QRectF caretRectInEditor();
  QString committedString() const;
  void restartCaretBlink();

  plexa_core::CanvasUndoContinuation undoContinuation_;
  ContinuedUndoHandler handleContinuedUndo_;
  EventConsumer consumeEvent_;
  CursorUpdateTrigger triggerCursorUpdate_;
  bool detached_ = false;

  std::unique_ptr<vellox_qt::UnsafeTextLayoutStack> stack_;
  QTextCharFormat typingAttributes_;
  float scaleFactor_ = 1;
  QPointF textOrigin_;
  std::optional<vellox::TextContainer> baseContainer_;
  // The standardized container the text is laid out in now.
  std::optional<vellox::TextContainer> layoutContainer_;

  // Caret positions in the storage; the anchor is the selection's fixed end.
  qsizetype anchor_ = 0;
  qsizetype caret_ = 0;
  // The composition's characters in the storage, at the caret.
  qsizetype preeditStart_ = 0;
  qsizetype preeditLength_ = 0;

  std::unique_ptr<TypingHistory> history_;
  std::unique_ptr<panewerk::UndoContinuationController> undoController_;

  CanvasClickCounter clickCounter_;
  bool selectingWithPointer_ = false;
  // A press outside the text area was left to the canvas: so is the rest of its sequence.
  bool pointerSequenceLeftToCanvas_ = false;
  bool cursorHiddenUntilMouseMoves_ = false;
  bool caretShown_ = true;
  QBasicTimer caretBlinkTimer_;
};

}  // namespace plexa_app
