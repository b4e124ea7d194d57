#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace reactive {

// A handle that ends something (an observation, a binding, scheduled work) when disposed. Copies
// share one state, so disposing any copy disposes all; the action runs at most once. Dropping a
// handle does not dispose it (use ScopedDisposable for that). A default-made handle has nothing
// to end and counts as disposed.
class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> action);

  void dispose() const;
  bool isDisposed() const;

 private:
  struct State {
    std::function<void()> action;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
};

// Disposes everything added to it at once. Added after it was disposed, a disposable is disposed
// at once. Copies share one state.
class CompositeDisposable {
 public:
  CompositeDisposable();

  void add(Disposable disposable) const;
  CompositeDisposable& operator+=(Disposable disposable) {
    add(std::move(disposable));
    return *this;
  }

  void dispose() const;
  bool isDisposed() const;

  // A plain handle that disposes this composite.
  Disposable asDisposable() const;

 private:
  struct State {
    std::vector<Disposable> parts;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
};

// Owns a disposable and disposes it when destroyed or replaced: the usual holder of the bindings
// of one configuration of a view.
class ScopedDisposable {
 public:
  ScopedDisposable() = default;
  explicit ScopedDisposable(Disposable inner) : inner_(std::move(inner)) {}
  explicit ScopedDisposable(const CompositeDisposable& inner) : inner_(inner.asDisposable()) {}
  ~ScopedDisposable() { inner_.dispose(); }

  ScopedDisposable(ScopedDisposable&& other) noexcept : inner_(std::exchange(other.inner_, {})) {}
  ScopedDisposable& operator=(ScopedDisposable&& other) noexcept {
    if (this != &other) {
      Disposable previous = std::exchange(inner_, std::exchange(other.inner_, {}));
      previous.dispose();
    }
    return *this;
  }
  ScopedDisposable(const ScopedDisposable&) = delete;
  ScopedDisposable& operator=(const ScopedDisposable&) = delete;

  const Disposable& inner() const { return inner_; }

 private:
  Disposable inner_;
};

}  // namespace reactive
