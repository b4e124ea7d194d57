#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "reactive/Scheduler.h"

namespace reactive {

// A main-queue stand-in for tests: work runs only when the test advances the clock, in order of
// due time and, for equal times, in the order it was scheduled. Nothing waits for real time.
class ManualScheduler final : public DateScheduler {
 public:
  ManualScheduler();
  ~ManualScheduler() override;

  using DateScheduler::schedule;
  Disposable schedule(std::function<void()> action) override;
  Disposable schedule(Interval delay, std::function<void()> action) override;

  // Runs the work that is due now, including work it schedules for now: one turn of the queue.
  void advance();
  // Moves the clock forward by `interval`, running due work at its own time along the way.
  void advance(Interval interval);
  // Runs all work, moving the clock to the time of the last.
  void run();

  // The time advanced so far.
  Interval currentTime() const;
  std::size_t pendingCount() const;

 private:
  using Ticks = std::chrono::nanoseconds;
  using Key = std::pair<Ticks, std::uint64_t>;  // due time, order of scheduling
  struct State {
    Ticks now{0};
    std::uint64_t nextSequence = 0;
    std::map<Key, std::function<void()>> queue;
  };

  void runUntil(Ticks deadline);

  std::shared_ptr<State> state_;
};

}  // namespace reactive
