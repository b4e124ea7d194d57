#include "plexa_core/canvas/TypeCellCardStrings.h"

namespace plexa_core {

TypeCellCardStrings TypeCellCardStrings::localized(
    const std::function<std::optional<std::string>(std::string_view key)>& lookup) {
  const auto text = [&](const Entry& entry) {
    return lookup(entry.key).value_or(std::string(entry.englishDefault));
  };
  return TypeCellCardStrings{text(entries[0]), text(entries[1])};
}

}  // namespace plexa_core
