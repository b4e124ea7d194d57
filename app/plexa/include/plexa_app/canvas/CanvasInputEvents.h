#pragma once

// The pieces of turning Qt input into the core's event values: modifier flags, keys and click
// counts. Ctrl is the core's command, Alt its option and Meta its control; every other modifier
// (keypad, group switch, caps lock) is ignored.

#include <cstdint>
#include <optional>

#include "plexa_core/events/Key.h"
#include "plexa_core/events/ModifierFlags.h"

#include <QPointF>
#include <Qt>

namespace plexa_app {

plexa_core::ModifierFlags modifierFlagsFromQt(Qt::KeyboardModifiers modifiers);

// The core's key of a Qt key code; `other` for every key outside its table.
plexa_core::Key coreKeyFromQt(int qtKey);

// Keys whose press or release only changes the held modifiers (Shift, Ctrl, Alt, Meta, AltGr,
// Super, Caps Lock, ...): they give a modifier change, never a key event.
bool isModifierOnlyKey(int qtKey);
// The modifier a modifier key holds; no modifier for the others (Caps Lock).
Qt::KeyboardModifier modifierOfKey(int qtKey);

// Counts the clicks of a multiple click, as the window system counts them elsewhere: a press of
// the same button within the double-click interval of the previous press and near it continues
// the count, anything else starts at 1. Qt's own double-click event is a press like any other.
class CanvasClickCounter {
 public:
  // The application's double-click interval and distance.
  CanvasClickCounter();
  CanvasClickCounter(int intervalMilliseconds, qreal maximumDistance);

  // The click count of a press at a position in global coordinates, at an event timestamp in
  // milliseconds.
  std::int64_t press(Qt::MouseButton button, QPointF globalPosition, std::uint64_t timestamp);

 private:
  int intervalMilliseconds_;
  qreal maximumDistance_;
  std::optional<Qt::MouseButton> lastButton_;
  QPointF lastPosition_;
  std::uint64_t lastTimestamp_ = 0;
  std::int64_t count_ = 0;
};

}  // namespace plexa_app
