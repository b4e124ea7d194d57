#pragma once

#include <QLineEdit>

#include <memory>
#include <optional>

#include "panewerk/undo/UndoContinuation.h"
#include "panewerk/undo/UndoContinuationController.h"

class QMenu;

namespace panewerk {

// A one-line text field whose Undo and Redo continue into its host once its own typing history
// is exhausted (the type editor's title field, whose host is the palette editor's store).
// Ctrl+Z, Ctrl+Shift+Z and the context menu's Undo and Redo go through one
// UndoContinuationController; the field takes those keys before any window shortcut, so the
// host is reached through the field while it has the focus.
//
// The own history covers one editing session: it is emptied when the field gains or loses the
// focus, except for a pop-up (its own context menu) or a switch between windows, and whenever
// a host step runs.
class UndoContinuableLineEdit : public QLineEdit {
 public:
  explicit UndoContinuableLineEdit(QWidget* parent = nullptr, OwnUndoTitles titles = {});
  ~UndoContinuableLineEdit() override;

  // The host's steps; none when the host never takes over.
  virtual std::optional<UndoContinuationProvider> undoContinuationProvider() const = 0;

  // Also what an Edit menu calls for this field; they hide QLineEdit's own.
  void undo();
  void redo();
  UndoMenuItemState undoMenuItemState() const;
  UndoMenuItemState redoMenuItemState() const;

  void removeAllOwnUndoActions();

  // The line edit's standard context menu with Undo and Redo routed as above and titled by
  // validation; the caller owns it.
  QMenu* createUndoContinuableContextMenu();

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  class LineEditUndoHistory;

  std::unique_ptr<LineEditUndoHistory> history_;
  std::unique_ptr<UndoContinuationController> controller_;
};

}  // namespace panewerk
