#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "plexa_core/preferences/PreferenceKey.h"
#include "plexa_core/preferences/PreferenceMutableProperty.h"
#include "plexa_core/preferences/PreferencesStore.h"
#include "reactive/Signal.h"

namespace plexa_core {

// Typed reads and writes of preferences over a store, bound properties and the announcement of
// every write. One per process, shared; main thread only.
//
// A read asks the store every time and gives the key's default when nothing readable is stored.
// Every write through the repository (also of an unchanged value) announces the key's string
// synchronously, before it returns; writes made to the store by anything else are not seen by
// any signal, only by the next read.
class PreferencesRepository {
 public:
  explicit PreferencesRepository(std::shared_ptr<PreferencesStore> store)
      : state_(std::make_shared<State>(std::move(store))) {}
  PreferencesRepository(const PreferencesRepository&) = delete;
  PreferencesRepository& operator=(const PreferencesRepository&) = delete;

  template <PreferenceKeyValue V>
  V value(const PreferenceKey<V>& key) const {
    return state_->read(key);
  }

  // An optional key given nothing removes the stored value.
  template <PreferenceKeyValue V>
  void setValue(const PreferenceKey<V>& key, const std::type_identity_t<V>& value) {
    state_->write(key, value);
  }

  // Reads the value (default included), lets `change` edit the copy, writes it back: announced
  // even when nothing changed.
  template <PreferenceKeyValue V, class F>
  void modifyValue(const PreferenceKey<V>& key, F&& change) {
    V value = state_->read(key);
    std::forward<F>(change)(value);
    state_->write(key, value);
  }

  // The key's value after each write of the key through this repository: the stored value, or
  // the default when the write removed it.
  template <PreferenceKeyValue V>
  reactive::Signal<V> valueUpdates(const PreferenceKey<V>& key) const {
    return valueUpdates(key, [](const V& value) -> const V& { return value; });
  }

  // A property bound to the key: it starts with the stored value, writes what is assigned to it
  // when that differs from the stored value, and follows every write of the key through this
  // repository. Each call makes a new property.
  template <PreferenceKeyValue V>
  PreferenceMutableProperty<V> mutableProperty(const PreferenceKey<V>& key) {
    std::weak_ptr<State> weak = state_;
    return PreferenceMutableProperty<V>(
        [weak, key] { return readOrDefault(weak, key); },
        [weak, key](const V& value) {
          if (std::shared_ptr<State> state = weak.lock()) state->write(key, value);
        },
        valueUpdates(key));
  }

  // A property bound to one field of the key's value: assigning it reads the whole value
  // (default included), replaces the field and writes the whole value; it changes only when a
  // write changes its field.
  template <PreferenceValue V, class Field>
  PreferenceMutableProperty<Field> mutableProperty(const PreferenceKey<V>& key, Field V::*innerPath) {
    std::weak_ptr<State> weak = state_;
    return PreferenceMutableProperty<Field>(
        [weak, key, innerPath] { return readOrDefault(weak, key).*innerPath; },
        [weak, key, innerPath](const Field& field) {
          std::shared_ptr<State> state = weak.lock();
          if (!state) return;
          V value = state->read(key);
          value.*innerPath = field;
          state->write(key, value);
        },
        valueUpdates(key, [innerPath](const V& value) -> const Field& { return value.*innerPath; }));
  }

  // The key string of every write, in order.
  reactive::Signal<std::string> didUpdateValueForKeySignal() const { return state_->announcements(); }

  const std::shared_ptr<PreferencesStore>& store() const { return state_->store; }

 private:
  // What the bound properties and signals refer to: it lives as long as the repository, and its
  // announcement pipe ends with it, releasing every subscription.
  struct State {
    explicit State(std::shared_ptr<PreferencesStore> store) : store(std::move(store)) {}

    template <PreferenceValue V>
    V read(const PreferenceKey<V>& key) const {
      std::optional<V> stored = store->template value<V>(key.key());
      return stored ? std::move(*stored) : key.defaultValue();
    }
    template <PreferenceValue T>
    std::optional<T> read(const PreferenceKey<std::optional<T>>& key) const {
      std::optional<T> stored = store->template value<T>(key.key());
      return stored ? std::move(stored) : key.defaultValue();
    }

    template <PreferenceValue V>
    void write(const PreferenceKey<V>& key, const V& value) {
      store->setValue(value, key.key());
      announce(key.key());
    }
    template <PreferenceValue T>
    void write(const PreferenceKey<std::optional<T>>& key, const std::optional<T>& value) {
      if (value)
        store->setValue(*value, key.key());
      else
        store->removeValue(key.key());
      announce(key.key());
    }

    reactive::Signal<std::string> announcements();
    void announce(const std::string& key);

    std::shared_ptr<PreferencesStore> store;
    // Made on first use.
    std::optional<reactive::Pipe<std::string>> pipe;
  };

  template <PreferenceKeyValue V>
  static V readOrDefault(const std::weak_ptr<State>& weak, const PreferenceKey<V>& key) {
    std::shared_ptr<State> state = weak.lock();
    return state ? state->read(key) : key.defaultValue();
  }

  // The announcements of the key, each turned into a fresh read and the part `select` takes.
  template <PreferenceKeyValue V, class Select>
  auto valueUpdates(const PreferenceKey<V>& key, Select select) const {
    using Part = std::remove_cvref_t<std::invoke_result_t<Select&, const V&>>;
    std::weak_ptr<State> weak = state_;
    return state_->announcements()
        .filter([name = key.key()](const std::string& announced) { return announced == name; })
        .map([weak, key, select](const std::string&) -> Part { return select(readOrDefault(weak, key)); });
  }

  std::shared_ptr<State> state_;
};

}  // namespace plexa_core
