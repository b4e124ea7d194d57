#pragma once

// The base interfaces of event handling's values: events, with their synchronisation and timer
// refinements, and the user-interface requests handlers send back to the view. Both families
// are open: a feature adds its own types without touching these. Values travel as shared
// pointers to const, so an event forwarded or re-dispatched is never copied.

#include <concepts>
#include <memory>
#include <string>
#include <string_view>

#include "plexa_core/events/EventHandlingLoopIdentifier.h"
#include "vellox/geometry/Vector.h"

namespace plexa_core {

class Event {
 public:
  virtual ~Event() = default;

  // The unqualified name of the concrete type ("LeftMouseDownEvent").
  virtual std::string_view typeName() const = 0;
  virtual std::string debugDescription() const = 0;
  // A new event of the same type moved by the vector; an event without a position comes back
  // equal to this one.
  virtual std::shared_ptr<const Event> translatedEvent(const vellox::Vector& vector) const = 0;

 protected:
  Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;
};

using EventPointer = std::shared_ptr<const Event>;

// An event a handler sends to the loops it names; it is dispatched at once, inside the handling
// that produced it.
class SyncEvent : public virtual Event {
 public:
  virtual EventHandlingLoopIdentifierSet identifiersOfTargetLoops() const = 0;
};

using SyncEventPointer = std::shared_ptr<const SyncEvent>;

// An event a timer delivers that a handler asked for.
class TimerEvent : public virtual Event {};

using TimerEventPointer = std::shared_ptr<const TimerEvent>;

// The event as the refinement or concrete type, or null when it is none.
template <class Refinement>
  requires std::derived_from<Refinement, Event>
const Refinement* eventAs(const Event& event) {
  return dynamic_cast<const Refinement*>(&event);
}

template <class Refinement>
  requires std::derived_from<Refinement, Event>
bool eventIs(const Event& event) {
  return eventAs<Refinement>(event) != nullptr;
}

// The shared part of every concrete event type: its name, and translation into a new value of
// the same type. `Self` names itself with `static constexpr std::string_view debugTypeName` and
// writes its own debugDescription. A type with a position (`position()` and
// `withPosition(Point)`) is translated by moving the position; any other is unchanged. A type
// may define its own `translated`, which hides this one.
template <class Self, class... Interfaces>
class EventValue : public Interfaces... {
 public:
  std::string_view typeName() const final { return Self::debugTypeName; }

  Self translated(const vellox::Vector& vector) const {
    const Self& self = static_cast<const Self&>(*this);
    if constexpr (requires { self.withPosition(self.position()); })
      return self.withPosition(self.position().translated(vector));
    else
      return self;
  }

  std::shared_ptr<const Event> translatedEvent(const vellox::Vector& vector) const final {
    return std::make_shared<const Self>(static_cast<const Self&>(*this).translated(vector));
  }
};

// A request from event handling to the view layer (a beep, the text editor, a scroll, ...).
// Requests are made in canvas coordinates; the presenter moves each into view coordinates.
class UIRequest {
 public:
  virtual ~UIRequest() = default;

  virtual std::string_view typeName() const = 0;
  // A new request of the same type moved by the vector.
  virtual std::shared_ptr<const UIRequest> translatedRequest(const vellox::Vector& vector) const = 0;

 protected:
  UIRequest() = default;
  UIRequest(const UIRequest&) = default;
  UIRequest& operator=(const UIRequest&) = default;
};

using UIRequestPointer = std::shared_ptr<const UIRequest>;

// The shared part of a concrete request type; like EventValue, a type without anything to move
// is translated into an equal copy unless it defines `translated` itself.
template <class Self>
class UIRequestValue : public UIRequest {
 public:
  std::string_view typeName() const final { return Self::debugTypeName; }

  Self translated(const vellox::Vector&) const { return static_cast<const Self&>(*this); }

  std::shared_ptr<const UIRequest> translatedRequest(const vellox::Vector& vector) const final {
    return std::make_shared<const Self>(static_cast<const Self&>(*this).translated(vector));
  }
};

template <class Request>
  requires std::derived_from<Request, UIRequest>
const Request* requestAs(const UIRequest& request) {
  return dynamic_cast<const Request*>(&request);
}

}  // namespace plexa_core
