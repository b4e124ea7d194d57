#include "plexa_core/test_support/ScriptedEventHandler.h"

#include <string>

namespace plexa_core::test_support {

std::optional<EventHandlerTransitionOutput> ScriptedEventHandler::activate(const EventHandlerTransitionInput& input) {
  if (configuration_.log) configuration_.log->push_back(configuration_.name + ".activate");
  return onActivate ? onActivate(input) : std::nullopt;
}

std::optional<EventHandlerTransitionOutput> ScriptedEventHandler::deactivate(const EventHandlerTransitionInput& input) {
  if (configuration_.log) configuration_.log->push_back(configuration_.name + ".deactivate");
  return onDeactivate ? onDeactivate(input) : std::nullopt;
}

std::optional<EventHandlerOutput> ScriptedEventHandler::handleEvent(const EventHandlerInput& input) {
  if (configuration_.log)
    configuration_.log->push_back(configuration_.name + ".handle(" + std::string(input.event->typeName()) + ")");
  return onEvent ? onEvent(input) : std::nullopt;
}

}  // namespace plexa_core::test_support
