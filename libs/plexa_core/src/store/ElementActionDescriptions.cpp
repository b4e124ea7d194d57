// Debug texts of the element sessions' steps and of the element edits they commit, as the
// store's log and the debug menu print them.

#include "plexa_core/store/ElementUndoableActions.h"
#include "plexa_core/store/SessionActions.h"
#include "toolwerk/DebugDescription.h"

namespace plexa_core {

std::string ElementInsertionSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("ElementInsertionSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("isDrag", begin.isDrag)
        .addBodyComponent("typeDescriptor", begin.typeDescriptor)
        .addBodyComponent("centerPoint", begin.centerPoint);
  } else if (is<UpdateTypeViaPalette>()) {
    builder.addLabelComponent("updateTypeViaPalette").addBodyComponent(as<UpdateTypeViaPalette>().typeDescriptor);
  } else if (is<UpdatePositionViaDrag>()) {
    builder.addLabelComponent("updatePositionViaDrag")
        .addBodyComponent("centerPoint", as<UpdatePositionViaDrag>().centerPoint);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string ElementResizeSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("ElementResizeSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("element", begin.elementIdentifier)
        .addBodyComponent("resizeHandle", begin.resizeHandle)
        .addBodyComponent("initialAlignment", begin.initialAlignment);
  } else if (is<UpdateDelta>()) {
    builder.addLabelComponent("updateDelta").addBodyComponent(as<UpdateDelta>().delta);
  } else if (is<UpdateAlignment>()) {
    builder.addLabelComponent("updateAlignment").addBodyComponent(as<UpdateAlignment>().alignment);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string ElementCaptionEditSessionAction::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("ElementCaptionEditSessionAction");
  if (is<Begin>()) {
    const Begin& begin = as<Begin>();
    builder.addLabelComponent("begin")
        .addBodyComponent("element", begin.elementIdentifier)
        .addBodyComponent("initialCaption", begin.initialCaption)
        .addBodyComponent("isInsertion", begin.isInsertion);
  } else if (is<Update>()) {
    builder.addLabelComponent("update").addBodyComponent("newCaption", as<Update>().newCaption);
  } else {
    builder.addLabelComponent("finish");
  }
  return builder.build();
}

std::string ElementInsertionAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementInsertionAction")
      .addBodyComponent("identifier", elementIdentifier)
      .addBodyComponent("type", typeIdentifier)
      .addBodyComponent("centerPoint", centerPoint)
      .addBodyComponent("caption", caption)
      .addBodyComponent("isSample", isSample)
      .build();
}

std::string ElementCaptionEditAction::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementCaptionEditAction")
      .addBodyComponent("identifier", forwardSpecification.elementIdentifier)
      .addBodyComponent("oldCaption", backwardSpecification.caption)
      .addBodyComponent("newCaption", forwardSpecification.newCaption)
      .addBodyComponent("isInsertion", isInsertion)
      .build();
}

std::string ElementResizeAction::debugDescription() const {
  const plexa_model::ElementResizeParameters& parameters = forwardSpecification.resizeParameters;
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ElementResizeAction")
      .addBodyComponent("identifier", forwardSpecification.elementIdentifier)
      .addBodyComponent("handle", parameters.handle)
      .addBodyComponent("delta", parameters.delta)
      .addBodyComponent("alignment", parameters.alignment)
      .build();
}

}  // namespace plexa_core
