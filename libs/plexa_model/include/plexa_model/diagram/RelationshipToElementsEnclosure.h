#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_model/diagram/RelationshipEnd.h"

namespace plexa_model {

// How a set of elements holds a relationship attached to it: at one end only, or at both (the
// two ends may lie on the same element).
class RelationshipToElementsEnclosure {
 public:
  static constexpr std::string_view debugTypeName = "RelationshipToElementsEnclosure";

  struct SingleEnd {
    RelationshipEnd end;
    bool operator==(const SingleEnd&) const = default;
  };
  struct BothEnds {
    bool operator==(const BothEnds&) const = default;
  };

  static RelationshipToElementsEnclosure singleEnd(RelationshipEnd end) {
    return RelationshipToElementsEnclosure(SingleEnd{end});
  }
  static RelationshipToElementsEnclosure bothEnds() { return RelationshipToElementsEnclosure(BothEnds{}); }

  bool isBothEnds() const { return std::holds_alternative<BothEnds>(case_); }
  template <class C>
  bool is() const {
    return std::holds_alternative<C>(case_);
  }
  // The enclosed end of a `singleEnd`; none for `bothEnds`.
  std::optional<RelationshipEnd> singleEndValue() const {
    if (const SingleEnd* single = std::get_if<SingleEnd>(&case_)) return single->end;
    return std::nullopt;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), case_);
  }

  bool operator==(const RelationshipToElementsEnclosure&) const = default;

  std::string_view caseName() const { return isBothEnds() ? "bothEnds" : "singleEnd"; }
  std::string debugDescription() const {
    std::optional<RelationshipEnd> end = singleEndValue();
    return end ? "singleEnd(" + std::string(toString(*end)) + ")" : "bothEnds";
  }

 private:
  using Case = std::variant<SingleEnd, BothEnds>;
  explicit RelationshipToElementsEnclosure(Case value) : case_(value) {}
  Case case_;
};

}  // namespace plexa_model
