#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace panewerk {

// The host's next undo or redo step, offered to a text field whose own history is exhausted:
// the complete Undo or Redo menu title for it, and what performs it.
struct UndoContinuation {
  std::string menuItemTitle;
  std::function<void()> closure;
};

// How a host offers its steps. Both are asked afresh whenever a step is needed; none means the
// host has nothing to undo (or redo).
struct UndoContinuationProvider {
  std::function<std::optional<UndoContinuation>()> provideUndoContinuation;
  std::function<std::optional<UndoContinuation>()> provideRedoContinuation;
};

// The text field's own history of typing, which the field's editor keeps.
class OwnUndoHistory {
 public:
  virtual ~OwnUndoHistory() = default;
  virtual bool canUndo() const = 0;
  virtual bool canRedo() const = 0;
  virtual void undo() = 0;
  virtual void redo() = 0;
  // Forgets every step in both directions.
  virtual void removeAllActions() = 0;
};

}  // namespace panewerk
