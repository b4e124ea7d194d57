#pragma once

// The text-edit handlers through the dispatcher, on the loaded document (element "e0" at canvas
// (0, 0)-(108, 72) at zoom 1, label "l0" on "r0"). A scripted default handler hands over to the
// edit under test on a PlainTestEvent and records what reaches it afterwards.

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/canvas/TextEditorParametersVisitor.h"
#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/ElementCaptionEditEventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TextEditEventHandler.h"
#include "plexa_core/events/TextEditEvents.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/interaction/ElementCaptionEditSession.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"

namespace plexa_core::text_edit_test_support {

using events_test_support::PlainTestEvent;
using store_test_support::LoadedDocumentFixture;
using store_test_support::storeTestElement;
using test_support::ScriptedEventHandler;
using vellox::Point;
using Behavior = TextEditEventHandlerInitialSelectionBehavior;

inline const ModifierFlags textEditNoFlags;

// "elementCaptionEditSession.begin", "undoable.elementCaptionEdit", ...
inline std::string textEditActionName(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  std::string name(regular.caseName());
  if (regular.is<ElementCaptionEditSessionAction>()) {
    const auto& session = regular.as<ElementCaptionEditSessionAction>();
    return name + (session.is<ElementCaptionEditSessionAction::Begin>()    ? ".begin"
                   : session.is<ElementCaptionEditSessionAction::Update>() ? ".update"
                                                                           : ".finish");
  }
  if (regular.is<RelationshipLabelCaptionEditSessionAction>()) {
    const auto& session = regular.as<RelationshipLabelCaptionEditSessionAction>();
    return name + (session.is<RelationshipLabelCaptionEditSessionAction::Begin>()    ? ".begin"
                   : session.is<RelationshipLabelCaptionEditSessionAction::Update>() ? ".update"
                                                                                     : ".finish");
  }
  return name;
}

// "show", "updateSelection", "updateGeometry", "updateForZoom", "hide", or the request's type.
inline std::string textEditRequestName(const UIRequest& request) {
  const auto* editor = requestAs<TextEditorUIRequest>(request);
  if (editor == nullptr) return std::string(request.typeName());
  if (editor->is<TextEditorUIRequest::Show>()) return "show";
  if (editor->is<TextEditorUIRequest::UpdateSelection>()) return "updateSelection";
  if (editor->is<TextEditorUIRequest::UpdateGeometry>()) return "updateGeometry";
  if (editor->is<TextEditorUIRequest::UpdateForZoom>()) return "updateForZoom";
  return "hide";
}

inline vellox::Text textEditTyped(const std::string& string) {
  return vellox::Text(string, vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                                                vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                                vellox::UnderlineStyle::none, std::nullopt,
                                                vellox::TextLineHeight::automatic()});
}

struct TextEditFixture {
  test_support::ManualMainQueue mainQueue;
  LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<ScriptedEventHandler> primary = events_test_support::scriptedHandler("Default", log);
  std::shared_ptr<ScriptedEventHandler> secondary = events_test_support::scriptedHandler("Secondary", log);
  test_support::EventHandlingHarness harness{*document.store, ErrorContext(document.errors),
                                             {primary, secondary, std::nullopt, true}};
  std::shared_ptr<EventHandler> pendingEdit;
  std::size_t seenActions = 0;
  std::size_t seenRequests = 0;
  std::size_t seenLogEntries = 0;
  const EditableTextInstance e0Caption = EditableTextInstance::elementCaption(storeTestElement("e0"));

  TextEditFixture() {
    primary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (!eventIs<PlainTestEvent>(*input.event) || pendingEdit == nullptr) return std::nullopt;
      return events_test_support::transitionOutput(EventHandlerTransition::to(std::exchange(pendingEdit, nullptr)));
    };
  }

  const DocumentState& state() const { return document.state(); }

  // Makes the handler current the way other handlers do: by a transition of the default one.
  std::shared_ptr<EventHandler> open(std::shared_ptr<EventHandler> handler) {
    pendingEdit = handler;
    harness.handleEvent(PlainTestEvent());
    return handler;
  }
  std::shared_ptr<EventHandler> openE0(Behavior behavior) {
    return open(std::make_shared<ElementCaptionEditEventHandler>(storeTestElement("e0"), false, std::move(behavior)));
  }
  // The editor's will-change and did-change for the whole new text.
  void type(const std::string& string) {
    harness.handleEvent(TextEditWillChangeEvent(textEditTyped(string)));
    harness.handleEvent(TextEditDidChangeEvent(textEditTyped(string)));
  }
  // Hands the store's dispatched actions back to the dispatcher, as the next turn of the main
  // queue does.
  void runMainQueue() { mainQueue.scheduler().advance(); }

  bool editIsCurrent() { return harness.dispatcher().primaryLoop().currentHandler() != primary; }
  std::optional<TextEditorParameters> editorParameters() const {
    return extractTextEditorParameters(harness.canvas(), e0Caption);
  }

  std::vector<std::string> newActionNames() {
    std::vector<std::string> names;
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (; seenActions < actions.size(); ++seenActions) names.push_back(textEditActionName(actions[seenActions].action));
    return names;
  }
  std::vector<UIRequestPointer> newRequests() {
    const std::vector<UIRequestPointer>& requests = harness.uiRequests();
    std::vector<UIRequestPointer> fresh(requests.begin() + static_cast<std::ptrdiff_t>(seenRequests), requests.end());
    seenRequests = requests.size();
    return fresh;
  }
  std::vector<std::string> newRequestNames() {
    std::vector<std::string> names;
    for (const UIRequestPointer& request : newRequests()) names.push_back(textEditRequestName(*request));
    return names;
  }
  // What both default handlers handled since the last call, activations left out.
  std::vector<std::string> newDefaultHandled() {
    std::vector<std::string> handled;
    for (; seenLogEntries < log->size(); ++seenLogEntries) {
      const std::string& entry = (*log)[seenLogEntries];
      if (entry.find(".handle(") != std::string::npos && entry.find("PlainTestEvent") == std::string::npos)
        handled.push_back(entry);
    }
    return handled;
  }
  // Forgets everything so far.
  void settle() {
    newActionNames();
    newRequests();
    newDefaultHandled();
  }
};

inline const TextEditorUIRequest& textEditEditorRequest(const UIRequestPointer& request) {
  const auto* editor = requestAs<TextEditorUIRequest>(*request);
  if (editor == nullptr) throw std::logic_error("not a text editor request");
  return *editor;
}

}  // namespace plexa_core::text_edit_test_support
