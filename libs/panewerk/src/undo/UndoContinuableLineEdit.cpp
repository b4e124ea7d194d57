#include "panewerk/undo/UndoContinuableLineEdit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>

namespace panewerk {

// The line edit keeps its typing history privately; replacing the text with itself is the one
// public way to forget it, so the cursor, selection and modified flag are put back after.
class UndoContinuableLineEdit::LineEditUndoHistory final : public OwnUndoHistory {
 public:
  explicit LineEditUndoHistory(UndoContinuableLineEdit& edit) : edit_(edit) {}

  bool canUndo() const override { return edit_.isUndoAvailable(); }
  bool canRedo() const override { return edit_.isRedoAvailable(); }
  void undo() override { edit_.QLineEdit::undo(); }
  void redo() override { edit_.QLineEdit::redo(); }

  void removeAllActions() override {
    const int cursor = edit_.cursorPosition();
    const int selectionStart = edit_.selectionStart();
    const int selectionLength = edit_.selectionLength();
    const bool modified = edit_.isModified();
    edit_.setText(edit_.text());
    if (selectionLength > 0) {
      if (cursor == selectionStart)
        edit_.setSelection(selectionStart + selectionLength, -selectionLength);
      else
        edit_.setSelection(selectionStart, selectionLength);
    } else {
      edit_.setCursorPosition(cursor);
    }
    edit_.setModified(modified);
  }

 private:
  UndoContinuableLineEdit& edit_;
};

UndoContinuableLineEdit::UndoContinuableLineEdit(QWidget* parent, OwnUndoTitles titles)
    : QLineEdit(parent),
      history_(std::make_unique<LineEditUndoHistory>(*this)),
      controller_(std::make_unique<UndoContinuationController>(
          *history_, [this] { return undoContinuationProvider(); }, std::move(titles))) {}

UndoContinuableLineEdit::~UndoContinuableLineEdit() = default;

void UndoContinuableLineEdit::undo() { controller_->undo(); }

void UndoContinuableLineEdit::redo() { controller_->redo(); }

UndoMenuItemState UndoContinuableLineEdit::undoMenuItemState() const { return controller_->undoMenuItemState(); }

UndoMenuItemState UndoContinuableLineEdit::redoMenuItemState() const { return controller_->redoMenuItemState(); }

void UndoContinuableLineEdit::removeAllOwnUndoActions() { history_->removeAllActions(); }

namespace {

bool isUndoOrRedoKey(const QKeyEvent& event) {
  return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
}

void applyUndoMenuItemState(QAction& action, const UndoMenuItemState& state, QKeySequence::StandardKey key) {
  const QString shortcut = QKeySequence(key).toString(QKeySequence::NativeText);
  QString text = QString::fromStdString(state.title);
  if (!shortcut.isEmpty()) text += QLatin1Char('\t') + shortcut;
  action.setText(text);
  action.setEnabled(state.enabled);
}

}  // namespace

bool UndoContinuableLineEdit::event(QEvent* event) {
  // Claim Undo and Redo before a window's shortcut does, so that they reach the host through us.
  if (event->type() == QEvent::ShortcutOverride && !isReadOnly() &&
      isUndoOrRedoKey(*static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QLineEdit::event(event);
}

void UndoContinuableLineEdit::keyPressEvent(QKeyEvent* event) {
  if (!isReadOnly() && event->matches(QKeySequence::Undo)) {
    undo();
    event->accept();
    return;
  }
  if (!isReadOnly() && event->matches(QKeySequence::Redo)) {
    redo();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

QMenu* UndoContinuableLineEdit::createUndoContinuableContextMenu() {
  QMenu* menu = createStandardContextMenu();
  if (menu == nullptr || isReadOnly()) return menu;
  // A writable line edit's standard menu starts with its Undo and Redo.
  const QList<QAction*> actions = menu->actions();
  if (actions.size() < 2) return menu;
  QAction* undoAction = actions[0];
  QAction* redoAction = actions[1];
  QObject::disconnect(undoAction, &QAction::triggered, nullptr, nullptr);
  QObject::disconnect(redoAction, &QAction::triggered, nullptr, nullptr);
  applyUndoMenuItemState(*undoAction, undoMenuItemState(), QKeySequence::Undo);
  applyUndoMenuItemState(*redoAction, redoMenuItemState(), QKeySequence::Redo);
  QObject::connect(undoAction, &QAction::triggered, this, [this] { undo(); });
  QObject::connect(redoAction, &QAction::triggered, this, [this] { redo(); });
  return menu;
}

void UndoContinuableLineEdit::contextMenuEvent(QContextMenuEvent* event) {
  if (QMenu* menu = createUndoContinuableContextMenu()) {
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
  }
}

namespace {

// A pop-up (the context menu) or a switch between windows does not end an editing session.
bool endsEditingSession(Qt::FocusReason reason) {
  return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

}  // namespace

void UndoContinuableLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (endsEditingSession(event->reason())) removeAllOwnUndoActions();
}

void UndoContinuableLineEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (endsEditingSession(event->reason())) removeAllOwnUndoActions();
}

}  // namespace panewerk
