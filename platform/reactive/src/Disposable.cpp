#include "reactive/Disposable.h"

#include <utility>

namespace reactive {

Disposable::Disposable(std::function<void()> action)
    : state_(std::make_shared<State>(State{std::move(action), false})) {}

void Disposable::dispose() const {
  if (!state_ || state_->disposed) return;
  state_->disposed = true;
  // Taken out first: the action may dispose this handle again, or drop the last copy of it.
  std::function<void()> action = std::exchange(state_->action, nullptr);
  if (action) action();
}

bool Disposable::isDisposed() const { return !state_ || state_->disposed; }

CompositeDisposable::CompositeDisposable() : state_(std::make_shared<State>()) {}

void CompositeDisposable::add(Disposable disposable) const {
  if (state_->disposed) {
    disposable.dispose();
    return;
  }
  state_->parts.push_back(std::move(disposable));
}

void CompositeDisposable::dispose() const {
  if (state_->disposed) return;
  state_->disposed = true;
  std::vector<Disposable> parts = std::exchange(state_->parts, {});
  for (const Disposable& part : parts) part.dispose();
}

bool CompositeDisposable::isDisposed() const { return state_->disposed; }

Disposable CompositeDisposable::asDisposable() const {
  return Disposable([composite = *this] { composite.dispose(); });
}

}  // namespace reactive
