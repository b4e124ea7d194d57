#pragma once

// How handlers ask for something to happen later: a timer request in their output, which the
// dispatcher turns into a one-shot timer whose event is then dispatched like any other.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "plexa_core/events/Event.h"
#include "plexa_core/services/Timer.h"
#include "plexa_model/grid/TaggedUnion.h"

namespace plexa_core {

// A timer slot: at most one live timer per identifier.
enum class TimerIdentifier { updateHoverMenuDisplayState };

std::string_view toString(TimerIdentifier identifier);

namespace timer_request_kind_cases {
struct Schedule {
  double interval = 0;  // seconds
  TimerEventPointer event;
};
struct Cancel {};
}  // namespace timer_request_kind_cases

class TimerRequestKind
    : public plexa_model::TaggedUnion<timer_request_kind_cases::Schedule, timer_request_kind_cases::Cancel> {
 public:
  using Schedule = timer_request_kind_cases::Schedule;
  using Cancel = timer_request_kind_cases::Cancel;

  // Start a timer that delivers `event` after `interval` seconds, replacing the identifier's
  // timer if it has one.
  static TimerRequestKind schedule(double interval, TimerEventPointer event) {
    return TimerRequestKind(Schedule{interval, std::move(event)});
  }
  // Stop the identifier's timer, if any.
  static TimerRequestKind cancel() { return TimerRequestKind(Cancel{}); }

 private:
  using TaggedUnion::TaggedUnion;
};

struct TimerRequest {
  TimerIdentifier identifier;
  TimerRequestKind kind;
};

// Makes the timers of the timer type the application supplies; each is running when made.
class TimerFactory {
 public:
  using CreateTimer = std::function<std::unique_ptr<Timer>(double interval, std::function<void()> closure)>;

  template <TimerType T>
  static TimerFactory ofType() {
    return TimerFactory([](double interval, std::function<void()> closure) -> std::unique_ptr<Timer> {
      return std::make_unique<T>(interval, std::move(closure));
    });
  }

  explicit TimerFactory(CreateTimer createTimer) : createTimer_(std::move(createTimer)) {}

  // A started timer that calls `closure` once after `interval` seconds, unless it is cancelled
  // or destroyed first.
  std::unique_ptr<Timer> createTimer(double interval, std::function<void()> closure) const {
    return createTimer_(interval, std::move(closure));
  }

 private:
  CreateTimer createTimer_;
};

}  // namespace plexa_core
