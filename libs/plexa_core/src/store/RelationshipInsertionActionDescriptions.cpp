#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string RelationshipInsertionSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipInsertionSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("sourceAnchorPointer", begin.sourceAnchorPointer)
        .addBodyComponent("target", begin.target);
  } else if (is<UpdateTarget>()) {
    builder.addLabelComponent("updateTarget").addBodyComponent("target", as<UpdateTarget>().target);
  } else if (is<UpdateType>()) {
    builder.addLabelComponent("updateType").addBodyComponent("typeDescriptor", as<UpdateType>().typeDescriptor);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string RelationshipInsertionAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipInsertionAction")
      .addBodyComponent("identifier", relationshipIdentifier)
      .addBodyComponent("type", typeIdentifier)
      .addBodyComponent("source", sourceAnchorPointer)
      .addBodyComponent("target", targetAnchorPointer)
      .build();
}

}  // namespace plexa_core
