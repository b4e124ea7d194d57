// Debug texts of the regular actions of the document as a whole (start, load, colours, zoom,
// cursor, debug switches, context menu, rename), of the paste location and attachment highlight
// actions, and of the two wrapper actions, as the store's log prints them.

#include "plexa_core/store/DocumentActionDescriptions.h"

#include <string>
#include <string_view>
#include <type_traits>

#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

namespace {

// The action's own text where its type has one, else the one declared beside the wrappers.
template <class Action>
std::string carriedActionDescription(const Action& action) {
  if constexpr (toolwerk::HasDebugDescription<Action>)
    return action.debugDescription();
  else
    return debugDescription(action);
}

std::string_view zoomActionCaseName(const ZoomAction& action) {
  if (action.is<ZoomAction::ZoomIn>()) return "zoomIn";
  if (action.is<ZoomAction::ZoomOut>()) return "zoomOut";
  if (action.is<ZoomAction::ZoomToLevel>()) return "zoomToLevel";
  return "zoomToBase";
}

std::string_view cursorActionCaseName(const CursorAction& action) {
  if (action.is<CursorAction::SetBase>()) return "setBase";
  if (action.is<CursorAction::SetMomentary>()) return "setMomentary";
  if (action.is<CursorAction::ResetBase>()) return "resetBase";
  return "resetMomentary";
}

std::string_view debugActionCaseName(const DebugAction& action) {
  using Toggle = DebugAction::Toggle;
  if (action.is<DebugAction::ChangeDuplicationCursor>()) return "changeDuplicationCursor";
  if (action.is<DebugAction::ChangeElementHoverMenuTimerInterval>()) return "changeElementHoverMenuTimerInterval";
  switch (action.as<Toggle>()) {
    case Toggle::toggleDebugTextAppearance: return "toggleDebugTextAppearance";
    case Toggle::toggleShowElementBodyGeometryOverlay: return "toggleShowElementBodyGeometryOverlay";
    case Toggle::toggleShowElementCaptionGeometryOverlay: return "toggleShowElementCaptionGeometryOverlay";
    case Toggle::toggleShowElementHoverMenuActiveArea: return "toggleShowElementHoverMenuActiveArea";
    case Toggle::toggleShowElementAttachmentOverlayFragmentMap: return "toggleShowElementAttachmentOverlayFragmentMap";
    case Toggle::toggleShowRelationshipsActiveAreas: return "toggleShowRelationshipsActiveAreas";
    case Toggle::toggleShowRelationshipsBoundingRects: return "toggleShowRelationshipsBoundingRects";
    case Toggle::toggleDisableLoopsRemovalForRelationshipRouteAdjustment:
      return "toggleDisableLoopsRemovalForRelationshipRouteAdjustment";
  }
  toolwerk::fatalError__impossibleCase();
}

std::string_view pasteLocationActionCaseName(const PasteLocationAction& action) {
  if (action.is<PasteLocationAction::Reset>()) return "reset";
  if (action.is<PasteLocationAction::ChangeAfterClick>()) return "changeAfterClick";
  return "changeAfterCopyOrPaste";
}

std::string_view attachmentHighlightActionCaseName(const ElementAttachmentHighlightAction& action) {
  using Action = ElementAttachmentHighlightAction;
  if (action.is<Action::SetSource>()) return "setSource";
  if (action.is<Action::SetTarget>()) return "setTarget";
  if (action.is<Action::Reset>()) return "reset";
  if (action.is<Action::ResetSource>()) return "resetSource";
  return "resetTarget";
}

}  // namespace

std::string debugDescription(const DocumentInitAction& action) {
  // A theme's own text is only its case; its identifier names it.
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("DocumentInitAction")
      .addBodyComponent("palette", action.palette)
      .addBodyComponent("theme", action.theme.identifier())
      .build();
}

std::string debugDescription(const DocumentLoadAction& action) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("DocumentLoadAction")
      .addBodyComponent(action.documentContent)
      .build();
}

std::string debugDescription(const DynamicColorsChangeAction& action) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("DynamicColorsChangeAction")
      .addBodyComponent(action.colorSet)
      .build();
}

std::string debugDescription(const ContextMenuPositionMemorizationAction& action) {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent("ContextMenuPositionMemorizationAction")
      .addBodyComponent(action.position)
      .build();
}

std::string debugDescription(const RenameObjectTriggerAction&) {
  return toolwerk::DebugDescriptionBuilder().addLabelComponent("RenameObjectTriggerAction").build();
}

std::string debugDescription(const ZoomAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("ZoomAction").addLabelComponent(zoomActionCaseName(action));
  if (action.is<ZoomAction::ZoomIn>())
    builder.addBodyComponent("focusPoint", action.as<ZoomAction::ZoomIn>().focusPoint);
  else if (action.is<ZoomAction::ZoomOut>())
    builder.addBodyComponent("focusPoint", action.as<ZoomAction::ZoomOut>().focusPoint);
  else if (action.is<ZoomAction::ZoomToLevel>())
    builder.addBodyComponent(action.as<ZoomAction::ZoomToLevel>().index);
  return builder.build();
}

std::string debugDescription(const CursorAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("CursorAction").addLabelComponent(cursorActionCaseName(action));
  if (action.is<CursorAction::SetBase>())
    builder.addBodyComponent(action.as<CursorAction::SetBase>().cursor);
  else if (action.is<CursorAction::SetMomentary>())
    builder.addBodyComponent(action.as<CursorAction::SetMomentary>().cursor);
  return builder.build();
}

std::string debugDescription(const DebugAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("DebugAction").addLabelComponent(debugActionCaseName(action));
  if (action.is<DebugAction::ChangeDuplicationCursor>())
    builder.addBodyComponent("cursor", action.as<DebugAction::ChangeDuplicationCursor>().cursor);
  else if (action.is<DebugAction::ChangeElementHoverMenuTimerInterval>())
    builder.addBodyComponent("interval", action.as<DebugAction::ChangeElementHoverMenuTimerInterval>().interval);
  return builder.build();
}

std::string debugDescription(const PasteLocationAction& action) {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("PasteLocationAction").addLabelComponent(pasteLocationActionCaseName(action));
  if (action.is<PasteLocationAction::Reset>())
    builder.addBodyComponent("payloadIdentifier", action.as<PasteLocationAction::Reset>().payloadIdentifier);
  else if (action.is<PasteLocationAction::ChangeAfterClick>())
    builder.addBodyComponent("point", action.as<PasteLocationAction::ChangeAfterClick>().point);
  else
    builder.addBodyComponent("boundingRect", action.as<PasteLocationAction::ChangeAfterCopyOrPaste>().boundingRect);
  return builder.build();
}

std::string debugDescription(const ElementAttachmentHighlightAction& action) {
  using Action = ElementAttachmentHighlightAction;
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("ElementAttachmentHighlightAction").addLabelComponent(attachmentHighlightActionCaseName(action));
  if (action.is<Action::SetSource>())
    builder.addBodyComponent(action.as<Action::SetSource>().elementIdentifier);
  else if (action.is<Action::SetTarget>())
    builder.addBodyComponent(action.as<Action::SetTarget>().elementIdentifier);
  return builder.build();
}

std::string debugDescription(const DocumentRegularAction& action) {
  return action.visit([](const auto& payload) { return carriedActionDescription(payload); });
}

std::string debugDescription(const DocumentUndoableAction& action) {
  return action.visit([](const auto& record) { return carriedActionDescription(record); });
}

}  // namespace plexa_core
