#include "plexa_model/routes/RouteDragAdjustmentResult.h"

#include "toolwerk/DebugDescription.h"

namespace plexa_model {

std::string RouteDragAdjustmentHighlight::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("target", target)
      .addBodyComponent("collapsedPaths", collapsedPaths)
      .build();
}

std::string RouteDragAdjustmentResult::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponentTypeIdentifierFor(*this)
      .addBodyComponent("route", route)
      .addBodyComponent("highlight", highlight)
      .build();
}

}  // namespace plexa_model
