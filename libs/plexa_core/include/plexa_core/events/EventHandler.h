#pragma once

// The contract between the event-handling loops and every handler: what a handler is handed
// (the event and a view of the current document state and canvas) and what it answers with
// (actions, user-interface requests, a timer request, synchronisation events and a hand-over
// to another handler). Handlers never act on the store or the view themselves.

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/TimerRequest.h"
#include "plexa_core/store/DocumentReducer.h"
#include "plexa_core/store/DocumentState.h"
#include "store/Actions.h"
#include "vellox/scene/Canvas.h"

namespace plexa_core {

// The document's current state and the canvas, for one handler call. It refers to them rather
// than copying them: a copy per mouse move would copy the diagram and the canvas content. Valid
// only during the call it is handed to.
struct EventHandlingContext {
  const DocumentState& documentState;
  const vellox::Canvas& canvas;
};

struct EventHandlerInput {
  EventPointer event;
  EventHandlingContext context;
};

struct EventHandlerTransitionInput {
  EventHandlingContext context;
};

class EventHandler;

// A hand-over to another handler of the same loop, optionally forwarding an event that the new
// handler then handles right after its activation.
class EventHandlerTransition {
 public:
  // The loop's default handler, forwarding nothing.
  static EventHandlerTransition toDefault() { return EventHandlerTransition(nullptr, nullptr); }
  static EventHandlerTransition toDefault(EventPointer forwardedEvent) {
    return EventHandlerTransition(nullptr, std::move(forwardedEvent));
  }
  // A null handler stops the program: it would silently mean the default handler.
  static EventHandlerTransition to(std::shared_ptr<EventHandler> handler, EventPointer forwardedEvent = nullptr);

  bool isToDefault() const { return target_ == nullptr; }
  // The handler that becomes current; null for the default handler.
  const std::shared_ptr<EventHandler>& target() const { return target_; }
  const EventPointer& forwardedEvent() const { return forwardedEvent_; }

 private:
  EventHandlerTransition(std::shared_ptr<EventHandler> target, EventPointer forwardedEvent)
      : target_(std::move(target)), forwardedEvent_(std::move(forwardedEvent)) {}

  std::shared_ptr<EventHandler> target_;
  EventPointer forwardedEvent_;
};

// What activation, deactivation and event handling have in common; the loop emits the parts in
// the order of the fields. Appends keep the order of the calls.
struct EventHandlerOutputParts {
  std::vector<DocumentAction> actions;
  std::vector<UIRequestPointer> uiRequests;
  std::optional<TimerRequest> timerRequest;
  std::vector<SyncEventPointer> syncEvents;
  // An error the handler reports without failing: the loop first carries out the rest of the
  // output (the transition included) and then hands the error to the error context. A handler
  // that must leave its gesture even though a step failed uses this instead of throwing.
  std::exception_ptr errorToReport;

  void addDocumentAction(DocumentAction action) { actions.push_back(std::move(action)); }
  // A per-feature regular or undoable action, wrapped into its document action case.
  template <class Action>
    requires store::RawActionOf<Action, DocumentRegularAction> || store::RawActionOf<Action, DocumentUndoableAction>
  void addAction(const Action& action) {
    actions.emplace_back(action.wrapped());
  }
  void addActionIfNotNil(const std::optional<DocumentRegularAction>& action) {
    if (action) actions.emplace_back(*action);
  }
  void addUIRequest(UIRequestPointer request) { uiRequests.push_back(std::move(request)); }
  template <class Request>
    requires std::derived_from<Request, UIRequest>
  void addUIRequest(Request request) {
    uiRequests.push_back(std::make_shared<const Request>(std::move(request)));
  }
  // Replaces the timer request: an output carries at most one.
  void setTimerRequest(std::optional<TimerRequest> request) { timerRequest = std::move(request); }
  void addSyncEvent(SyncEventPointer event) { syncEvents.push_back(std::move(event)); }
  template <class Sync>
    requires std::derived_from<Sync, SyncEvent>
  void addSyncEvent(Sync event) {
    syncEvents.push_back(std::make_shared<const Sync>(std::move(event)));
  }
  void addSyncEventIfNotNil(SyncEventPointer event) {
    if (event) syncEvents.push_back(std::move(event));
  }

  // Nothing to emit and no error.
  bool isEmpty() const {
    return actions.empty() && uiRequests.empty() && !timerRequest && syncEvents.empty() && !errorToReport;
  }
};

// What activation and deactivation return: no transition.
struct EventHandlerTransitionOutput : EventHandlerOutputParts {};

// What handling an event returns.
struct EventHandlerOutput : EventHandlerOutputParts {
  std::optional<EventHandlerTransition> transition;

  void setTransition(EventHandlerTransition value) { transition = std::move(value); }
};

// A handler of one loop. It lives while its loop holds it as default or current handler; state
// it keeps between events is its own. Failure is reported by throwing: the dispatcher ends the
// dispatch and captures the error.
class EventHandler {
 public:
  virtual ~EventHandler() = default;

  // The unqualified name of the handler's type, as the transition log shows it.
  virtual std::string_view typeName() const = 0;
  // While a handler that says so is current, the window tracks events continuously, and while
  // it is the primary loop's, the secondary loop takes only synchronisation events. Fixed per
  // handler type.
  virtual bool requiresContinuousTracking() const { return false; }
  // Fixed per handler type; false only while panning by drag.
  virtual bool supportsAutoscroll() const { return true; }

  virtual std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput&) { return std::nullopt; }
  virtual std::optional<EventHandlerTransitionOutput> deactivate(const EventHandlerTransitionInput&) { return std::nullopt; }
  // No output: the event changes nothing.
  virtual std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) = 0;

 protected:
  EventHandler() = default;
  EventHandler(const EventHandler&) = delete;
  EventHandler& operator=(const EventHandler&) = delete;
};

}  // namespace plexa_core
