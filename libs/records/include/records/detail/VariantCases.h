#pragma once

#include <variant>

namespace records::detail {

// The case accessors of an enumeration with payloads kept as a private `std::variant case_`;
// the enumeration befriends this base.
template <class Enumeration>
class VariantCases {
 public:
  template <class C>
  bool is() const {
    return std::holds_alternative<C>(self().case_);
  }
  template <class C>
  const C& as() const {
    return std::get<C>(self().case_);
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), self().case_);
  }

  bool operator==(const VariantCases&) const = default;

 private:
  const Enumeration& self() const { return static_cast<const Enumeration&>(*this); }
};

}  // namespace records::detail
