#include "plexa_core/events/DefaultPrimaryLoopEventHandler.h"

// The default primary handler's answers to keys and to commands fed back by the dispatcher.

namespace plexa_core {

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleKeyEvent(const KeyEvent&,
                                                                                 const EventHandlingContext&) {
  return std::nullopt;
}

std::optional<EventHandlerOutput> DefaultPrimaryLoopEventHandler::handleDocumentActionDispatchEvent(
    const DocumentActionDispatchEvent&, const EventHandlingContext&) {
  return std::nullopt;
}

}  // namespace plexa_core
