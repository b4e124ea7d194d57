#include "vellox/scene/FillRule.h"

namespace vellox {

std::string_view toString(FillRule rule) {
  switch (rule) {
    case FillRule::evenOdd: return "evenOdd";
    case FillRule::nonZero: return "nonZero";
  }
  return {};
}

std::string defaultTextForm(FillRule rule, TextNesting nesting) {
  return DefaultTextForm::enumCase("FillRule", toString(rule), nesting).build();
}

}  // namespace vellox
