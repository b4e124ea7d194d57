#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "reactive/Disposable.h"
#include "reactive/Lifetime.h"
#include "reactive/Signal.h"
#include "reactive/detail/SignalCore.h"

// Observable values. A property holds a current value; its producer sends the current value and
// then every change, its signal only the changes. Every assignment is delivered, equal or not.

namespace reactive {

template <class T>
class Property;

namespace detail {

// The storage of a mutable property.
//
// Observers get the stored value by reference. An assignment made while the value is being
// delivered (an observer writing back) must not change what the running delivery refers to, so
// the old value is parked until that delivery has finished, and the new one is queued behind it.
template <class T>
class PropertyCore {
 public:
  explicit PropertyCore(T initial)
      : storage_(std::make_unique<T>(std::move(initial))), changes_(std::make_shared<SignalCore<T>>()) {}
  ~PropertyCore() { changes_->end(); }
  PropertyCore(const PropertyCore&) = delete;
  PropertyCore& operator=(const PropertyCore&) = delete;

  const T& value() const { return *storage_; }

  void set(T value) {
    if (changes_->isDelivering())
      replaceStorage(std::make_unique<T>(std::move(value)));
    else
      *storage_ = std::move(value);
    publish();
  }

  // Changes the value in place and announces it, also when `change` throws.
  template <class F>
  void modify(F&& change) {
    if (changes_->isDelivering()) replaceStorage(std::make_unique<T>(*storage_));
    try {
      std::invoke(std::forward<F>(change), *storage_);
    } catch (...) {
      publish();
      throw;
    }
    publish();
  }

  Disposable observeCurrentAndChanges(Sink<T> sink) {
    Disposable disposable = changes_->observe(std::move(sink), storage_.get());
    releaseParkedValues();
    return disposable;
  }

  const std::shared_ptr<SignalCore<T>>& changes() const { return changes_; }
  Lifetime lifetime() const { return token_.lifetime(); }

 private:
  void replaceStorage(std::unique_ptr<T> next) {
    parked_.push_back(std::exchange(storage_, std::move(next)));
  }

  void publish() {
    changes_->send(*storage_);
    releaseParkedValues();
  }

  void releaseParkedValues() {
    if (!changes_->isDelivering()) parked_.clear();
  }

  std::unique_ptr<T> storage_;
  std::vector<std::unique_ptr<T>> parked_;
  std::shared_ptr<SignalCore<T>> changes_;
  Lifetime::Token token_;
};

template <class T>
struct PropertyParts {
  std::function<T()> value;
  SignalProducer<T> producer;
  Signal<T> signal;
};

// Starts `outer` and, for each of its values, the producer of the property `transform` makes of
// it, having ended the observation of the one before.
template <class T, class Inner, class F>
SignalProducer<typename Inner::Value> switchingToLatest(SignalProducer<T> outer, F transform) {
  using U = typename Inner::Value;
  return SignalProducer<U>([outer = std::move(outer), transform = std::move(transform)](Sink<U> sink) mutable {
    struct Following {
      Sink<U> sink;
      // Held while followed: a derived property's sources live as long as it does.
      std::optional<Inner> inner;
      Disposable innerObservation;
      bool active = true;
    };
    auto following = std::make_shared<Following>(Following{std::move(sink), std::nullopt, Disposable(), true});
    Disposable outerObservation = outer.start([following, transform](const T& value) mutable {
      if (!following->active) return;
      Inner next = std::invoke(transform, value);
      following->innerObservation.dispose();
      // The previous inner property may be the one delivering right now; it stays alive until
      // this call returns.
      std::optional<Inner> previous = std::exchange(following->inner, std::move(next));
      following->innerObservation =
          following->inner->producer().start([weak = std::weak_ptr<Following>(following)](const U& innerValue) {
            if (std::shared_ptr<Following> current = weak.lock(); current && current->active)
              current->sink(innerValue);
          });
    });
    return Disposable([following, outerObservation] {
      following->active = false;
      outerObservation.dispose();
      following->innerObservation.dispose();
      following->inner.reset();
    });
  });
}

}  // namespace detail

// Where a binding writes: an action that takes each value, for as long as a lifetime lasts.
template <class T>
class BindingTarget {
 public:
  BindingTarget(Lifetime lifetime, std::function<void(const T&)> action)
      : lifetime_(std::move(lifetime)), action_(std::move(action)) {}

  const Lifetime& lifetime() const { return lifetime_; }
  const std::function<void(const T&)>& action() const { return action_; }

 private:
  Lifetime lifetime_;
  std::function<void(const T&)> action_;
};

// Applies every value of `source` to `target` until the target's lifetime ends or the result is
// disposed. A producer or a property sends its current value at once.
template <class T>
Disposable bind(const BindingTarget<T>& target, const SignalProducer<T>& source) {
  return source.takeDuring(target.lifetime()).start(target.action());
}
template <class T>
Disposable bind(const BindingTarget<T>& target, const Signal<T>& source) {
  return bind(target, SignalProducer<T>(source));
}
template <class T>
Disposable bind(const BindingTarget<T>& target, const Property<T>& source) {
  return bind(target, source.producer());
}

// A value that can be set and observed. A handle: copies refer to the same property, which lives
// as long as any copy (its producer and signal do not keep it alive). When it goes, its lifetime
// ends and its observers are released.
template <class T>
class MutableProperty {
 public:
  explicit MutableProperty(T initial) : core_(std::make_shared<detail::PropertyCore<T>>(std::move(initial))) {}

