// Debug texts of the route adjustment's session action and undoable action, as the store's log
// and the debug menu print them.

#include <string>

#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string RelationshipRouteAdjustmentSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipRouteAdjustmentSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("relationship", begin.relationshipIdentifier)
        .addBodyComponent("pointerToDraggedInnerPart", begin.pointerToDraggedPart);
  } else if (is<Update>()) {
    builder.addLabelComponent("update").addBodyComponent("dragTarget", as<Update>().dragTarget);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string RelationshipRouteAdjustmentAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipRouteAdjustmentAction")
      .addBodyComponent("identifier", forwardSpecification.relationshipIdentifier)
      .addBodyComponent("source", forwardSpecification.dragAdjustment.source)
      .addBodyComponent("target", forwardSpecification.dragAdjustment.target)
      .build();
}

}  // namespace plexa_core
