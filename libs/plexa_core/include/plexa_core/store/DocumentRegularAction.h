#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/ElementAttachmentDisplayState.h"
#include "plexa_core/store/PasteLocationState.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"

namespace plexa_core {

// A document action that leaves no undo step, such as a load, a zoom or a cursor change. Each
// kind is a case whose tag is its index in `Case`. Callers dispatch the action type itself, which
// converts into its case.
class DocumentRegularAction {
 public:
  enum class Case {
    documentInit,
    documentLoad,
    dynamicColorsChange,
    movementSession,
    duplicationSession,
    pasteLocation,
    elementInsertionSession,
    elementResizeSession,
    elementCaptionEditSession,
    relationshipInsertionSession,
    relationshipRouteAdjustmentSession,
    relationshipReattachmentSession,
    relationshipLabelInsertionSession,
    relationshipLabelCaptionEditSession,
    relationshipLabelMovementSession,
    selection,
    selectionRect,
    hover,
    hoverMenuDisplay,
    elementAttachmentOverlayDisplay,
    elementAttachmentHighlight,
    contextMenuPositionMemorization,
    zoom,
    cursor,
    paletteInteractionTrigger,
    debug,
    renameObjectTrigger
  };
  using Payload = std::variant<DocumentInitAction,
                                                  DocumentLoadAction,
                                                  DynamicColorsChangeAction,
                                                  MovementSessionAction,
                                                  DuplicationSessionAction,
                                                  PasteLocationAction,
                                                  ElementInsertionSessionAction,
                                                  ElementResizeSessionAction,
                                                  ElementCaptionEditSessionAction,
                                                  RelationshipInsertionSessionAction,
                                                  RelationshipRouteAdjustmentSessionAction,
                                                  RelationshipReattachmentSessionAction,
                                                  RelationshipLabelInsertionSessionAction,
                                                  RelationshipLabelCaptionEditSessionAction,
                                                  RelationshipLabelMovementSessionAction,
                                                  SelectionAction,
                                                  SelectionRectAction,
                                                  HoverAction,
                                                  HoverMenuDisplayAction,
                                                  ElementAttachmentOverlayDisplayAction,
                                                  ElementAttachmentHighlightAction,
                                                  ContextMenuPositionMemorizationAction,
                                                  ZoomAction,
                                                  CursorAction,
                                                  PaletteInteractionTriggerAction,
                                                  DebugAction,
                                                  RenameObjectTriggerAction>;

  DocumentRegularAction(DocumentInitAction action) : value_(std::move(action)) {}
  DocumentRegularAction(DocumentLoadAction action) : value_(std::move(action)) {}
  DocumentRegularAction(DynamicColorsChangeAction action) : value_(std::move(action)) {}
  DocumentRegularAction(MovementSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(DuplicationSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(PasteLocationAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ElementInsertionSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ElementResizeSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ElementCaptionEditSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RelationshipInsertionSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RelationshipRouteAdjustmentSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RelationshipReattachmentSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RelationshipLabelInsertionSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RelationshipLabelCaptionEditSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RelationshipLabelMovementSessionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(SelectionAction action) : value_(std::move(action)) {}
  DocumentRegularAction(SelectionRectAction action) : value_(std::move(action)) {}
  DocumentRegularAction(HoverAction action) : value_(std::move(action)) {}
  DocumentRegularAction(HoverMenuDisplayAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ElementAttachmentOverlayDisplayAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ElementAttachmentHighlightAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ContextMenuPositionMemorizationAction action) : value_(std::move(action)) {}
  DocumentRegularAction(ZoomAction action) : value_(std::move(action)) {}
  DocumentRegularAction(CursorAction action) : value_(std::move(action)) {}
  DocumentRegularAction(PaletteInteractionTriggerAction action) : value_(std::move(action)) {}
  DocumentRegularAction(DebugAction action) : value_(std::move(action)) {}
  DocumentRegularAction(RenameObjectTriggerAction action) : value_(std::move(action)) {}

  Case caseValue() const { return static_cast<Case>(value_.index()); }
  // The case's index in `Case`.
  std::size_t tag() const { return value_.index(); }
  std::string_view caseName() const;

  template <class Action>
  bool is() const {
    return std::holds_alternative<Action>(value_);
  }
  // The payload of the case; asking for another case stops the program.
  template <class Action>
  const Action& as() const {
    const Action* payload = std::get_if<Action>(&value_);
    if (payload == nullptr) toolwerk::fatalError__impossibleCase();
    return *payload;
  }
  // The payload, as the type-erased form the store hands to observers.
  const Payload& unwrapped() const { return value_; }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), value_);
  }

 private:
  Payload value_;
};

}  // namespace plexa_core
