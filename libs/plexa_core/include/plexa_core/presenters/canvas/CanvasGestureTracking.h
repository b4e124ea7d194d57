#pragma once

#include <initializer_list>

#include "plexa_core/events/EventDispatcher.h"
#include "plexa_core/events/EventHandler.h"
#include "plexa_core/events/EventHandlingLoop.h"

namespace plexa_core {

// True while a gesture holds the pointer: a loop's current handler tracks it continuously (a drag,
// a resize, a rubber band, a route being drawn). The canvas commands that change the document
// (undo, redo, cut, paste, duplicate, delete, the type, palette, rename and relationship
// commands) are refused meanwhile and their getters say no: the gesture's release would otherwise
// apply its own result on top of what they did. Opening the palette editor changes nothing by
// itself; it commits the gesture first and stays possible.
inline bool isGestureTrackingPointer(const EventDispatcher& dispatcher) {
  for (const EventHandlingLoop* loop : {&dispatcher.primaryLoop(), &dispatcher.secondaryLoop()})
    if (loop->currentHandler()->requiresContinuousTracking()) return true;
  return false;
}

}  // namespace plexa_core
