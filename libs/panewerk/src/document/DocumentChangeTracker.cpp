#include "panewerk/document/DocumentChangeTracker.h"

namespace panewerk {

std::string_view toString(DocumentChangeKind kind) {
  switch (kind) {
    case DocumentChangeKind::done: return "done";
    case DocumentChangeKind::undone: return "undone";
    case DocumentChangeKind::redone: return "redone";
    case DocumentChangeKind::cleared: return "cleared";
  }
  return "unknown";
}

void DocumentChangeTracker::update(DocumentChangeKind kind) {
  switch (kind) {
    case DocumentChangeKind::done:
      undoStates_.push_back(nextState_++);
      redoStates_.clear();
      break;
    case DocumentChangeKind::undone:
      if (!undoStates_.empty()) {
        redoStates_.push_back(undoStates_.back());
        undoStates_.pop_back();
      } else {
        // Past the history this tracker saw (an undo of an edit made before the last read, say):
        // a state of its own, never the clean one.
        baseState_ = nextState_++;
        --baseOffset_;
      }
      break;
    case DocumentChangeKind::redone:
      if (!redoStates_.empty()) {
        undoStates_.push_back(redoStates_.back());
        redoStates_.pop_back();
      } else {
        undoStates_.push_back(nextState_++);
      }
      break;
    case DocumentChangeKind::cleared: reset(); break;
  }
}

void DocumentChangeTracker::reset() {
  undoStates_.clear();
  redoStates_.clear();
  baseState_ = nextState_++;
  baseOffset_ = 0;
  cleanState_ = baseState_;
}

}  // namespace panewerk
