#pragma once

// The harness around the loaded document for the duplication, element insertion and resize
// handler tests: a scripted default handler that hands over as the real one does (the test
// sets what it makes of an event), actions named for comparison, and the modifier flags used.
// The loaded document's elements lie at canvas (0, 0)-(108, 72), (144, 0)-(252, 72) and
// (288, 0)-(396, 72) (grid spacing 18, zoom 1, six grid units wide, sizing step 2).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventHandlingTestSupport.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/InputEvents.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/events/UIRequests.h"
#include "plexa_core/services/Timer.h"
#include "plexa_core/store/DocumentActions.h"
#include "plexa_core/store/SelectionActions.h"
#include "plexa_core/store/SessionActions.h"
#include "plexa_core/test_support/EventHandlingHarness.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"
#include "plexa_core/test_support/ServiceFakes.h"
#include "store/LoadedDocumentFixture.h"
#include "vellox/scene/Text.h"

namespace plexa_core::gesture_handlers_test_support {

inline const ModifierFlags noModifierFlags;
inline const ModifierFlags optionModifierFlag = ModifierFlags::option;

// "elementResizeSession.updateDelta", "duplicationSession.begin", "cursor.setBase",
// "undoable.duplication", ...
inline std::string gestureActionName(const DocumentAction& action) {
  if (action.isUndoable()) return "undoable." + std::string(action.undoable().caseName());
  if (!action.isRegular()) return std::string(action.caseName());
  const DocumentRegularAction& regular = action.regular();
  const std::string name(regular.caseName());
  if (regular.is<ElementResizeSessionAction>()) {
    const auto& resize = regular.as<ElementResizeSessionAction>();
    return name + (resize.is<ElementResizeSessionAction::Begin>()         ? ".begin"
                   : resize.is<ElementResizeSessionAction::UpdateDelta>() ? ".updateDelta"
                   : resize.is<ElementResizeSessionAction::UpdateAlignment>() ? ".updateAlignment"
                                                                              : ".finish");
  }
  if (regular.is<DuplicationSessionAction>()) {
    const auto& duplication = regular.as<DuplicationSessionAction>();
    return name + (duplication.is<DuplicationSessionAction::Begin>()    ? ".begin"
                   : duplication.is<DuplicationSessionAction::Update>() ? ".update"
                                                                         : ".finish");
  }
  if (regular.is<ElementInsertionSessionAction>()) {
    const auto& insertion = regular.as<ElementInsertionSessionAction>();
    return name + (insertion.is<ElementInsertionSessionAction::Begin>()                   ? ".begin"
                   : insertion.is<ElementInsertionSessionAction::UpdatePositionViaDrag>() ? ".updatePositionViaDrag"
                   : insertion.is<ElementInsertionSessionAction::UpdateTypeViaPalette>()  ? ".updateTypeViaPalette"
                                                                                           : ".finish");
  }
  if (regular.is<ElementCaptionEditSessionAction>()) {
    const auto& edit = regular.as<ElementCaptionEditSessionAction>();
    return name + (edit.is<ElementCaptionEditSessionAction::Begin>()    ? ".begin"
                   : edit.is<ElementCaptionEditSessionAction::Update>() ? ".update"
                                                                        : ".finish");
  }
  if (regular.is<CursorAction>()) {
    const auto& cursor = regular.as<CursorAction>();
    return name + (cursor.is<CursorAction::SetBase>()     ? ".setBase"
                   : cursor.is<CursorAction::ResetBase>() ? ".resetBase"
                                                          : ".momentary");
  }
  if (regular.is<SelectionAction>())
    return name + (regular.as<SelectionAction>().is<SelectionAction::Set>() ? ".set" : ".other");
  return name;
}

// The editor's whole text after typing `string`.
inline vellox::Text gestureTypedText(const std::string& string) {
  return vellox::Text(string, vellox::TextStyle{vellox::Font(vellox::FontName("F"), 13, std::nullopt, {}),
                                                vellox::TextAlignment::left, vellox::Color::black, std::nullopt,
                                                vellox::UnderlineStyle::none, std::nullopt,
                                                vellox::TextLineHeight::automatic()});
}

// The selection the last `show` request of the text editor asked for, if any was made.
inline std::optional<TextEditorSelectionRequest> lastEditorShowSelection(const std::vector<UIRequestPointer>& requests) {
  for (auto it = requests.rbegin(); it != requests.rend(); ++it) {
    const auto* editor = requestAs<TextEditorUIRequest>(**it);
    if (editor == nullptr) continue;
    if (const auto* show = editor->getIf<TextEditorUIRequest::Show>()) return show->configuration.selectionRequest();
  }
  return std::nullopt;
}

// A manual timer that counts its cancellations, so that a test sees a timer request's cancel
// even when the timer's event would reach no handler that shows it.
class CancelCountingTimer final : public Timer {
 public:
  CancelCountingTimer(double interval, std::function<void()> closure, std::shared_ptr<std::size_t> cancellations)
      : timer_(interval, std::move(closure)), cancellations_(std::move(cancellations)) {}
  void cancel() override {
    ++*cancellations_;
    timer_.cancel();
  }

