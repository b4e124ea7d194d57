#pragma once

#include <concepts>
#include <functional>

namespace plexa_core {

// A one-shot timer, started when it is made (`T(interval, closure)`, the interval in seconds):
// after the interval it calls the closure once, on the thread that started it.
//
// Destroying a timer cancels it: its closure usually points into the owner that holds the
// timer, and a timer that outlived its owner would call into freed memory.
class Timer {
 public:
  virtual ~Timer() = default;
  // The closure is not called afterwards.
  virtual void cancel() = 0;

 protected:
  Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
};

// A timer type the event handling can make its timers of.
template <class T>
concept TimerType = std::derived_from<T, Timer> && std::constructible_from<T, double, std::function<void()>>;

}  // namespace plexa_core
