#pragma once

#include <functional>
#include <utility>
#include <variant>

namespace toolwerk {

// A value computed from an input on first use and kept for good: the computation runs at most
// once, with the input of the first call, and later calls return that first result whatever
// input they pass. A reference type (hold it by reference or smart pointer); it takes no lock,
// so one thread uses it at a time.
template <class Input, class Value>
class LazyProperty {
 public:
  using Computation = std::function<Value(const Input&)>;

  explicit LazyProperty(Computation computation) : state_(std::move(computation)) {}
  LazyProperty(const LazyProperty&) = delete;
  LazyProperty& operator=(const LazyProperty&) = delete;

  const Value& value(const Input& input) {
    if (auto* computation = std::get_if<Computation>(&state_)) {
      Value computed = (*computation)(input);
      state_.template emplace<Value>(std::move(computed));  // drops the computation
    }
    return std::get<Value>(state_);
  }

 private:
  std::variant<Computation, Value> state_;
};

}  // namespace toolwerk
