#include "reactive/Lifetime.h"

#include "reactive/detail/CallbackList.h"

namespace reactive {

namespace detail {
struct LifetimeState {
  detail::CallbackList<> endActions;
  bool ended = false;

  void end() {
    if (ended) return;
    ended = true;
    endActions.forEach();
    endActions.clear();
  }
};
}  // namespace detail

using detail::LifetimeState;

Lifetime::Token::Token() : state_(std::make_shared<LifetimeState>()) {}

Lifetime::Token::~Token() {
  // A local owner: an end action may release the last lifetime handle.
  if (std::shared_ptr<LifetimeState> state = std::move(state_)) state->end();
}

Lifetime::Token& Lifetime::Token::operator=(Token&& other) noexcept {
  if (this != &other) {
    std::shared_ptr<LifetimeState> previous = std::exchange(state_, std::move(other.state_));
    if (previous) previous->end();
  }
  return *this;
}

std::pair<Lifetime, Lifetime::Token> Lifetime::make() {
  Token token;
  Lifetime lifetime = token.lifetime();
  return {std::move(lifetime), std::move(token)};
}

bool Lifetime::hasEnded() const { return state_->ended; }

Disposable Lifetime::observeEnded(std::function<void()> action) const {
  if (state_->ended) {
    action();
    return Disposable();
  }
  const auto id = state_->endActions.add(std::move(action));
  return Disposable([weak = std::weak_ptr<LifetimeState>(state_), id] {
    if (std::shared_ptr<LifetimeState> state = weak.lock()) state->endActions.remove(id);
  });
}

const Lifetime& Lifetime::operator+=(Disposable disposable) const {
  observeEnded([disposable = std::move(disposable)] { disposable.dispose(); });
  return *this;
}

}  // namespace reactive
