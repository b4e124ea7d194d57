#pragma once

#include <utility>
#include <variant>

#include "toolwerk/FatalError.h"

namespace plexa_model {

// The storage of an enumeration with payloads: one small struct per case. A type derives from
// it, adds a static named constructor per case and, where it has equality, an operator== that
// calls sameCaseAndPayload.
template <class... Cases>
class TaggedUnion {
 public:
  template <class Case>
  constexpr bool is() const {
    return std::holds_alternative<Case>(storage_);
  }

  // Asking for a case the value is not is a programming error.
  template <class Case>
  constexpr const Case& as() const {
    const Case* payload = std::get_if<Case>(&storage_);
    if (payload == nullptr) toolwerk::fatalError__impossibleCase();
    return *payload;
  }

  template <class Visitor>
  constexpr decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), storage_);
  }

 protected:
  template <class Case>
  explicit constexpr TaggedUnion(Case payload) : storage_(std::move(payload)) {}

  constexpr bool sameCaseAndPayload(const TaggedUnion& other) const { return storage_ == other.storage_; }

 private:
  std::variant<Cases...> storage_;
};

}  // namespace plexa_model
