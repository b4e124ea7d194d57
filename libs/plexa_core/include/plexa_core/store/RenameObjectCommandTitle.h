#pragma once

#include <string>
#include <string_view>

namespace plexa_core {

// The wording of the rename command for the current selection. The application looks its text
// up under `commandTitleKey` and falls back to `englishText`.
enum class RenameObjectCommandTitle { editElementCaption, editRelationshipLabel };

inline constexpr RenameObjectCommandTitle defaultRenameObjectCommandTitle = RenameObjectCommandTitle::editElementCaption;

constexpr std::string_view toString(RenameObjectCommandTitle title) {
  switch (title) {
    case RenameObjectCommandTitle::editElementCaption: return "editElementCaption";
    case RenameObjectCommandTitle::editRelationshipLabel: return "editRelationshipLabel";
  }
  return "";
}

// "commandTitle.document." and the case name.
inline std::string commandTitleKey(RenameObjectCommandTitle title) {
  return std::string("commandTitle.document.").append(toString(title));
}

constexpr std::string_view englishText(RenameObjectCommandTitle title) {
  switch (title) {
    case RenameObjectCommandTitle::editElementCaption: return "Edit Element Caption";
    case RenameObjectCommandTitle::editRelationshipLabel: return "Edit Relationship Label";
  }
  return "";
}

}  // namespace plexa_core
