#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plexa_core/events/EventHandler.h"

namespace plexa_core::test_support {

// The calls handlers made, in order, shared by every handler that logs into it:
// "<name>.activate", "<name>.deactivate", "<name>.handle(<event type>)".
using EventHandlerCallLog = std::vector<std::string>;

// A handler whose answers the test writes as functions; without a function a call answers with
// no output. Its type name is the name it was given.
class ScriptedEventHandler final : public EventHandler {
 public:
  using HandleEvent = std::function<std::optional<EventHandlerOutput>(const EventHandlerInput&)>;
  using Transition = std::function<std::optional<EventHandlerTransitionOutput>(const EventHandlerTransitionInput&)>;

  struct Configuration {
    std::string name = "ScriptedEventHandler";
    bool requiresContinuousTracking = false;
    bool supportsAutoscroll = true;
    // Null: nothing is logged (benchmarks).
    std::shared_ptr<EventHandlerCallLog> log = nullptr;
  };

  explicit ScriptedEventHandler(Configuration configuration) : configuration_(std::move(configuration)) {}

  static std::shared_ptr<ScriptedEventHandler> make(Configuration configuration) {
    return std::make_shared<ScriptedEventHandler>(std::move(configuration));
  }

  HandleEvent onEvent;
  Transition onActivate;
  Transition onDeactivate;

  std::string_view typeName() const override { return configuration_.name; }
  bool requiresContinuousTracking() const override { return configuration_.requiresContinuousTracking; }
  bool supportsAutoscroll() const override { return configuration_.supportsAutoscroll; }

  std::optional<EventHandlerTransitionOutput> activate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerTransitionOutput> deactivate(const EventHandlerTransitionInput& input) override;
  std::optional<EventHandlerOutput> handleEvent(const EventHandlerInput& input) override;

 private:
  Configuration configuration_;
};

}  // namespace plexa_core::test_support
