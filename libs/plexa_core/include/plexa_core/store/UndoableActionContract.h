#pragma once

#include <concepts>
#include <optional>

#include "plexa_core/store/DocumentUndoGroup.h"
#include "plexa_core/store/DocumentUndoableActionTitle.h"

namespace plexa_core {

class DocumentUndoableAction;

// What every undoable record offers the store: its title and group link, both computed from its
// own fields only, and its wrapping into its case of DocumentUndoableAction.
template <class Record>
concept UndoableActionRecord = requires(const Record& record) {
  { record.title() } -> std::same_as<DocumentUndoableActionTitle>;
  { record.undoGroupLink() } -> std::same_as<std::optional<DocumentUndoGroupLink>>;
  { record.wrapped() } -> std::same_as<DocumentUndoableAction>;
};

// An undoable record that is a pair of operation specifications: the forward one states the edit
// (done and redone), the backward one the snapshot that undoes it.
template <class Record>
concept OperationAction = UndoableActionRecord<Record> && requires(const Record& record) {
  typename Record::ForwardSpecification;
  typename Record::BackwardSpecification;
  { record.forwardSpecification } -> std::convertible_to<const typename Record::ForwardSpecification&>;
  { record.backwardSpecification } -> std::convertible_to<const typename Record::BackwardSpecification&>;
};

}  // namespace plexa_core
