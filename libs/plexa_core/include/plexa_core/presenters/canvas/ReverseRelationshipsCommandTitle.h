#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// The wording of the reverse command: one case, singular or plural. The application looks its
// text up under `key()` and falls back to `englishText()`.
struct ReverseRelationshipsCommandTitle {
  bool isPlural = true;

  static constexpr ReverseRelationshipsCommandTitle reverseRelationship(bool isPlural) { return {isPlural}; }
  // Plural: the wording while no single relationship is selected.
  static constexpr ReverseRelationshipsCommandTitle default_() { return {true}; }

  // "commandTitle.document.reverseRelationship", with ".plural" for the plural.
  std::string key() const {
    return isPlural ? "commandTitle.document.reverseRelationship.plural" : "commandTitle.document.reverseRelationship";
  }
  constexpr std::string_view englishText() const {
    return isPlural ? "Reverse Relationships" : "Reverse Relationship";
  }

  constexpr bool operator==(const ReverseRelationshipsCommandTitle&) const = default;
};

}  // namespace plexa_core
