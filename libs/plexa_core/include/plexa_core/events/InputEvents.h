#pragma once

// The input events the canvas view builds from platform input, in its own coordinates; the
// presenter moves each into canvas coordinates with `translated` before the dispatcher sees it.
// Events are immutable: every field is read through its accessor, and `withPosition` makes a
// new event.

#include <cstdint>
#include <string>
#include <utility>

#include "plexa_core/events/DragPayload.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/InputEventKinds.h"
#include "plexa_core/events/Key.h"
#include "plexa_core/events/ModifierFlags.h"
#include "toolwerk/DebugDescription.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

// A press of either button: position, modifier flags and click count.
template <class Self, class Button>
class MouseDownEventValue : public EventValue<Self, Button, MouseDownEvent> {
 public:
  MouseDownEventValue(vellox::Point position, ModifierFlags modifierFlags, std::int64_t clickCount)
      : position_(position), modifierFlags_(modifierFlags), clickCount_(clickCount) {}

  vellox::Point position() const final { return position_; }
  ModifierFlags modifierFlags() const final { return modifierFlags_; }
  std::int64_t clickCount() const final { return clickCount_; }

  Self withPosition(vellox::Point position) const { return Self(position, modifierFlags_, clickCount_); }
  std::string debugDescription() const final;

 private:
  vellox::Point position_;
  ModifierFlags modifierFlags_;
  std::int64_t clickCount_;
};

// An event with a position and modifier flags only.
template <class Self, class... Interfaces>
class PositionAndFlagsEventValue : public EventValue<Self, Interfaces...> {
 public:
  PositionAndFlagsEventValue(vellox::Point position, ModifierFlags modifierFlags)
      : position_(position), modifierFlags_(modifierFlags) {}

  vellox::Point position() const final { return position_; }
  ModifierFlags modifierFlags() const final { return modifierFlags_; }

  Self withPosition(vellox::Point position) const { return Self(position, modifierFlags_); }
  std::string debugDescription() const final;

 private:
  vellox::Point position_;
  ModifierFlags modifierFlags_;
};

// An event with a position only.
template <class Self, class... Interfaces>
class PositionEventValue : public EventValue<Self, Interfaces...> {
 public:
  explicit PositionEventValue(vellox::Point position) : position_(position) {}

  vellox::Point position() const final { return position_; }

  Self withPosition(vellox::Point position) const { return Self(position); }
  std::string debugDescription() const final;

 private:
  vellox::Point position_;
};

// A key going down or up; keys have no position, so translation leaves them unchanged.
template <class Self>
class KeyEventValue : public EventValue<Self, KeyEvent> {
 public:
  KeyEventValue(Key key, ModifierFlags modifierFlags) : key_(key), modifierFlags_(modifierFlags) {}

  Key key() const final { return key_; }
  ModifierFlags modifierFlags() const final { return modifierFlags_; }

  std::string debugDescription() const final;

 private:
  Key key_;
  ModifierFlags modifierFlags_;
};

class LeftMouseDownEvent final : public MouseDownEventValue<LeftMouseDownEvent, LeftMouseEvent> {
 public:
  static constexpr std::string_view debugTypeName = "LeftMouseDownEvent";
  using MouseDownEventValue::MouseDownEventValue;
};

