#include "vellox/scene/CanvasLayer.h"

#include "toolwerk/DebugDescription.h"

namespace vellox {

std::string CanvasLayer::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder().addLabelComponentTypeIdentifierFor(*this).addBodyComponent(rawValue).build();
}

}  // namespace vellox
