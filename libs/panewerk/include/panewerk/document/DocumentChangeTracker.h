#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace panewerk {

// What happened to a document's content, as its edit history reports it.
enum class DocumentChangeKind { done, undone, redone, cleared };

std::string_view toString(DocumentChangeKind kind);

// Whether a document differs from its file. Each edit gets a state of its own, kept in undo order,
// so the document is clean exactly while its current state is the one last read or saved: an
// undo back to it clears the mark, and an edit made after undoing past it (which drops the redo
// steps that led back) leaves the document edited for good, although a bare count would be back
// at the saved value.
class DocumentChangeTracker {
 public:
  using State = std::uint64_t;

  void update(DocumentChangeKind kind);

  // The state now, to be marked clean once a snapshot of it is written.
  State currentState() const { return undoStates_.empty() ? baseState_ : undoStates_.back(); }
  // Done and redone count +1, undone −1, from the last read.
  std::int64_t changeCount() const { return static_cast<std::int64_t>(undoStates_.size()) + baseOffset_; }

  bool isEdited() const { return !cleanState_ || *cleanState_ != currentState(); }
  // A write of `state` finished: clean while the document is at that state.
  void markClean(State state) { cleanState_ = state; }
  // A fresh read: one clean state, no history.
  void reset();

 private:
  State nextState_ = 1;
  State baseState_ = 0;
  std::int64_t baseOffset_ = 0;
  std::vector<State> undoStates_;
  std::vector<State> redoStates_;
  std::optional<State> cleanState_ = 0;
};

}  // namespace panewerk
