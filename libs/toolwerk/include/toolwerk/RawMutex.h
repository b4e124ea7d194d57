#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace toolwerk {

// The general lock interface.
template <class M>
concept Mutex = requires(M& mutex) {
  mutex.lock();
  mutex.unlock();
};

// A lock around a platform primitive (basewerk::Mutex is the one conformer): the system locks only
// through this interface, by sync and trySync.
template <class M>
concept RawMutex = Mutex<M> && requires(M& mutex) {
  typename M::Primitive;
  { mutex.primitive() } -> std::same_as<typename M::Primitive&>;
  { mutex.tryLock() } -> std::same_as<bool>;
};

namespace detail {
template <Mutex M>
class Unlocker {
 public:
  explicit Unlocker(M& mutex) : mutex_(mutex) {}
  ~Unlocker() { mutex_.unlock(); }
  Unlocker(const Unlocker&) = delete;
  Unlocker& operator=(const Unlocker&) = delete;

 private:
  M& mutex_;
};
}  // namespace detail

// Runs the body while holding the lock and returns its result. The lock is released also when
// the body throws; the exception then reaches the caller unchanged. Not re-entrant: the body
// must not sync on the same mutex.
template <RawMutex M, std::invocable Body>
decltype(auto) sync(M& mutex, Body&& body) {
  mutex.lock();
  detail::Unlocker<M> unlocker(mutex);
  return std::invoke(std::forward<Body>(body));
}

// Runs the body only when the lock is free, without waiting. A body with a result gives it
// present, or absent when the lock was held; a body without one gives whether it ran.
template <RawMutex M, std::invocable Body>
auto trySync(M& mutex, Body&& body) {
  using Result = std::invoke_result_t<Body>;
  if constexpr (std::is_void_v<Result>) {
    if (!mutex.tryLock()) return false;
    detail::Unlocker<M> unlocker(mutex);
    std::invoke(std::forward<Body>(body));
    return true;
  } else {
    using Value = std::remove_cvref_t<Result>;
    if (!mutex.tryLock()) return std::optional<Value>();
    detail::Unlocker<M> unlocker(mutex);
    return std::optional<Value>(std::invoke(std::forward<Body>(body)));
  }
}

}  // namespace toolwerk