  // Valid until the next assignment.
  const T& value() const { return core_->value(); }

  void setValue(T value) {
    // Held locally: an observer may drop the last handle while it is told.
    std::shared_ptr<detail::PropertyCore<T>> core = core_;
    core->set(std::move(value));
  }

  // Changes the value in place (`change` takes a T&) and announces it once, also when `change`
  // throws.
  template <class F>
  void modify(F&& change) {
    std::shared_ptr<detail::PropertyCore<T>> core = core_;
    core->modify(std::forward<F>(change));
  }

  SignalProducer<T> producer() const {
    return SignalProducer<T>([weak = std::weak_ptr<detail::PropertyCore<T>>(core_)](Sink<T> sink) {
      std::shared_ptr<detail::PropertyCore<T>> core = weak.lock();
      return core ? core->observeCurrentAndChanges(std::move(sink)) : Disposable();
    });
  }

  Signal<T> signal() const { return Signal<T>::ofCore(core_->changes()); }

  Lifetime lifetime() const { return core_->lifetime(); }

  // Writes every bound value into this property, holding it weakly.
  BindingTarget<T> bindingTarget() {
    return BindingTarget<T>(lifetime(), [weak = std::weak_ptr<detail::PropertyCore<T>>(core_)](const T& value) {
      if (std::shared_ptr<detail::PropertyCore<T>> core = weak.lock()) core->set(value);
    });
  }

  template <class Source>
  Disposable bind(const Source& source) {
    return reactive::bind(bindingTarget(), source);
  }

 private:
  friend class Property<T>;
  std::shared_ptr<detail::PropertyCore<T>> core_;
};

// A read-only property: a view of a mutable property, or a property derived from others. A handle
// that keeps its sources alive.
template <class T>
class Property {
 public:
  using Value = T;

  // Follows `source`.
  Property(const MutableProperty<T>& source)
      : Property(detail::PropertyParts<T>{[core = source.core_] { return core->value(); }, source.producer(),
                                          source.signal()}) {}

  // Starts with `initial` and then takes every value of `then`.
  Property(T initial, const Signal<T>& then) : Property(makeFollowing(std::move(initial), then)) {}

  explicit Property(detail::PropertyParts<T> parts)
      : parts_(std::make_shared<const detail::PropertyParts<T>>(std::move(parts))) {}

  T value() const { return parts_->value(); }
  const SignalProducer<T>& producer() const { return parts_->producer; }
  const Signal<T>& signal() const { return parts_->signal; }

  template <class F>
  auto map(F transform) const {
    using U = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
    return Property<U>(detail::PropertyParts<U>{
        [parts = parts_, transform]() mutable { return std::invoke(transform, parts->value()); },
        parts_->producer.map(transform), parts_->signal.map(transform)});
  }

  template <class Equivalence>
  Property skipRepeats(Equivalence areEquivalent) const {
    return derived(parts_->value, parts_->producer.skipRepeats(std::move(areEquivalent)));
  }

  Property skipRepeats() const
    requires std::equality_comparable<T>
  {
    return skipRepeats(std::equal_to<>());
  }

  // Follows the property that `transform` makes of this property's latest value: a new value
  // here ends the observation of the previous inner property before the new one's current value
  // is delivered, so nothing of a property that was switched away from arrives afterwards.
  // `transform` takes a `const T&` and returns a Property.
  template <class F>
  auto flatMapLatest(F transform) const {
    using Inner = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
    using U = typename Inner::Value;
    SignalProducer<U> producer = detail::switchingToLatest<T, Inner>(parts_->producer, transform);
    return Property<U>::derived(
        [parts = parts_, transform = std::move(transform)]() mutable {
          return std::invoke(transform, parts->value()).value();
        },
        std::move(producer));
  }

  // A property whose changes are `producer`'s values after its first (the current one).
  static Property derived(std::function<T()> value, SignalProducer<T> producer) {
    Signal<T> changes(detail::skippingFirst(producer.connector()));
    return Property(detail::PropertyParts<T>{std::move(value), std::move(producer), std::move(changes)});
  }

 private:
  static Property makeFollowing(T initial, const Signal<T>& then) {
    MutableProperty<T> storage(std::move(initial));
    storage.bind(then);  // ends with the storage, which only this property holds
    return Property(storage);
  }

  std::shared_ptr<const detail::PropertyParts<T>> parts_;
};

// The pair of both properties' values.
template <class A, class B>
Property<std::pair<A, B>> combineLatest(const Property<A>& first, const Property<B>& second) {
  return Property<std::pair<A, B>>::derived(
      [first, second] { return std::pair<A, B>(first.value(), second.value()); },
      combineLatest(first.producer(), second.producer()));
}

}  // namespace reactive
