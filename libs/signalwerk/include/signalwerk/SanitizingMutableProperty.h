#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "reactive/Disposable.h"
#include "reactive/Lifetime.h"
#include "reactive/Property.h"
#include "reactive/Signal.h"
#include "toolwerk/FatalError.h"

namespace signalwerk {

// A mutable property that passes every value through a sanitizing function before storing it, so
// readers and observers only ever see sanitized values (a selected index that must stay in range,
// whatever a view writes). Like reactive::MutableProperty it is a handle: copies share one
// property. It adds no filtering of equal values of its own.
template <class Value>
class SanitizingMutableProperty {
 public:
  using Sanitize = std::function<Value(Value)>;

  // Stores `sanitize(initial)`.
  SanitizingMutableProperty(Value initial, Sanitize sanitize)
      : storage_(makeStorage(std::move(initial), std::move(sanitize))) {}

  const Value& value() const { return storage_->_inner.value(); }

  void setValue(Value value) {
    std::shared_ptr<Storage> storage = storage_;
    storage->assign(std::move(value));
  }

  // Lets `change` edit a copy of the value, then assigns the copy as setValue does: one
  // sanitizing call, one assignment, also when `change` throws.
  template <class F>
  void modify(F&& change) {
    std::shared_ptr<Storage> storage = storage_;
    Value copy = storage->_inner.value();
    try {
      std::invoke(std::forward<F>(change), copy);
    } catch (...) {
      storage->assign(std::move(copy));
      throw;
    }
    storage->assign(std::move(copy));
  }

  // The current value, then every stored value.
  reactive::SignalProducer<Value> producer() const { return storage_->_inner.producer(); }
  // Every stored value from now on.
  reactive::Signal<Value> signal() const { return storage_->_inner.signal(); }
  reactive::Lifetime lifetime() const { return storage_->_inner.lifetime(); }

  operator reactive::Property<Value>() const { return reactive::Property<Value>(storage_->_inner); }

  // A binding into this property writes through setValue, so it is sanitized too.
  reactive::BindingTarget<Value> bindingTarget() {
    return reactive::BindingTarget<Value>(lifetime(), [weak = std::weak_ptr<Storage>(storage_)](const Value& value) {
      if (std::shared_ptr<Storage> storage = weak.lock()) storage->assign(value);
    });
  }

  template <class Source>
  reactive::Disposable bind(const Source& source) {
    return reactive::bind(bindingTarget(), source);
  }

 private:
  struct Storage {
    reactive::MutableProperty<Value> _inner;  // holds sanitized values only
    Sanitize _sanitize;

    void assign(Value value) { _inner.setValue(_sanitize(std::move(value))); }
  };

  static std::shared_ptr<Storage> makeStorage(Value initial, Sanitize sanitize) {
    toolwerk::precondition(static_cast<bool>(sanitize), "A sanitizing property needs a sanitizing function");
    Value sanitized = sanitize(std::move(initial));
    return std::make_shared<Storage>(
        Storage{reactive::MutableProperty<Value>(std::move(sanitized)), std::move(sanitize)});
  }

  std::shared_ptr<Storage> storage_;
};

}  // namespace signalwerk
