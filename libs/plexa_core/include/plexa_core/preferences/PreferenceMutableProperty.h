#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "reactive/Disposable.h"
#include "reactive/Lifetime.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"

namespace plexa_core {

// A mutable property bound to a stored value through three functions: it starts with `get`'s
// value; a value assigned to it goes to `set` only when it differs from what `get` gives at that
// moment (so assigning the stored value, the default included, writes nothing); a value arriving
// on `updates` is taken only when it differs from the property's own. A write through `set` comes
// back on `updates`, which is how the property itself changes. A handle: copies share one
// property.
template <class T>
class PreferenceMutableProperty {
 public:
  PreferenceMutableProperty(std::function<T()> get, std::function<void(const T&)> set, reactive::Signal<T> updates)
      : storage_(std::make_shared<Storage>(get(), get, std::move(set))) {
    // The subscription ends with the property, or earlier with the source of the updates.
    storage_->updates = updates.takeDuring(storage_->inner.lifetime())
                            .observe([weak = std::weak_ptr<Storage>(storage_)](const T& value) {
                              if (std::shared_ptr<Storage> storage = weak.lock()) storage->take(value);
                            });
  }

  const T& value() const { return storage_->inner.value(); }

  void setValue(T value) {
    std::shared_ptr<Storage> storage = storage_;
    if (!(value == storage->get()))
      storage->set(value);
    else
      storage->take(std::move(value));
  }

  // The current value, then every change.
  reactive::SignalProducer<T> producer() const { return storage_->inner.producer(); }
  // Every change from now on.
  reactive::Signal<T> signal() const { return storage_->inner.signal(); }
  reactive::Lifetime lifetime() const { return storage_->inner.lifetime(); }

  operator reactive::Property<T>() const { return reactive::Property<T>(storage_->inner); }

  // A binding into this property assigns through setValue, so it writes through too.
  reactive::BindingTarget<T> bindingTarget() {
    return reactive::BindingTarget<T>(lifetime(), [weak = std::weak_ptr<Storage>(storage_)](const T& value) {
      if (std::shared_ptr<Storage> storage = weak.lock()) PreferenceMutableProperty(storage).setValue(value);
    });
  }

  template <class Source>
  reactive::Disposable bind(const Source& source) {
    return reactive::bind(bindingTarget(), source);
  }

 private:
  struct Storage {
    Storage(T initial, std::function<T()> get, std::function<void(const T&)> set)
        : inner(std::move(initial)), get(std::move(get)), set(std::move(set)) {}
    ~Storage() { updates.dispose(); }

    void take(T value) {
      if (!(value == inner.value())) inner.setValue(std::move(value));
    }

    reactive::MutableProperty<T> inner;
    std::function<T()> get;
    std::function<void(const T&)> set;
    reactive::Disposable updates;
  };

  explicit PreferenceMutableProperty(std::shared_ptr<Storage> storage) : storage_(std::move(storage)) {}

  std::shared_ptr<Storage> storage_;
};

}  // namespace plexa_core