 private:
  test_support::ManualTimer timer_;
  std::shared_ptr<std::size_t> cancellations_;
};

// The loaded document behind the harness. The scripted default handler hands the events that
// `makeGesture` answers for over to the handler it makes, forwarding the event.
struct GestureHandlersFixture {
  test_support::ManualMainQueue mainQueue;
  store_test_support::LoadedDocumentFixture document;
  std::shared_ptr<test_support::EventHandlerCallLog> log = std::make_shared<test_support::EventHandlerCallLog>();
  std::shared_ptr<test_support::ScriptedEventHandler> primary = events_test_support::scriptedHandler("Default", log);
  std::shared_ptr<test_support::ScriptedEventHandler> secondary =
      events_test_support::scriptedHandler("Secondary", log);
  std::shared_ptr<std::size_t> timerCancellations = std::make_shared<std::size_t>(0);
  test_support::EventHandlingHarness harness{
      *document.store, ErrorContext(document.errors),
      {primary, secondary,
       TimerFactory([cancellations = timerCancellations](double interval, std::function<void()> closure) {
         return std::unique_ptr<Timer>(std::make_unique<CancelCountingTimer>(interval, std::move(closure), cancellations));
       }),
       true}};
  // The gesture handler the default handler starts for an event, if any; it receives the event.
  std::function<std::shared_ptr<EventHandler>(const EventHandlerInput&)> makeGesture;
  std::size_t seenActions = 0;

  GestureHandlersFixture() {
    primary->onEvent = [this](const EventHandlerInput& input) -> std::optional<EventHandlerOutput> {
      if (!makeGesture) return std::nullopt;
      std::shared_ptr<EventHandler> handler = makeGesture(input);
      if (!handler) return std::nullopt;
      return events_test_support::transitionOutput(EventHandlerTransition::to(std::move(handler), input.event));
    };
  }

  const DocumentState& state() const { return document.state(); }
  // The events the default handler handled, leaving out its activations and deactivations.
  std::vector<std::string> defaultHandled() const {
    std::vector<std::string> handled;
    for (const std::string& entry : *log)
      if (entry.starts_with("Default.handle(")) handled.push_back(entry);
    return handled;
  }
  void select(const CanvasSelection& selection) { document.store->dispatch(SelectionAction::set(selection).wrapped()); }

  void press(vellox::Point at, ModifierFlags flags = noModifierFlags) { harness.handleEvent(LeftMouseDownEvent(at, flags, 1)); }
  void drag(vellox::Point to, ModifierFlags flags = noModifierFlags) { harness.handleEvent(LeftMouseDraggedEvent(to, flags)); }
  void release(vellox::Point at, ModifierFlags flags = noModifierFlags) { harness.handleEvent(LeftMouseUpEvent(at, flags)); }
  void changeModifiers(vellox::Point at, ModifierFlags flags) {
    harness.handleEvent(ModifierFlagsChangedEvent(at, flags));
  }

  // The actions dispatched since the last call, by name.
  std::vector<std::string> newActionNames() {
    std::vector<std::string> names;
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (; seenActions < actions.size(); ++seenActions) names.push_back(gestureActionName(actions[seenActions].action));
    return names;
  }
  // The last dispatched regular action of type A and case C.
  template <class A, class C>
  std::optional<C> lastAction() const {
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it) {
      if (!it->action.isRegular() || !it->action.regular().is<A>()) continue;
      const A& action = it->action.regular().as<A>();
      if (action.template is<C>()) return action.template as<C>();
    }
    return std::nullopt;
  }
  // The last dispatched undoable action holding an A.
  template <class A>
  std::optional<A> lastUndoable() const {
    const std::vector<DocumentTaggedAction>& actions = harness.dispatchedActions();
    for (auto it = actions.rbegin(); it != actions.rend(); ++it)
      if (it->action.isUndoable() && it->action.undoable().template is<A>()) return it->action.undoable().template as<A>();
    return std::nullopt;
  }
  std::size_t undoStepCount() const { return state().undoState.undoSteps().size(); }
};

}  // namespace plexa_core::gesture_handlers_test_support
