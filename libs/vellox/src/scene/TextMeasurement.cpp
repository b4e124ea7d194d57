#include "vellox/scene/TextMeasurement.h"

#include "toolwerk/DebugDescription.h"

namespace vellox {

std::string TextMeasurement::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("size", size)
      .addBodyComponent("numberOfLines", numberOfLines)
      .build();
}

}  // namespace vellox
