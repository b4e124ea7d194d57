#include "plexa_core/events/TextEditEventHandler.h"

#include <exception>
#include <string>

#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/store/DocumentState.h"
#include "plexa_model/diagram/Diagram.h"
#include "toolwerk/DebugDescription.h"
#include "toolwerk/FatalError.h"

namespace plexa_core {

bool text_edit_initial_selection_cases::ClickSequence::operator==(const ClickSequence& other) const {
  return doubleClickEvent.position() == other.doubleClickEvent.position() &&
         doubleClickEvent.modifierFlags() == other.doubleClickEvent.modifierFlags() &&
         doubleClickEvent.clickCount() == other.doubleClickEvent.clickCount();
}

TextEditorSelectionRequest TextEditEventHandlerInitialSelectionBehavior::initialSelectionRequest() const {
  if (const auto* sequence = getIf<ClickSequence>())
    return TextEditorSelectionRequest::putCaretAtPosition(sequence->doubleClickEvent.position());
  return std::get<Request>(case_).request;
}

std::string TextEditEventHandlerInitialSelectionBehavior::debugDescription() const {
  toolwerk::DebugDescriptionBuilder builder;
  builder.addLabelComponent("TextEditEventHandlerInitialSelectionBehavior");
  if (const auto* sequence = getIf<ClickSequence>())
    builder.addLabelComponent("clickSequence").addBodyComponent("doubleClickEvent", sequence->doubleClickEvent.debugDescription());
  else
    builder.addLabelComponent("request").addBodyComponent(std::get<Request>(case_).request);
  return builder.build();
}

namespace {

// Whether the object whose text is edited is still in the diagram; texts of other kinds count as
// gone.
bool diagramHoldsEditedObject(const plexa_model::Diagram& diagram, const EditableTextInstance& instance) {
  if (const auto* caption = instance.getIf<EditableTextInstance::ElementCaption>())
    return diagram.containsElement(caption->elementIdentifier);
  if (const auto* label = instance.getIf<EditableTextInstance::RelationshipLabel>())
    return diagram.containsRelationshipLabel(label->labelIdentifier);
  return false;
}

}  // namespace

TextEditEventHandlerError::TextEditEventHandlerError(Case value, EditableTextInstance instance)
    : std::runtime_error("text edit: no edited text on the canvas for " + instance.debugDescription()),
      case_(value),
      instance_(std::move(instance)) {}

TextEditEventHandler::TextEditEventHandler(EditableTextInstance textInstance,
                                           std::shared_ptr<const TextEditEventHandlerActionsBuilder> actionsBuilder,
                                           TextEditEventHandlerInitialSelectionBehavior initialSelectionBehavior)
    : textInstance_(std::move(textInstance)),
      actionsBuilder_(std::move(actionsBuilder)),
      initialSelectionBehavior_(std::move(initialSelectionBehavior)) {
  toolwerk::precondition(actionsBuilder_ != nullptr, "TextEditEventHandler needs an actions builder.");
}

std::optional<EventHandlerTransitionOutput> TextEditEventHandler::activate(const EventHandlerTransitionInput& input) {
  EventHandlerTransitionOutput output;
  output.addDocumentAction(actionsBuilder_->buildSessionBeginAction(input.context.documentState));
  output.addSyncEvent(TextEditActivateSyncEvent({EventHandlingLoopIdentifier::primary}));
  return output;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleEvent(const EventHandlerInput& input) {
  const Event& event = *input.event;
  const EventHandlingContext& context = input.context;
  if (eventIs<TextEditActivateSyncEvent>(event)) return handleTextEditActivateSyncEvent(context);
  if (const auto* textEdit = eventAs<TextEditEvent>(event)) return handleTextEditEvent(*textEdit, context);
  if (const auto* press = eventAs<LeftMouseDownEvent>(event)) return handleLeftMouseDownEvent(*press, input.event, context);
  if (eventIs<RightMouseDownEvent>(event) || eventIs<DraggingEnteredEvent>(event))
    return handleTransitionToDefaultHandler(true, input.event, context);
  if (const auto* terminate = eventAs<TerminateInteractionEvent>(event))
    return handleTransitionToDefaultHandler(terminate->caseValue() == TerminateInteractionEvent::Case::commit,
                                            input.event, context);
  if (eventIs<ZoomDidChangeEvent>(event)) return handleZoomDidChangeEvent(context);
  if (eventIs<CanvasViewGeometryDidChangeEvent>(event)) return handleCanvasViewGeometryDidChangeEvent(context);
  if (const auto* dispatch = eventAs<DocumentActionDispatchEvent>(event))
    return handleDocumentActionDispatchEvent(*dispatch, input.event, context);
  // Key events (the editor has the focus), drags, releases, timers, other synchronisation.
  return std::nullopt;
}

TextEditorParameters TextEditEventHandler::editorParameters(const EventHandlingContext& context) const {
  std::optional<TextEditorParameters> parameters = extractTextEditorParameters(context.canvas, textInstance_);
  if (!parameters) throwTextGone();
  return std::move(*parameters);
}

void TextEditEventHandler::throwTextGone() const {
  reportedTextGone_ = true;
  throw TextEditEventHandlerError::instanceNotFoundInCanvas(textInstance_);
}

EventHandlerOutput TextEditEventHandler::handleTextEditActivateSyncEvent(const EventHandlingContext& context) const {
  TextEditorParameters parameters = editorParameters(context);
  EventHandlerOutput output;
  output.addUIRequest(TextEditorUIRequest::show(TextEditorInitialConfiguration(
      std::move(parameters.text), std::move(parameters.geometry), initialSelectionBehavior_.initialSelectionRequest())));
  return output;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleTextEditEvent(const TextEditEvent& event,
                                                                            const EventHandlingContext& context) const {
  if (const auto* willChange = eventAs<TextEditWillChangeEvent>(event)) {
    EventHandlerOutput output;
    output.addDocumentAction(
        actionsBuilder_->buildSessionUpdateAction(context.documentState, willChange->newText().string()));
    return output;
  }
  if (eventIs<TextEditDidChangeEvent>(event)) {
    // The text itself is not read: the will-change's update has already put it on the canvas.
    EventHandlerOutput output;
    output.addUIRequest(TextEditorUIRequest::updateGeometry(editorParameters(context).geometry));
    return output;
  }
  if (eventIs<TextEditCommitEvent>(event)) return handleTransitionToDefaultHandler(true, nullptr, context);
  if (eventIs<TextEditAbortEvent>(event)) return handleTransitionToDefaultHandler(false, nullptr, context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleLeftMouseDownEvent(
    const LeftMouseDownEvent& event, const EventPointer& pointer, const EventHandlingContext& context) const {
  if (!textEditorContainsPoint(context.canvas, textInstance_, event.position()))
    // The default handler then handles the same click.
    return handleTransitionToDefaultHandler(true, pointer, context);
  if (!initialSelectionBehavior_.is<TextEditEventHandlerInitialSelectionBehavior::ClickSequence>()) return std::nullopt;
  std::optional<TextEditorSelectionRequest> selection;
  if (event.clickCount() == 3) selection = TextEditorSelectionRequest::selectWordAtPosition(event.position());
  if (event.clickCount() == 4) selection = TextEditorSelectionRequest::selectAll();
  if (!selection) return std::nullopt;
  EventHandlerOutput output;
  output.addUIRequest(TextEditorUIRequest::updateSelection(std::move(*selection)));
  return output;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleZoomDidChangeEvent(const EventHandlingContext& context) const {
  std::optional<TextEditorParameters> parameters = extractTextEditorParameters(context.canvas, textInstance_);
  if (!parameters) return handleViewChangeWithoutEditedText(context);
  EventHandlerOutput output;
  output.addUIRequest(TextEditorUIRequest::updateForZoom(std::move(parameters->geometry), parameters->text.style()));
  return output;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleCanvasViewGeometryDidChangeEvent(
    const EventHandlingContext& context) const {
  std::optional<TextEditorParameters> parameters = extractTextEditorParameters(context.canvas, textInstance_);
  if (!parameters) return handleViewChangeWithoutEditedText(context);
  EventHandlerOutput output;
  output.addUIRequest(TextEditorUIRequest::updateGeometry(std::move(parameters->geometry)));
  return output;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleViewChangeWithoutEditedText(
    const EventHandlingContext& context) const {
  // A text whose object is gone is reported, as for any step that needs the editor.
  if (!diagramHoldsEditedObject(context.documentState.diagram, textInstance_)) throwTextGone();
  // The object is there but the canvas drew no edited text of it at this scale: a zoom or scroll
  // is no edit, so the edit ends as a click elsewhere ends it, its text kept.
  return handleTransitionToDefaultHandler(true, nullptr, context);
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleDocumentActionDispatchEvent(
    const DocumentActionDispatchEvent& event, const EventPointer& pointer, const EventHandlingContext& context) const {
  const DocumentTaggedAction& dispatched = event.action();
  // Handlers' own actions, this one's included, never end the edit.
  if (dispatched.tag == DocumentActionSource::eventHandling) return std::nullopt;
  const DocumentAction& action = dispatched.action;
  if (action.isRegular()) {
    const DocumentRegularAction& regular = action.regular();
    // Forwarded so that the default handler opens the palette.
    if (regular.is<PaletteInteractionTriggerAction>()) return handleTransitionToDefaultHandler(true, pointer, context);
    // A rename during an edit ends it and starts no other.
    if (regular.is<DebugAction>() || regular.is<RenameObjectTriggerAction>())
      return handleTransitionToDefaultHandler(true, nullptr, context);
    return std::nullopt;
  }
  if (action.isUndoable() && action.undoable().is<ElementInsertionAction>() &&
      action.undoable().as<ElementInsertionAction>().isSample)
    return handleTransitionToDefaultHandler(true, nullptr, context);
  return std::nullopt;
}

std::optional<EventHandlerOutput> TextEditEventHandler::handleTransitionToDefaultHandler(
    bool shouldCommit, EventPointer forwardedEvent, const EventHandlingContext& context) const {
  // Both from the same state, before either is dispatched: the commit reads the session's last
  // text, which the finish then clears.
  DocumentRegularAction finish = actionsBuilder_->buildSessionFinishAction(context.documentState);
  EventHandlerOutput output;
  std::optional<DocumentUndoableAction> commit;
  if (shouldCommit) {
    try {
      commit = actionsBuilder_->buildCommitAction(context.documentState);
    } catch (...) {
      // The edit still ends: thrown, the error would leave the editor open with every later
      // Return, Escape or click retrying the same failing commit. Once the text was reported gone,
      // this is the same failure again.
      if (!reportedTextGone_) output.errorToReport = std::current_exception();
    }
  }
  output.addDocumentAction(std::move(finish));
  if (commit) output.addDocumentAction(std::move(*commit));
  output.addUIRequest(TextEditorUIRequest::hide());
  output.setTransition(EventHandlerTransition::toDefault(std::move(forwardedEvent)));
  return output;
}

}  // namespace plexa_core
