#pragma once

// The refinements between `Event` and the concrete input events, by which handlers recognise
// families of events (any left-mouse event, any key event, any dragging event), and the small
// values input events carry.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "plexa_core/events/Event.h"
#include "plexa_core/events/Key.h"
#include "plexa_core/events/ModifierFlags.h"
#include "vellox/geometry/Point.h"

namespace plexa_core {

class PositionedEvent : public virtual Event {
 public:
  // In canvas coordinates once the event has reached the dispatcher.
  virtual vellox::Point position() const = 0;
};

class ModifierFlagsEvent : public virtual Event {
 public:
  virtual ModifierFlags modifierFlags() const = 0;

  // Every member of `flag` is held.
  bool containsFlag(ModifierFlags flag) const { return modifierFlags().contains(flag); }
};

class MouseEvent : public virtual ModifierFlagsEvent, public virtual PositionedEvent {};

class MouseDownEvent : public virtual MouseEvent {
 public:
  // 1 for a single click, 2 for a double click, and so on.
  virtual std::int64_t clickCount() const = 0;
};

class MouseDraggedEvent : public virtual MouseEvent {};
class MouseUpEvent : public virtual MouseEvent {};
class LeftMouseEvent : public virtual MouseEvent {};
class RightMouseEvent : public virtual MouseEvent {};
// Pointer movement without a button held, and the pointer entering or leaving the canvas view.
class MouseTrackingEvent : public virtual PositionedEvent {};

class KeyEvent : public virtual ModifierFlagsEvent {
 public:
  virtual Key key() const = 0;
};

// The start and end of a live scroll of the view around the canvas.
class ScrollEvent : public virtual ModifierFlagsEvent, public virtual PositionedEvent {};

// A drag of the application's drag payload over the canvas view.
class DraggingEvent : public virtual PositionedEvent {};

enum class MagnificationPhase { began, changed, ended, cancelled, unknown };
enum class PressureStage { idle, click, forceClick };

std::string_view toString(MagnificationPhase phase);
std::string_view toString(PressureStage stage);

// The phase bits of a platform gesture step, as the view layer reports them.
class GesturePhase {
 public:
  constexpr GesturePhase() = default;
  constexpr explicit GesturePhase(std::int64_t rawValue) : rawValue_(rawValue) {}
  constexpr GesturePhase(std::initializer_list<GesturePhase> members) {
    for (GesturePhase member : members) rawValue_ |= member.rawValue_;
  }

  static const GesturePhase began;
  static const GesturePhase stationary;
  static const GesturePhase changed;
  static const GesturePhase ended;
  static const GesturePhase cancelled;
  static const GesturePhase mayBegin;

  constexpr std::int64_t rawValue() const { return rawValue_; }
  constexpr bool contains(GesturePhase member) const { return (member.rawValue_ & ~rawValue_) == 0; }
  constexpr bool operator==(const GesturePhase&) const = default;

 private:
  std::int64_t rawValue_ = 0;
};

inline constexpr GesturePhase GesturePhase::began{1};
inline constexpr GesturePhase GesturePhase::stationary{2};
inline constexpr GesturePhase GesturePhase::changed{4};
inline constexpr GesturePhase GesturePhase::ended{8};
inline constexpr GesturePhase GesturePhase::cancelled{16};
inline constexpr GesturePhase GesturePhase::mayBegin{32};

// The first of began, changed, ended and cancelled that the phase holds; `unknown` for any other
// phase (stationary, may-begin, none).
MagnificationPhase magnificationPhase(GesturePhase platformPhase);

// Stage 1 is a click, stage 2 a force click, every other stage idle.
PressureStage pressureStage(std::int64_t platformStage);

}  // namespace plexa_core
