#include "plexa_model/grid/GridPort.h"

#include <string_view>

namespace plexa_model {

namespace {
std::string_view glyph(GridDirection direction) {
  switch (direction) {
    case GridDirection::up: return "\u27D8";
    case GridDirection::right: return "\u22A2";
    case GridDirection::down: return "\u27D9";
    case GridDirection::left: return "\u22A3";
  }
  return "";
}
}  // namespace

std::string GridPort::debugDescription() const {
  std::string text(glyph(direction));
  text += point.debugDescription();
  return text;
}

}  // namespace plexa_model
