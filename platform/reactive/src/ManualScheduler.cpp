#include "reactive/ManualScheduler.h"

#include <algorithm>
#include <iterator>

namespace reactive {

namespace {
using Ticks = std::chrono::nanoseconds;

// `now` moved by `interval`: a negative or undefined interval is none, and the clock saturates
// rather than overflowing.
Ticks later(Ticks now, ManualScheduler::Interval interval) {
  const double seconds = interval.count();
  const double room = std::chrono::duration<double>(Ticks::max() - now).count();
  if (!(seconds > 0)) return now;
  if (seconds >= room) return Ticks::max();
  return now + std::chrono::round<Ticks>(interval);
}
}  // namespace

ManualScheduler::ManualScheduler() : state_(std::make_shared<State>()) {}

ManualScheduler::~ManualScheduler() = default;

Disposable ManualScheduler::schedule(std::function<void()> action) {
  return schedule(Interval::zero(), std::move(action));
}

Disposable ManualScheduler::schedule(Interval delay, std::function<void()> action) {
  const Key key{later(state_->now, delay), state_->nextSequence++};
  state_->queue.emplace(key, std::move(action));
  return Disposable([weak = std::weak_ptr<State>(state_), key] {
    if (std::shared_ptr<State> state = weak.lock()) state->queue.erase(key);
  });
}

void ManualScheduler::advance() { runUntil(state_->now); }

void ManualScheduler::advance(Interval interval) {
  runUntil(later(state_->now, interval));
}

void ManualScheduler::run() {
  // Until the last due time, again for as long as the work schedules more beyond it.
  while (!state_->queue.empty()) runUntil(std::prev(state_->queue.end())->first.first);
}

void ManualScheduler::runUntil(Ticks deadline) {
  // Held locally: the work may drop the last reference to this scheduler.
  std::shared_ptr<State> state = state_;
  while (!state->queue.empty() && state->queue.begin()->first.first <= deadline) {
    auto node = state->queue.extract(state->queue.begin());
    state->now = std::max(state->now, node.key().first);
    node.mapped()();
  }
  state->now = std::max(state->now, deadline);
}

ManualScheduler::Interval ManualScheduler::currentTime() const {
  return std::chrono::duration_cast<Interval>(state_->now);
}

std::size_t ManualScheduler::pendingCount() const { return state_->queue.size(); }

}  // namespace reactive
