#pragma once

#include <deque>
#include <exception>
#include <functional>
#include <memory>

#include "reactive/Disposable.h"
#include "reactive/detail/CallbackList.h"

namespace reactive::detail {

// The shared heart of a hot stream: its observers, and the values sent while a delivery runs.
//
// Delivery is synchronous and in the order observers began observing. A value sent from inside
// a delivery (an observer sending again) is queued and delivered, to every observer, once the
// running one has finished, so that every observer sees the values in the order they were sent.
// Callers keep the core alive (hold a shared_ptr) across every call.
template <class T>
class SignalCore : public std::enable_shared_from_this<SignalCore<T>> {
 public:
  using Sink = std::function<void(const T&)>;

  // `initial`, when given, is delivered to the new observer alone, right away, as part of this call.
  Disposable observe(Sink sink, const T* initial = nullptr) {
    if (ended_) return Disposable();
    const auto id = observers_.add(std::move(sink));
    Disposable disposable([weak = this->weak_from_this(), id] {
      if (auto core = weak.lock()) core->observers_.remove(id);
    });
    if (initial) {
      DeliveryScope scope(*this);
      observers_.callOne(id, *initial);
      // Inside a running delivery, what was queued meanwhile waits for that delivery to finish.
      if (delivering_ == 1) drainPending();
    }
    return disposable;
  }

  void send(const T& value) {
    if (ended_) return;
    if (delivering_ > 0) {
      pending_.push_back(value);
      return;
    }
    DeliveryScope scope(*this);
    observers_.forEach(value);
    drainPending();
  }

  // No observer is called again; their callbacks are released.
  void end() {
    ended_ = true;
    // A running delivery may still refer to the front of the queue; it is dropped when that ends.
    if (delivering_ == 0) pending_.clear();
    observers_.clear();
  }

  bool isDelivering() const { return delivering_ > 0; }
  bool hasEnded() const { return ended_; }

 private:
  class DeliveryScope {
   public:
    explicit DeliveryScope(SignalCore& core)
        : core_(core), uncaughtExceptions_(std::uncaught_exceptions()) {
      ++core_.delivering_;
    }
    ~DeliveryScope() {
      // After an observer threw, the queued values are dropped rather than delivered ahead of
      // later ones.
      if (--core_.delivering_ == 0 &&
          (core_.ended_ || std::uncaught_exceptions() > uncaughtExceptions_))
        core_.pending_.clear();
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

   private:
    SignalCore& core_;
    int uncaughtExceptions_;
  };

  void drainPending() {
    while (!pending_.empty() && !ended_) {
      observers_.forEach(pending_.front());
      if (ended_) break;
      pending_.pop_front();
    }
  }

  CallbackList<const T&> observers_;
  std::deque<T> pending_;
  int delivering_ = 0;
  bool ended_ = false;
};

}  // namespace reactive::detail
