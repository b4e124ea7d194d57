#include "plexa_model/types/ObjectFontOptions.h"

namespace plexa_model {

std::string ObjectFontOptions::debugDescription() const {
  struct Named {
    ObjectFontOptions option;
    std::string_view name;
  };
  static constexpr Named names[] = {{bold, "bold"}, {underline, "underline"}, {italic, "italic"}, {code, "code"}};
  std::string text = "[";
  bool first = true;
  for (const Named& named : names) {
    if (!contains(named.option)) continue;
    if (!first) text += ',';
    first = false;
    text += named.name;
  }
  text += ']';
  return text;
}

}  // namespace plexa_model
