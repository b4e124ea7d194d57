#include "reactive/ManualScheduler.h"

#include <algorithm>

namespace reactive {

ManualScheduler::ManualScheduler() : state_(std::make_shared<State>()) {}

ManualScheduler::~ManualScheduler() = default;

Disposable ManualScheduler::schedule(std::function<void()> action) {
  return schedule(Interval::zero(), std::move(action));
}

Disposable ManualScheduler::schedule(Interval delay, std::function<void()> action) {
  const Ticks offset = std::max(Ticks::zero(), std::chrono::round<Ticks>(delay));
  const Key key{state_->now + offset, state_->nextSequence++};
  state_->queue.emplace(key, std::move(action));
  return Disposable([weak = std::weak_ptr<State>(state_), key] {
    if (std::shared_ptr<State> state = weak.lock()) state->queue.erase(key);
  });
}

void ManualScheduler::advance() { runUntil(state_->now); }

void ManualScheduler::advance(Interval interval) {
  runUntil(state_->now + std::max(Ticks::zero(), std::chrono::round<Ticks>(interval)));
}

void ManualScheduler::run() { runUntil(Ticks::max()); }

void ManualScheduler::runUntil(Ticks deadline) {
  // Held locally: the work may drop the last reference to this scheduler.
  std::shared_ptr<State> state = state_;
  while (!state->queue.empty() && state->queue.begin()->first.first <= deadline) {
    auto node = state->queue.extract(state->queue.begin());
    state->now = std::max(state->now, node.key().first);
    node.mapped()();
  }
  if (deadline != Ticks::max()) state->now = std::max(state->now, deadline);
}

ManualScheduler::Interval ManualScheduler::currentTime() const {
  return std::chrono::duration_cast<Interval>(state_->now);
}

std::size_t ManualScheduler::pendingCount() const { return state_->queue.size(); }

}  // namespace reactive
