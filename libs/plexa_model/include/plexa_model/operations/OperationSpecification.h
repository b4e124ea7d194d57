#pragma once

#include <string_view>
#include <utility>
#include <variant>

#include "toolwerk/FatalError.h"

namespace plexa_model {

// Either side of an undoable edit: the user's edit (forward) or the snapshot that undoes it
// (backward). The final operation of an edit switches over it.
template <class Forward, class Backward>
class OperationSpecification {
 public:
  static OperationSpecification forward(Forward value) { return OperationSpecification(ForwardCase{std::move(value)}); }
  static OperationSpecification backward(Backward value) {
    return OperationSpecification(BackwardCase{std::move(value)});
  }

  bool isForward() const { return storage_.index() == 0; }
  bool isBackward() const { return storage_.index() == 1; }

  // Asking for the other side is a programming error.
  const Forward& forwardValue() const {
    const ForwardCase* found = std::get_if<ForwardCase>(&storage_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return found->value;
  }
  const Backward& backwardValue() const {
    const BackwardCase* found = std::get_if<BackwardCase>(&storage_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return found->value;
  }

  std::string_view caseName() const { return isForward() ? "forward" : "backward"; }

  bool operator==(const OperationSpecification&) const = default;

 private:
  struct ForwardCase {
    Forward value;
    bool operator==(const ForwardCase&) const = default;
  };
  struct BackwardCase {
    Backward value;
    bool operator==(const BackwardCase&) const = default;
  };
  explicit OperationSpecification(ForwardCase value) : storage_(std::move(value)) {}
  explicit OperationSpecification(BackwardCase value) : storage_(std::move(value)) {}

  std::variant<ForwardCase, BackwardCase> storage_;
};

// Both sides of an edit, computed together from the same state.
template <class Forward, class Backward>
class OperationSpecificationPair {
 public:
  OperationSpecificationPair(Forward forwardSpecification, Backward backwardSpecification)
      : forwardSpecification_(std::move(forwardSpecification)), backwardSpecification_(std::move(backwardSpecification)) {}

  const Forward& forwardSpecification() const { return forwardSpecification_; }
  const Backward& backwardSpecification() const { return backwardSpecification_; }

  // The side to apply for doing or redoing the edit, and the one for undoing it.
  OperationSpecification<Forward, Backward> forward() const {
    return OperationSpecification<Forward, Backward>::forward(forwardSpecification_);
  }
  OperationSpecification<Forward, Backward> backward() const {
    return OperationSpecification<Forward, Backward>::backward(backwardSpecification_);
  }

  bool operator==(const OperationSpecificationPair&) const = default;

 private:
  Forward forwardSpecification_;
  Backward backwardSpecification_;
};

}  // namespace plexa_model
