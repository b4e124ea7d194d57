#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "reactive/Disposable.h"
#include "store/Actions.h"
#include "store/Reducers.h"
#include "store/UndoState.h"

namespace store {

// Holds the one current state, reduces every dispatched action into it in place and tells
// observers: first the new state, by reference, then the dispatched action with what it did to
// the undo history. Nothing is copied per dispatch.
//
// Dispatching from inside a reduction stops the program. Observers may dispatch: such an
// action is reduced after every observer has seen the current one, so all observers see
// dispatches in one order.
template <class State, class Action, ActionTag Tag>
class Store {
 public:
  using Tagged = TaggedAction<Action, Tag>;
  using ReducerFunction = std::function<std::optional<UndoHistoryChange>(const Tagged&, State&)>;

  struct Dispatched {
    const Tagged& action;
    // `done` only for an undoable action whose handler returned normally.
    std::optional<UndoHistoryChange> historyChange;
  };

  Store(State initialState, ReducerFunction reducer)
      : state_(std::move(initialState)), reducer_(std::move(reducer)) {}
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const State& state() const { return state_; }

  void dispatch(Tagged action) {
    if (isReducing_) detail::storeFatalError("store: dispatch inside a reduction");
    if (isDispatching_) {
      pending_.push_back(std::move(action));
      return;
    }
    isDispatching_ = true;
    struct Reset {
      Store& store;
      ~Reset() {
        // After an error escaped a reducer, queued actions belong to a dispatch that failed.
        store.pending_.clear();
        store.isDispatching_ = false;
        store.isReducing_ = false;
      }
    } reset{*this};
    reduceAndPublish(action);
    while (!pending_.empty()) {
      Tagged next = std::move(pending_.front());
      pending_.pop_front();
      reduceAndPublish(next);
    }
  }
  // A regular, undoable or raw action (wrapped by its own conversion), an undo or a redo.
  template <class A>
    requires std::constructible_from<Action, const A&>
  void dispatch(const A& action, Tag tag = ActionTagTraits<Tag>::defaultTag) {
    dispatch(Tagged{Action(action), tag});
  }

  reactive::Disposable observeState(std::function<void(const State&)> observer) {
    return add(stateObservers_, std::move(observer));
  }
  reactive::Disposable observeDispatched(std::function<void(const Dispatched&)> observer) {
    return add(dispatchedObservers_, std::move(observer));
  }

 private:
  template <class Callback>
  struct Observers {
    std::vector<std::pair<std::int64_t, std::shared_ptr<Callback>>> entries;
    std::int64_t nextIdentifier = 0;
  };

  template <class Callback>
  static reactive::Disposable add(const std::shared_ptr<Observers<Callback>>& observers, Callback callback) {
    const std::int64_t identifier = observers->nextIdentifier++;
    observers->entries.emplace_back(identifier, std::make_shared<Callback>(std::move(callback)));
    return reactive::Disposable([weak = std::weak_ptr<Observers<Callback>>(observers), identifier] {
      if (auto list = weak.lock())
        std::erase_if(list->entries, [identifier](const auto& entry) { return entry.first == identifier; });
    });
  }

  // Observers added or removed while others are told take effect from the next dispatch; a
  // removed one is not called again. Telling is never nested (dispatches from observers wait),
  // so one scratch list per kind serves every dispatch without allocating.
  template <class Callback, class Value>
  static void notify(const std::shared_ptr<Observers<Callback>>& observers,
                     std::vector<std::weak_ptr<Callback>>& scratch, const Value& value) {
    if (observers->entries.empty()) return;
    scratch.clear();
    for (const auto& entry : observers->entries) scratch.push_back(entry.second);
    for (const std::weak_ptr<Callback>& weak : scratch)
      if (std::shared_ptr<Callback> callback = weak.lock()) (*callback)(value);
    scratch.clear();
  }

  void reduceAndPublish(const Tagged& action) {
    isReducing_ = true;
    std::optional<UndoHistoryChange> change = reducer_(action, state_);
    isReducing_ = false;
    notify(stateObservers_, stateScratch_, state_);
    if (!dispatchedObservers_->entries.empty()) notify(dispatchedObservers_, dispatchedScratch_, Dispatched{action, change});
  }

  State state_;
  ReducerFunction reducer_;
  bool isReducing_ = false;
  bool isDispatching_ = false;
  std::deque<Tagged> pending_;
  std::shared_ptr<Observers<std::function<void(const State&)>>> stateObservers_ =
      std::make_shared<Observers<std::function<void(const State&)>>>();
  std::shared_ptr<Observers<std::function<void(const Dispatched&)>>> dispatchedObservers_ =
      std::make_shared<Observers<std::function<void(const Dispatched&)>>>();
  std::vector<std::weak_ptr<std::function<void(const State&)>>> stateScratch_;
  std::vector<std::weak_ptr<std::function<void(const Dispatched&)>>> dispatchedScratch_;
};

}  // namespace store
