#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "reactive/Disposable.h"
#include "reactive/Lifetime.h"
#include "reactive/Scheduler.h"
#include "reactive/detail/SignalCore.h"

// Streams of values. A Signal is hot: it is fed by its pipe's input and observers see what is sent
// while they observe. A SignalProducer is cold: each start runs it anew (a property's producer
// first sends the current value, then every change). Neither fails nor completes; an observation
// ends when its disposable is disposed, when a lifetime it was limited to ends, or when its source
// ends (a pipe whose input is gone, a property that is gone).
//
// Operators apply per observation: `signal.map(f).observe(a)` puts `a`, behind `f`, directly among
// the observers of `signal`, so the order of delivery is the order in which observation began,
// across derived streams too.

namespace reactive {

template <class T>
using Sink = std::function<void(const T&)>;

template <class T>
class Signal;
template <class T>
class SignalProducer;

namespace detail {

// What observing or starting a stream does: connects a sink and returns what ends the connection.
template <class T>
using StartFunction = std::function<Disposable(Sink<T>)>;
template <class T>
using Connector = std::shared_ptr<const StartFunction<T>>;

template <class T, class F>
Connector<T> makeConnector(F&& start) {
  return std::make_shared<const StartFunction<T>>(std::forward<F>(start));
}

// Ends the connection when `lifetime` ends.
template <class T>
Connector<T> limitedTo(Connector<T> source, Lifetime lifetime) {
  return makeConnector<T>([source = std::move(source), lifetime](Sink<T> sink) -> Disposable {
    if (lifetime.hasEnded()) return Disposable();
    Disposable upstream = (*source)(std::move(sink));
    auto registration = std::make_shared<Disposable>();
    Disposable connection([upstream, registration] {
      upstream.dispose();
      registration->dispose();
    });
    *registration = lifetime.observeEnded([connection] { connection.dispose(); });
    return connection;
  });
}

// Each value re-sent through `post`, which hands a delivery to a scheduler. A delivery that runs
// after the connection ended does nothing.
template <class T, class Post>
Connector<T> rescheduled(Connector<T> source, Post post) {
  return makeConnector<T>([source = std::move(source), post = std::move(post)](Sink<T> sink) {
    struct Delivery {
      Sink<T> sink;
      bool active = true;
    };
    auto delivery = std::make_shared<Delivery>(Delivery{std::move(sink)});
    Disposable upstream = (*source)([post, delivery](const T& value) {
      post([weak = std::weak_ptr<Delivery>(delivery), value] {
        if (std::shared_ptr<Delivery> target = weak.lock(); target && target->active)
          target->sink(value);
      });
    });
    return Disposable([upstream, delivery] {
      delivery->active = false;
      upstream.dispose();
    });
  });
}

// Every value but the first.
template <class T>
Connector<T> skippingFirst(Connector<T> source) {
  return makeConnector<T>([source = std::move(source)](Sink<T> sink) {
    return (*source)([sink = std::move(sink), skipped = false](const T& value) mutable {
      if (!skipped) {
        skipped = true;
        return;
      }
      sink(value);
    });
  });
}

template <class A, class B>
Connector<std::pair<A, B>> combiningLatest(Connector<A> first, Connector<B> second) {
  using Pair = std::pair<A, B>;
  return makeConnector<Pair>([first = std::move(first), second = std::move(second)](Sink<Pair> sink) {
    struct Latest {
      std::optional<A> first;
      std::optional<B> second;
      Sink<Pair> sink;
      void sendIfComplete() const {
        if (first && second) sink(Pair(*first, *second));
      }
    };
    auto latest = std::make_shared<Latest>(Latest{std::nullopt, std::nullopt, std::move(sink)});
    CompositeDisposable both;
    both += (*first)([latest](const A& value) {
      latest->first = value;
      latest->sendIfComplete();
    });
    both += (*second)([latest](const B& value) {
      latest->second = value;
      latest->sendIfComplete();
    });
    return both.asDisposable();
  });
}

template <class T>
Connector<T> merging(Connector<T> first, Connector<T> second) {
  return makeConnector<T>([first = std::move(first), second = std::move(second)](Sink<T> sink) {
    auto shared = std::make_shared<Sink<T>>(std::move(sink));
    CompositeDisposable both;
    both += (*first)([shared](const T& value) { (*shared)(value); });
    both += (*second)([shared](const T& value) { (*shared)(value); });
    return both.asDisposable();
  });
}

// The operators that signals and producers share; each returns a stream of the same kind.
template <template <class> class Stream, class T>
class StreamBase {
 public:
  using Value = T;

