#include "vellox/scene/CanvasObject.h"

namespace vellox {

std::string defaultTextForm(const CanvasObjectIdentifier& identifier, TextNesting nesting) {
  return DefaultTextForm::record("CanvasObjectIdentifier", nesting).add("rawValue", identifier.rawValue).build();
}

}  // namespace vellox
