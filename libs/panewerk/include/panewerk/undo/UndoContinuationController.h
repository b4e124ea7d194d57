#pragma once

#include <functional>
#include <optional>
#include <string>

#include "panewerk/undo/UndoContinuation.h"

namespace panewerk {

// Titles of the own history's steps in the Edit menu and the context menu.
struct OwnUndoTitles {
  std::string undoTyping = "Undo Typing";
  std::string redoTyping = "Redo Typing";
  std::string undo = "Undo";
  std::string redo = "Redo";
};

// What an Undo or Redo menu item shows.
struct UndoMenuItemState {
  std::string title;
  bool enabled = false;

  bool operator==(const UndoMenuItemState&) const = default;
};

// Decides Undo and Redo for a text field with its own history in front of a host's: while the
// own history has a step, Undo and Redo act on the typing; once it is exhausted they continue
// into the host, and running a host step empties the own history. No widget is involved, so
// the decisions are tested on their own.
//
// The host's redo is offered only while the own history is empty in both directions: after
// typing, the host's redo step no longer follows what is on screen. `redo()` keeps to what the
// menu offers, so a redo sent directly in that state changes nothing instead of dropping the
// typed text.
class UndoContinuationController {
 public:
  // `provider` is asked for the host's provider only when a host step is needed.
  UndoContinuationController(OwnUndoHistory& history,
                             std::function<std::optional<UndoContinuationProvider>()> provider,
                             OwnUndoTitles titles = {});

  // One step back or forward; true when something was undone or redone.
  bool undo();
  bool redo();

  UndoMenuItemState undoMenuItemState() const;
  UndoMenuItemState redoMenuItemState() const;

 private:
  std::optional<UndoContinuation> hostUndo() const;
  std::optional<UndoContinuation> hostRedo() const;
  UndoMenuItemState ownUndoState(bool enabled) const;
  UndoMenuItemState ownRedoState(bool enabled) const;

  OwnUndoHistory& history_;
  std::function<std::optional<UndoContinuationProvider>()> provider_;
  OwnUndoTitles titles_;
};

}  // namespace panewerk