  explicit StreamBase(Connector<T> connector) : connector_(std::move(connector)) {}

  // For building new streams on this one.
  const Connector<T>& connector() const { return connector_; }

  template <class F>
  auto map(F transform) const {
    using U = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
    return Stream<U>(makeConnector<U>([source = connector_, transform = std::move(transform)](Sink<U> sink) {
      return (*source)([transform, sink = std::move(sink)](const T& value) mutable {
        sink(std::invoke(transform, value));
      });
    }));
  }

  template <class Predicate>
  Stream<T> filter(Predicate isIncluded) const {
    return Stream<T>(makeConnector<T>([source = connector_, isIncluded = std::move(isIncluded)](Sink<T> sink) {
      return (*source)([isIncluded, sink = std::move(sink)](const T& value) mutable {
        if (std::invoke(isIncluded, value)) sink(value);
      });
    }));
  }

  // Drops a value when `areEquivalent(previous, value)` holds for the last value passed on.
  template <class Equivalence>
  Stream<T> skipRepeats(Equivalence areEquivalent) const {
    return Stream<T>(makeConnector<T>([source = connector_, areEquivalent = std::move(areEquivalent)](Sink<T> sink) {
      return (*source)([areEquivalent, sink = std::move(sink),
                        previous = std::optional<T>()](const T& value) mutable {
        if (previous && std::invoke(areEquivalent, std::as_const(*previous), value)) return;
        previous = value;
        sink(value);
      });
    }));
  }

  Stream<T> skipRepeats() const
    requires std::equality_comparable<T>
  {
    return skipRepeats(std::equal_to<>());
  }

  // Each value with the one before it, (previous, current); nothing for the first value.
  Stream<std::pair<T, T>> combinePrevious() const {
    using Pair = std::pair<T, T>;
    return Stream<Pair>(makeConnector<Pair>([source = connector_](Sink<Pair> sink) {
      return (*source)([sink = std::move(sink), previous = std::optional<T>()](const T& value) mutable {
        if (!previous) {
          previous = value;
          return;
        }
        Pair pair(std::exchange(*previous, value), value);
        sink(pair);
      });
    }));
  }

  // Delivers every value through `scheduler` (for the main queue: on a later turn).
  Stream<T> observeOn(std::shared_ptr<Scheduler> scheduler) const {
    return Stream<T>(rescheduled(connector_, [scheduler = std::move(scheduler)](std::function<void()> work) {
      scheduler->schedule(std::move(work));
    }));
  }

  // Delivers every value `interval` later on `scheduler`.
  Stream<T> delay(DateScheduler::Interval interval, std::shared_ptr<DateScheduler> scheduler) const {
    return Stream<T>(rescheduled(connector_, [interval, scheduler = std::move(scheduler)](std::function<void()> work) {
      scheduler->schedule(interval, std::move(work));
    }));
  }

  // Ends every observation when `lifetime` ends.
  Stream<T> takeDuring(Lifetime lifetime) const { return Stream<T>(limitedTo(connector_, std::move(lifetime))); }

 protected:
  Disposable connect(Sink<T> sink) const { return (*connector_)(std::move(sink)); }

