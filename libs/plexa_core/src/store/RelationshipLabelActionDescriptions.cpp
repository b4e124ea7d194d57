// Debug texts of the relationship label sessions' steps and of the label edits, as the store's
// log and the debug menu print them.

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "SortedDebugIdentifiers.h"
#include "plexa_core/store/RelationshipUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string RelationshipLabelInsertionAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelInsertionAction")
      .addBodyComponent("identifier", labelIdentifier)
      .addBodyComponent("relationship", relationshipIdentifier)
      .addBodyComponent("position", position)
      .addBodyComponent("caption", caption)
      .build();
}

std::string RelationshipLabelCaptionEditAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelCaptionEditAction")
      .addBodyComponent("identifier", forwardSpecification.labelIdentifier)
      .addBodyComponent("oldCaption", backwardSpecification.caption)
      .addBodyComponent("newCaption", forwardSpecification.newCaption)
      .build();
}

std::string RelationshipLabelsRemovalAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelsRemovalAction")
      .addBodyComponent("labels", sortedDebugIdentifiers(labelIdentifiers))
      .build();
}

std::string RelationshipLabelMovementAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelMovementAction")
      .addBodyComponent("label", forwardSpecification.labelIdentifier)
      .addBodyComponent("delta", forwardSpecification.delta)
      .build();
}

std::string RelationshipLabelsPositionsResetAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("RelationshipLabelsPositionsResetAction")
      .addBodyComponent("labels", sortedDebugIdentifiers(labelIdentifiers))
      .build();
}

std::string RelationshipLabelInsertionSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipLabelInsertionSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("relationship", begin.relationshipIdentifier)
        .addBodyComponent("labelPosition", begin.labelPosition);
  } else if (is<Update>()) {
    builder.addLabelComponent("update").addBodyComponent("newCaption", as<Update>().newCaption);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string RelationshipLabelCaptionEditSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipLabelCaptionEditSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("relationship", begin.relationshipIdentifier)
        .addBodyComponent("label", begin.labelIdentifier)
        .addBodyComponent("initialCaption", begin.initialCaption);
  } else if (is<Update>()) {
    builder.addLabelComponent("update").addBodyComponent("newCaption", as<Update>().newCaption);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string RelationshipLabelMovementSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("RelationshipLabelMovementSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("relationship", begin.relationshipIdentifier)
        .addBodyComponent("label", begin.labelIdentifier);
  } else if (is<Update>()) {
    builder.addLabelComponent("update").addBodyComponent("delta", as<Update>().delta);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

}  // namespace plexa_core
