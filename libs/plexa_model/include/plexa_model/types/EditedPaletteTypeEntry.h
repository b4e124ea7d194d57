#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "plexa_model/types/PaletteEditChangeInfo.h"
#include "toolwerk/FatalError.h"
#include "toolwerk/IdentifierOf.h"

namespace plexa_model {

// Where an edited type came from: one of the diagram's types, with its values when editing began
// and whether objects of the diagram have it, or a type made in the editor.
template <class T>
class EditedPaletteTypeOrigin {
 public:
  using Values = typename T::Values;

  struct Existing {
    Values initialValues;
    bool inUse = false;
    bool operator==(const Existing&) const = default;
  };
  struct New {
    bool operator==(const New&) const = default;
  };

  static EditedPaletteTypeOrigin existing(Values initialValues, bool inUse) {
    return EditedPaletteTypeOrigin(Existing{std::move(initialValues), inUse});
  }
  static EditedPaletteTypeOrigin new_() { return EditedPaletteTypeOrigin(New{}); }

  bool isExisting() const { return std::holds_alternative<Existing>(case_); }
  bool isNew() const { return std::holds_alternative<New>(case_); }
  // Asking an origin that is new is a programming error.
  const Existing& asExisting() const {
    const Existing* found = std::get_if<Existing>(&case_);
    if (found == nullptr) toolwerk::fatalError__impossibleCase();
    return *found;
  }

  std::string_view caseName() const { return isExisting() ? "existing" : "new"; }
  bool operator==(const EditedPaletteTypeOrigin&) const = default;

 private:
  explicit EditedPaletteTypeOrigin(std::variant<Existing, New> value) : case_(std::move(value)) {}
  std::variant<Existing, New> case_;
};

// One type of the edited palette. Its key in the collection is the type's identifier.
template <class T>
struct EditedPaletteTypeEntry {
  using Values = typename T::Values;

  // Fixed when the entry is made.
  EditedPaletteTypeOrigin<T> origin;
  Values currentValues;
  // Whether an existing type counts as changed; it means nothing for a new one.
  bool isChanged = false;
  // The token of the last application that wrote the entry; absent until one does.
  std::optional<PaletteEditChangeToken> changeToken;

  bool operator==(const EditedPaletteTypeEntry&) const = default;
};

// What the editor did to one kind, kept as it goes so that the counts need no scan.
template <class T>
struct EditedPaletteTypesChangeData {
  using Identifier = toolwerk::IdentifierOf<T>;

  std::unordered_set<Identifier> identifiersOfInsertedNewTypes;
  std::unordered_set<Identifier> identifiersOfChangedExistingTypes;
  std::unordered_set<Identifier> identifiersOfRemovedExistingTypes;
  // Recomputed only when types are reordered.
  bool isReordered = false;
  // The kind's order when editing began; never changes.
  std::vector<Identifier> initialOrdering;

  bool operator==(const EditedPaletteTypesChangeData&) const = default;
};

}  // namespace plexa_model
