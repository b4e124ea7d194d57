// Debug texts of the relationship reattachment's session action and undoable action, as the
// store's log and the debug menu print them.

#include <string>

#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string RelationshipReattachmentSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipReattachmentSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("relationship", begin.relationshipIdentifier)
        .addBodyComponent("reattachedEnd", begin.reattachedEnd);
  } else if (is<UpdateTarget>()) {
    builder.addLabelComponent("updateTarget").addBodyComponent("target", as<UpdateTarget>().target);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string RelationshipReattachmentAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipReattachmentAction")
      .addBodyComponent("identifier", forwardSpecification.relationshipIdentifier)
      .addBodyComponent("end", forwardSpecification.relationshipEnd)
      .addBodyComponent("target", forwardSpecification.interactiveAnchorTarget)
      .build();
}

}  // namespace plexa_core
