#pragma once

#include <type_traits>

#include "plexa_model/operations/OperationSpecification.h"
#include "store/UndoState.h"

namespace plexa_core {

// The operation an undoable action carries out in a given mode: its backward specification when
// undone, its forward one when done or redone.
template <class Action>
auto specificationForUndoMode(const Action& action, store::UndoMode mode) {
  using Specification = plexa_model::OperationSpecification<std::remove_cvref_t<decltype(action.forwardSpecification)>,
                                                            std::remove_cvref_t<decltype(action.backwardSpecification)>>;
  return mode == store::UndoMode::undo ? Specification::backward(action.backwardSpecification)
                                       : Specification::forward(action.forwardSpecification);
}

}  // namespace plexa_core
