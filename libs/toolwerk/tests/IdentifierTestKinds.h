#pragma once

#include <string_view>

#include "toolwerk/IdentifierOf.h"

// Two made-up kinds of object whose identifiers must stay apart: an element, which carries its
// identifier, and a relationship, which does not.
namespace toolwerk_test {

struct Element {
  static constexpr std::string_view debugTypeName = "Element";
  using Identifier = toolwerk::IdentifierOf<Element>;
  Identifier identifier;
};
struct Relationship {
  static constexpr std::string_view debugTypeName = "Relationship";
};

}  // namespace toolwerk_test
