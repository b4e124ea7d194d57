#pragma once

#include <cstddef>
#include <utility>
#include <variant>

namespace vellox {

// Common base of the scene's enumerations with payloads: one small struct per case, held in
// a variant. Derived types add a named static constructor per case; equality compares the
// case, then the payload.
template <class... Cases>
class TaggedUnion {
 public:
  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value_);
  }
  template <class Case>
  const Case& as() const {
    return std::get<Case>(value_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&value_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), value_);
  }
  // The position of the active case in declaration order.
  std::size_t caseIndex() const { return value_.index(); }

  bool operator==(const TaggedUnion&) const = default;

 protected:
  template <class Case>
  explicit TaggedUnion(Case value) : value_(std::move(value)) {}

 private:
  std::variant<Cases...> value_;
};

}  // namespace vellox
