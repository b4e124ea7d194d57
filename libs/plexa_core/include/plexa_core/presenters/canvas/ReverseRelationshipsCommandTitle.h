#pragma once

namespace plexa_core {

// The wording of the reverse command: one case, singular or plural.
struct ReverseRelationshipsCommandTitle {
  bool isPlural = true;

  static constexpr ReverseRelationshipsCommandTitle reverseRelationship(bool isPlural) { return {isPlural}; }
  static constexpr ReverseRelationshipsCommandTitle default_() { return {true}; }

  constexpr bool operator==(const ReverseRelationshipsCommandTitle&) const = default;
};

}  // namespace plexa_core
