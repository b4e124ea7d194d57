#include "plexa_core/events/ModifierFlags.h"

#include <string_view>
#include <utility>

namespace plexa_core {

std::string ModifierFlags::debugDescription() const {
  static constexpr std::pair<ModifierFlags, std::string_view> modifierFlagNames[] = {
      {ModifierFlags::shift, "shift"},
      {ModifierFlags::control, "control"},
      {ModifierFlags::option, "option"},
      {ModifierFlags::command, "command"}};
  std::string text = "[";
  bool first = true;
  for (const auto& [member, name] : modifierFlagNames) {
    if (!contains(member)) continue;
    if (!first) text += ",";
    text += name;
    first = false;
  }
  return text + "]";
}

}  // namespace plexa_core
