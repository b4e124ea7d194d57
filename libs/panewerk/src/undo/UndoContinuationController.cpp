#include "panewerk/undo/UndoContinuationController.h"

namespace panewerk {

UndoContinuationController::UndoContinuationController(
    OwnUndoHistory& history, std::function<std::optional<UndoContinuationProvider>()> provider,
    OwnUndoTitles titles)
    : history_(history), provider_(std::move(provider)), titles_(std::move(titles)) {}

std::optional<UndoContinuation> UndoContinuationController::hostUndo() const {
  const std::optional<UndoContinuationProvider> provider = provider_ ? provider_() : std::nullopt;
  if (!provider || !provider->provideUndoContinuation) return std::nullopt;
  return provider->provideUndoContinuation();
}

std::optional<UndoContinuation> UndoContinuationController::hostRedo() const {
  const std::optional<UndoContinuationProvider> provider = provider_ ? provider_() : std::nullopt;
  if (!provider || !provider->provideRedoContinuation) return std::nullopt;
  return provider->provideRedoContinuation();
}

bool UndoContinuationController::undo() {
  if (history_.canUndo()) {
    history_.undo();
    return true;
  }
  std::optional<UndoContinuation> continuation = hostUndo();
  if (!continuation) return false;
  history_.removeAllActions();
  if (continuation->closure) continuation->closure();
  return true;
}

bool UndoContinuationController::redo() {
  if (history_.canRedo()) {
    history_.redo();
    return true;
  }
  if (history_.canUndo()) return false;
  std::optional<UndoContinuation> continuation = hostRedo();
  if (!continuation) return false;
  history_.removeAllActions();
  if (continuation->closure) continuation->closure();
  return true;
}

UndoMenuItemState UndoContinuationController::ownUndoState(bool enabled) const {
  return {history_.canUndo() ? titles_.undoTyping : titles_.undo, enabled};
}

UndoMenuItemState UndoContinuationController::ownRedoState(bool enabled) const {
  return {history_.canRedo() ? titles_.redoTyping : titles_.redo, enabled};
}

UndoMenuItemState UndoContinuationController::undoMenuItemState() const {
  if (history_.canUndo()) return ownUndoState(true);
  if (std::optional<UndoContinuation> continuation = hostUndo()) return {continuation->menuItemTitle, true};
  return ownUndoState(false);
}

UndoMenuItemState UndoContinuationController::redoMenuItemState() const {
  if (history_.canRedo()) return ownRedoState(true);
  if (!history_.canUndo())
    if (std::optional<UndoContinuation> continuation = hostRedo()) return {continuation->menuItemTitle, true};
  return ownRedoState(false);
}

}  // namespace panewerk
