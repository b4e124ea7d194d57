#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// The wording of the delete-labels command: one case, singular or plural. The application looks
// its text up under `key()` and falls back to `englishText()`.
struct DeleteRelationshipLabelsCommandTitle {
  bool isPlural = true;

  static constexpr DeleteRelationshipLabelsCommandTitle deleteRelationshipLabel(bool isPlural) { return {isPlural}; }
  static constexpr DeleteRelationshipLabelsCommandTitle default_() { return {true}; }

  // "commandTitle.document.deleteRelationshipLabel", with ".plural" for the plural.
  std::string key() const {
    return isPlural ? "commandTitle.document.deleteRelationshipLabel.plural"
                    : "commandTitle.document.deleteRelationshipLabel";
  }
  constexpr std::string_view englishText() const {
    return isPlural ? "Delete Relationship Labels" : "Delete Relationship Label";
  }

  constexpr bool operator==(const DeleteRelationshipLabelsCommandTitle&) const = default;
};

}  // namespace plexa_core
