#include "plexa_model/diagram/ElementRelativeGeometry.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string ElementRelativeGeometry::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("size", size)
      .addBodyComponent("captionInset", captionInset)
      .build();
}

}  // namespace plexa_model