 private:
  Connector<T> connector_;
};

}  // namespace detail

// The input of a pipe. Copies share one input; once the last copy is gone, the pipe's signal
// ends and releases its observers.
template <class T>
class Observer {
 public:
  void send(const T& value) const {
    // Held locally: an observer may release the last copy of this input while it is called.
    std::shared_ptr<detail::SignalCore<T>> core = input_->core;
    core->send(value);
  }

 private:
  friend class Signal<T>;
  struct Input {
    std::shared_ptr<detail::SignalCore<T>> core;
    ~Input() { core->end(); }
  };
  explicit Observer(std::shared_ptr<Input> input) : input_(std::move(input)) {}

  std::shared_ptr<Input> input_;
};

template <class T>
struct Pipe {
  Signal<T> output;
  Observer<T> input;
};

template <class T>
class Signal : public detail::StreamBase<Signal, T> {
 public:
  using detail::StreamBase<Signal, T>::StreamBase;

  // A new signal with the input that feeds it.
  static Pipe<T> pipe() {
    auto core = std::make_shared<detail::SignalCore<T>>();
    Signal output = ofCore(core);
    return Pipe<T>{std::move(output), Observer<T>(std::make_shared<typename Observer<T>::Input>(std::move(core)))};
  }

  // A signal of what `core` delivers.
  static Signal ofCore(std::shared_ptr<detail::SignalCore<T>> core) {
    return Signal(detail::makeConnector<T>([core = std::move(core)](Sink<T> sink) { return core->observe(std::move(sink)); }));
  }

  Disposable observe(Sink<T> sink) const { return this->connect(std::move(sink)); }
};

template <class T>
class SignalProducer : public detail::StreamBase<SignalProducer, T> {
 public:
  using detail::StreamBase<SignalProducer, T>::StreamBase;

  // A producer whose every start runs `start` with the starter's sink.
  explicit SignalProducer(std::function<Disposable(Sink<T>)> start)
      : detail::StreamBase<SignalProducer, T>(detail::makeConnector<T>(std::move(start))) {}

  // Each start observes `signal`.
  explicit SignalProducer(const Signal<T>& signal) : detail::StreamBase<SignalProducer, T>(signal.connector()) {}

  // Each start sends `value` once.
  static SignalProducer fromValue(T value) {
    return SignalProducer([value = std::move(value)](Sink<T> sink) {
      sink(value);
      return Disposable();
    });
  }

  Disposable start(Sink<T> sink) const { return this->connect(std::move(sink)); }
};

// The latest values of both, once each has sent one, and again on every value of either.
template <class A, class B>
Signal<std::pair<A, B>> combineLatest(const Signal<A>& first, const Signal<B>& second) {
  return Signal<std::pair<A, B>>(detail::combiningLatest(first.connector(), second.connector()));
}
template <class A, class B>
SignalProducer<std::pair<A, B>> combineLatest(const SignalProducer<A>& first, const SignalProducer<B>& second) {
  return SignalProducer<std::pair<A, B>>(detail::combiningLatest(first.connector(), second.connector()));
}

// The values of both, in the order they occur.
template <class T>
Signal<T> merge(const Signal<T>& first, const Signal<T>& second) {
  return Signal<T>(detail::merging(first.connector(), second.connector()));
}
template <class T>
SignalProducer<T> merge(const SignalProducer<T>& first, const SignalProducer<T>& second) {
  return SignalProducer<T>(detail::merging(first.connector(), second.connector()));
}

// An observer that holds `target` weakly: it calls `action(target, values...)` while the target
// lives and does nothing once it is gone.
template <class Target, class F>
auto weakly(std::weak_ptr<Target> target, F action) {
  return [target = std::move(target), action = std::move(action)](const auto&... values) mutable {
    if (std::shared_ptr<Target> strong = target.lock()) std::invoke(action, *strong, values...);
  };
}
template <class Target, class F>
auto weakly(const std::shared_ptr<Target>& target, F action) {
  return weakly(std::weak_ptr<Target>(target), std::move(action));
}

}  // namespace reactive
