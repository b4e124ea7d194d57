#pragma once

// Small events, requests and helpers shared by the event-handling tests.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/EventHandlingLoopIdentifier.h"
#include "plexa_core/store/CanvasHover.h"
#include "plexa_core/test_support/ScriptedEventHandler.h"

namespace plexa_core::events_test_support {

// A timer event that carries a label, so a test can tell which timer delivered it.
class LabelledTimerEvent final : public EventValue<LabelledTimerEvent, TimerEvent> {
 public:
  static constexpr std::string_view debugTypeName = "LabelledTimerEvent";
  explicit LabelledTimerEvent(std::string label) : label_(std::move(label)) {}
  const std::string& label() const { return label_; }
  std::string debugDescription() const override { return "LabelledTimerEvent(" + label_ + ")"; }

 private:
  std::string label_;
};

// A synchronisation event for the loops the test names.
class TargetedSyncEvent final : public EventValue<TargetedSyncEvent, SyncEvent> {
 public:
  static constexpr std::string_view debugTypeName = "TargetedSyncEvent";
  explicit TargetedSyncEvent(EventHandlingLoopIdentifierSet targets) : targets_(targets) {}
  EventHandlingLoopIdentifierSet identifiersOfTargetLoops() const override { return targets_; }
  std::string debugDescription() const override { return std::string(debugTypeName); }

 private:
  EventHandlingLoopIdentifierSet targets_;
};

// An event that only adopts `Event`.
class PlainTestEvent final : public EventValue<PlainTestEvent, Event> {
 public:
  static constexpr std::string_view debugTypeName = "PlainTestEvent";
  explicit PlainTestEvent(int number = 0) : number_(number) {}
  int number() const { return number_; }
  std::string debugDescription() const override { return std::string(debugTypeName); }

 private:
  int number_;
};

class NamedUIRequest final : public UIRequestValue<NamedUIRequest> {
 public:
  static constexpr std::string_view debugTypeName = "NamedUIRequest";
  explicit NamedUIRequest(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

class EventHandlingTestError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A hover action on the element, as handlers write them.
inline HoverAction hoverOnElement(const std::string& element) {
  return HoverAction::set(CanvasHover::element(ElementHover{toolwerk::IdentifierOf<plexa_model::Element>(element)}));
}

inline std::shared_ptr<test_support::ScriptedEventHandler> scriptedHandler(
    std::string name, const std::shared_ptr<test_support::EventHandlerCallLog>& log,
    bool requiresContinuousTracking = false, bool supportsAutoscroll = true) {
  return test_support::ScriptedEventHandler::make({std::move(name), requiresContinuousTracking, supportsAutoscroll, log});
}

// An output holding only a transition.
inline EventHandlerOutput transitionOutput(EventHandlerTransition transition) {
  EventHandlerOutput output;
  output.setTransition(std::move(transition));
  return output;
}

}  // namespace plexa_core::events_test_support
