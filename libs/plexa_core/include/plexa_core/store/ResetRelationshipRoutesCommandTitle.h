#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// The wording of the reset-routes command: one case, singular or plural. The application looks
// its text up under `key()` and falls back to `englishText()`.
struct ResetRelationshipRoutesCommandTitle {
  bool isPlural = true;

  static constexpr ResetRelationshipRoutesCommandTitle resetRelationshipRoute(bool isPlural) { return {isPlural}; }
  // Plural: the wording while no single relationship is selected.
  static constexpr ResetRelationshipRoutesCommandTitle default_() { return {true}; }

  // "commandTitle.document.resetRelationshipRoute", with ".plural" for the plural.
  std::string key() const {
    return isPlural ? "commandTitle.document.resetRelationshipRoute.plural" : "commandTitle.document.resetRelationshipRoute";
  }
  constexpr std::string_view englishText() const {
    return isPlural ? "Reset Relationship Routes" : "Reset Relationship Route";
  }

  constexpr bool operator==(const ResetRelationshipRoutesCommandTitle&) const = default;
};

}  // namespace plexa_core