class LeftMouseDraggedEvent final
    : public PositionAndFlagsEventValue<LeftMouseDraggedEvent, LeftMouseEvent, MouseDraggedEvent> {
 public:
  static constexpr std::string_view debugTypeName = "LeftMouseDraggedEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

class LeftMouseUpEvent final : public PositionAndFlagsEventValue<LeftMouseUpEvent, LeftMouseEvent, MouseUpEvent> {
 public:
  static constexpr std::string_view debugTypeName = "LeftMouseUpEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

class RightMouseDownEvent final : public MouseDownEventValue<RightMouseDownEvent, RightMouseEvent> {
 public:
  static constexpr std::string_view debugTypeName = "RightMouseDownEvent";
  using MouseDownEventValue::MouseDownEventValue;
};

class RightMouseDraggedEvent final
    : public PositionAndFlagsEventValue<RightMouseDraggedEvent, RightMouseEvent, MouseDraggedEvent> {
 public:
  static constexpr std::string_view debugTypeName = "RightMouseDraggedEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

class RightMouseUpEvent final
    : public PositionAndFlagsEventValue<RightMouseUpEvent, RightMouseEvent, MouseUpEvent> {
 public:
  static constexpr std::string_view debugTypeName = "RightMouseUpEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

// The pointer moved over the canvas view with no button held.
class MouseMovedEvent final
    : public PositionAndFlagsEventValue<MouseMovedEvent, MouseTrackingEvent, ModifierFlagsEvent> {
 public:
  static constexpr std::string_view debugTypeName = "MouseMovedEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

// Entering and leaving carry no modifier flags.
class MouseEnteredEvent final : public PositionEventValue<MouseEnteredEvent, MouseTrackingEvent> {
 public:
  static constexpr std::string_view debugTypeName = "MouseEnteredEvent";
  using PositionEventValue::PositionEventValue;
};

class MouseExitedEvent final : public PositionEventValue<MouseExitedEvent, MouseTrackingEvent> {
 public:
  static constexpr std::string_view debugTypeName = "MouseExitedEvent";
  using PositionEventValue::PositionEventValue;
};

class KeyDownEvent final : public KeyEventValue<KeyDownEvent> {
 public:
  static constexpr std::string_view debugTypeName = "KeyDownEvent";
  using KeyEventValue::KeyEventValue;
};

class KeyUpEvent final : public KeyEventValue<KeyUpEvent> {
 public:
  static constexpr std::string_view debugTypeName = "KeyUpEvent";
  using KeyEventValue::KeyEventValue;
};

// The held modifier keys changed: `modifierFlags` is the new set, `position` the pointer.
class ModifierFlagsChangedEvent final
    : public PositionAndFlagsEventValue<ModifierFlagsChangedEvent, ModifierFlagsEvent, PositionedEvent> {
 public:
  static constexpr std::string_view debugTypeName = "ModifierFlagsChangedEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

class ScrollWillStartEvent final : public PositionAndFlagsEventValue<ScrollWillStartEvent, ScrollEvent> {
 public:
  static constexpr std::string_view debugTypeName = "ScrollWillStartEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

class ScrollDidEndEvent final : public PositionAndFlagsEventValue<ScrollDidEndEvent, ScrollEvent> {
 public:
  static constexpr std::string_view debugTypeName = "ScrollDidEndEvent";
  using PositionAndFlagsEventValue::PositionAndFlagsEventValue;
};

// One step of a trackpad pinch; `magnification` is this step's change.
class MagnificationEvent final : public EventValue<MagnificationEvent, ModifierFlagsEvent, PositionedEvent> {
 public:
  static constexpr std::string_view debugTypeName = "MagnificationEvent";

  MagnificationEvent(vellox::Point position, ModifierFlags modifierFlags, float magnification, MagnificationPhase phase)
      : position_(position), modifierFlags_(modifierFlags), magnification_(magnification), phase_(phase) {}

  vellox::Point position() const override { return position_; }
  ModifierFlags modifierFlags() const override { return modifierFlags_; }
  float magnification() const { return magnification_; }
  MagnificationPhase phase() const { return phase_; }

  MagnificationEvent withPosition(vellox::Point position) const {
    return MagnificationEvent(position, modifierFlags_, magnification_, phase_);
  }
  std::string debugDescription() const override;

 private:
  vellox::Point position_;
  ModifierFlags modifierFlags_;
  float magnification_;
  MagnificationPhase phase_;
};

// The pressure on a force-sensing trackpad changed.
class PressureEvent final : public EventValue<PressureEvent, ModifierFlagsEvent, PositionedEvent> {
 public:
  static constexpr std::string_view debugTypeName = "PressureEvent";

  PressureEvent(vellox::Point position, ModifierFlags modifierFlags, float pressure, PressureStage stage)
      : position_(position), modifierFlags_(modifierFlags), pressure_(pressure), stage_(stage) {}

  vellox::Point position() const override { return position_; }
  ModifierFlags modifierFlags() const override { return modifierFlags_; }
  float pressure() const { return pressure_; }
  PressureStage stage() const { return stage_; }

  PressureEvent withPosition(vellox::Point position) const {
    return PressureEvent(position, modifierFlags_, pressure_, stage_);
  }
  std::string debugDescription() const override;

 private:
  vellox::Point position_;
  ModifierFlags modifierFlags_;
  float pressure_;
  PressureStage stage_;
};

// A drag carrying the application's payload entered the canvas view. Drags without the payload
// make no dragging events at all.
class DraggingEnteredEvent final : public EventValue<DraggingEnteredEvent, DraggingEvent> {
 public:
  static constexpr std::string_view debugTypeName = "DraggingEnteredEvent";

  DraggingEnteredEvent(vellox::Point position, DragPayload payload) : position_(position), payload_(std::move(payload)) {}

  vellox::Point position() const override { return position_; }
  const DragPayload& payload() const { return payload_; }

  DraggingEnteredEvent withPosition(vellox::Point position) const { return DraggingEnteredEvent(position, payload_); }
  std::string debugDescription() const override;

 private:
  vellox::Point position_;
  DragPayload payload_;
};

class DraggingUpdatedEvent final : public PositionEventValue<DraggingUpdatedEvent, DraggingEvent> {
 public:
  static constexpr std::string_view debugTypeName = "DraggingUpdatedEvent";
  using PositionEventValue::PositionEventValue;
};

class DraggingExitedEvent final : public PositionEventValue<DraggingExitedEvent, DraggingEvent> {
 public:
  static constexpr std::string_view debugTypeName = "DraggingExitedEvent";
  using PositionEventValue::PositionEventValue;
};

class DraggingPerformedEvent final : public PositionEventValue<DraggingPerformedEvent, DraggingEvent> {
 public:
  static constexpr std::string_view debugTypeName = "DraggingPerformedEvent";
  using PositionEventValue::PositionEventValue;
};

template <class Self, class Button>
std::string MouseDownEventValue<Self, Button>::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(Self::debugTypeName)
      .addBodyComponent("position", position_)
      .addBodyComponent("modifierFlags", modifierFlags_)
      .addBodyComponent("clickCount", clickCount_)
      .build();
}

template <class Self, class... Interfaces>
std::string PositionAndFlagsEventValue<Self, Interfaces...>::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(Self::debugTypeName)
      .addBodyComponent("position", position_)
      .addBodyComponent("modifierFlags", modifierFlags_)
      .build();
}

template <class Self, class... Interfaces>
std::string PositionEventValue<Self, Interfaces...>::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(Self::debugTypeName)
      .addBodyComponent("position", position_)
      .build();
}

template <class Self>
std::string KeyEventValue<Self>::debugDescription() const {
  return toolwerk::DebugDescriptionBuilder()
      .addLabelComponent(Self::debugTypeName)
      .addBodyComponent("key", key_)
      .addBodyComponent("modifierFlags", modifierFlags_)
      .build();
}

}  // namespace plexa_core
