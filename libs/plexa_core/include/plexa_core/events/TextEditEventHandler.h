#pragma once

// In-place editing of a text on the canvas (an element's caption, a relationship label's
// caption, a new label). The handler is the primary loop's current handler for the whole edit:
// its activation begins the edit's session and shows the editor, the editor's changes become
// session updates, and every way out (commit or abort, a click outside, a right press, a drag
// entering, the interaction's termination, some commands) finishes the session, commits it when
// asked, hides the editor and goes back to the default handler. What is edited and which
// document actions express it is the subclass's: it hands the base its text instance and an
// actions builder.
//
// The handler keeps no state of its own: the edit lives in the document state's session and in
// the editor view, and the editor's place is read afresh from the canvas for every step that
// needs it.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "plexa_core/canvas/EditableTextInstance.h"
#include "plexa_core/canvas/TextEditorGeometry.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/TextEditorConfiguration.h"
#include "plexa_core/store/DocumentRegularAction.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_core/store/DocumentUndoableAction.h"

namespace plexa_core {

// The document actions of one kind of edit. Every function takes the document state as it is
// when the handler asks, and may throw (a missing object, a backward specification that cannot
// be computed); the handler lets the error through.
class TextEditEventHandlerActionsBuilder {
 public:
  virtual ~TextEditEventHandlerActionsBuilder() = default;

  // Starts the edit's session.
  virtual DocumentRegularAction buildSessionBeginAction(const DocumentState& state) const = 0;
  // Replaces the session's text by `newString`, the editor's whole new text.
  virtual DocumentRegularAction buildSessionUpdateAction(const DocumentState& state,
                                                         const std::string& newString) const = 0;
  // Ends the session.
  virtual DocumentRegularAction buildSessionFinishAction(const DocumentState& state) const = 0;
  // The undoable change that keeps the edit; none when there is nothing to keep.
  virtual std::optional<DocumentUndoableAction> buildCommitAction(const DocumentState& state) const = 0;

 protected:
  TextEditEventHandlerActionsBuilder() = default;
  TextEditEventHandlerActionsBuilder(const TextEditEventHandlerActionsBuilder&) = default;
  TextEditEventHandlerActionsBuilder& operator=(const TextEditEventHandlerActionsBuilder&) = default;
};

namespace text_edit_initial_selection_cases {
struct Request {
  TextEditorSelectionRequest request;
  bool operator==(const Request&) const = default;
};
struct ClickSequence {
  LeftMouseDownEvent doubleClickEvent;
  bool operator==(const ClickSequence& other) const;
};
}  // namespace text_edit_initial_selection_cases

// The editor's selection when it is shown, and whether later clicks of the opening click
// sequence change it.
class TextEditEventHandlerInitialSelectionBehavior {
 public:
  using Request = text_edit_initial_selection_cases::Request;
  using ClickSequence = text_edit_initial_selection_cases::ClickSequence;

  // The editor starts with this selection; clicks inside it belong to the view.
  static TextEditEventHandlerInitialSelectionBehavior request(TextEditorSelectionRequest request) {
    return TextEditEventHandlerInitialSelectionBehavior(Request{std::move(request)});
  }
  // The edit was opened by this double click: the caret goes where it was, and the third and
  // fourth clicks of the same sequence select the word and then everything.
  static TextEditEventHandlerInitialSelectionBehavior clickSequence(LeftMouseDownEvent doubleClickEvent) {
    return TextEditEventHandlerInitialSelectionBehavior(ClickSequence{std::move(doubleClickEvent)});
  }

  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(case_);
  }
  template <class Case>
  const Case* getIf() const {
    return std::get_if<Case>(&case_);
  }

  // The selection the editor is shown with.
  TextEditorSelectionRequest initialSelectionRequest() const;

  bool operator==(const TextEditEventHandlerInitialSelectionBehavior&) const = default;
  std::string debugDescription() const;

 private:
  using Case = std::variant<Request, ClickSequence>;
  explicit TextEditEventHandlerInitialSelectionBehavior(Case value) : case_(std::move(value)) {}
  Case case_;
};

// The canvas shows no edited text of the instance (the session did not start, or its object is
// gone).
class TextEditEventHandlerError : public std::runtime_error {
 public:
  enum class Case { instanceNotFoundInCanvas };

  static TextEditEventHandlerError instanceNotFoundInCanvas(EditableTextInstance instance) {
    return TextEditEventHandlerError(Case::instanceNotFoundInCanvas, std::move(instance));
  }

  Case caseValue() const { return case_; }
  const EditableTextInstance& instance() const { return instance_; }

 private:
  TextEditEventHandlerError(Case value, EditableTextInstance instance);

  Case case_;
  EditableTextInstance instance_;
};

// The base of every in-place text edit handler; a subclass names its type and passes its text
// instance, builder and initial selection.
class TextEditEventHandler : public EventHandler {
 public:
  TextEditEventHandler(EditableTextInstance textInstance,
                       std::shared_ptr<const TextEditEventHandlerActionsBuilder> actionsBuilder,
                       TextEditEventHandlerInitialSelectionBehavior initialSelectionBehavior);

  bool requiresContinuousTracking() const final { return false; }
  bool supportsAutoscroll() const final { return true; }

  // The session's begin, and a synchronisation event for the primary loop by which the handler
  // then shows the editor over the canvas the begin has changed.
  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

  const EditableTextInstance& textInstance() const { return textInstance_; }
  const TextEditEventHandlerActionsBuilder& actionsBuilder() const { return *actionsBuilder_; }
  const TextEditEventHandlerInitialSelectionBehavior& initialSelectionBehavior() const {
    return initialSelectionBehavior_;
  }

 private:
  // The editor's text and place as the canvas draws the edited text; throws
  // instanceNotFoundInCanvas when it shows none, and remembers that it did.
  TextEditorParameters editorParameters(const EventHandlingContext& context) const;
  [[noreturn]] void throwTextGone() const;

  EventHandlerOutput handleTextEditActivateSyncEvent(const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> handleTextEditEvent(const TextEditEvent& event,
                                                        const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> handleLeftMouseDownEvent(const LeftMouseDownEvent& event,
                                                             const EventPointer& pointer,
                                                             const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> handleZoomDidChangeEvent(const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> handleCanvasViewGeometryDidChangeEvent(const EventHandlingContext& context) const;
  // A zoom or a change of the view found no edited text to follow on the canvas.
  std::optional<EventHandlerOutput> handleViewChangeWithoutEditedText(const EventHandlingContext& context) const;
  std::optional<EventHandlerOutput> handleDocumentActionDispatchEvent(const DocumentActionDispatchEvent& event,
                                                                      const EventPointer& pointer,
                                                                      const EventHandlingContext& context) const;
  // Finishes the session, commits it when asked, hides the editor and hands over to the
  // default handler with the forwarded event.
  std::optional<EventHandlerOutput> handleTransitionToDefaultHandler(bool shouldCommit, EventPointer forwardedEvent,
                                                                     const EventHandlingContext& context) const;

  EditableTextInstance textInstance_;
  std::shared_ptr<const TextEditEventHandlerActionsBuilder> actionsBuilder_;
  TextEditEventHandlerInitialSelectionBehavior initialSelectionBehavior_;
  // Set once the edited text was found gone from the canvas (a command removed its object) and
  // that was reported: the commit that then cannot be built fails for the same reason, and a
  // failure is reported once.
  mutable bool reportedTextGone_ = false;
};

}  // namespace plexa_core
