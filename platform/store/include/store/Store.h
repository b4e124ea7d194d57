#pragma once

#include <concepts>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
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
//
// An action can also be built from the state at the moment of its turn (`dispatchFromState`):
// a caller that needs the current state to make an action hands over the function instead of
// reading the state first, so a second action of a pair sees what the first one did.
//
// An optional middleware sees every dispatch once, when its turn comes and before it is reduced:
// regular and undoable actions, undo, redo and functions of the state (which are made only after
// the middleware returned, on the state it left). What the middleware dispatches through the
// store it is handed is carried out at once, completely (its own turn through the middleware, its
// own reduction and token, its observers told) before the dispatch that the middleware was told
// of: an editor commits a pending draft as a step of its own ahead of the next action.
template <class State, class Action, ActionTag Tag>
class Store {
 public:
  using Tagged = TaggedAction<Action, Tag>;
  using ReducerFunction = std::function<std::optional<UndoHistoryChange>(const Tagged&, State&)>;
  // Builds an action from the current state: none dispatches nothing.
  using StateFunction = std::function<std::optional<Action>(const State&)>;
  // Receives what a state function threw.
  using ErrorHandler = std::function<void(std::exception_ptr)>;

  struct Dispatched {
    const Tagged& action;
    // `done` only for an undoable action whose handler returned normally.
    std::optional<UndoHistoryChange> historyChange;
  };

  // What the middleware is told of the dispatch whose turn came.
  struct Incoming {
    // The action; null for a function of the state, which is made after the middleware.
    const Tagged* action;
    Tag tag;
  };
  // Dispatches through `store` are carried out before the incoming one.
  using Middleware = std::function<void(const Incoming& incoming, Store& store)>;

  // Without an error handler, what a state function throws passes to the caller of the dispatch
  // that runs it.
  Store(State initialState, ReducerFunction reducer, ErrorHandler errorHandler = {}, Middleware middleware = {})
      : state_(std::move(initialState)),
        reducer_(std::move(reducer)),
        errorHandler_(std::move(errorHandler)),
        middleware_(std::move(middleware)) {}
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  const State& state() const { return state_; }

  void dispatch(Tagged action) {
    if (isReducing_) detail::storeFatalError("store: dispatch inside a reduction");
    if (isInMiddleware_) {
      carryOutFromMiddleware(Pending(std::move(action)));
      return;
    }
    if (isDispatching_) {
      pending_.push_back(std::move(action));
      return;
    }
    runDispatchLoop(Pending(std::move(action)));
  }
  // A regular, undoable or raw action (wrapped by its own conversion), an undo or a redo.
  template <class A>
    requires std::constructible_from<Action, const A&>
  void dispatch(const A& action, Tag tag = ActionTagTraits<Tag>::defaultTag) {
    dispatch(Tagged{Action(action), tag});
  }

  // Runs `makeAction` on the state as it is when this dispatch's turn comes (at once, or after
  // the dispatch in progress when called from an observer) and reduces what it gives. A function
  // that gives none dispatches nothing; one that throws dispatches nothing and its error goes to
  // the error handler. The function must not dispatch (it stops the program like a dispatch
  // inside a reduction).
  void dispatchFromState(StateFunction makeAction, Tag tag = ActionTagTraits<Tag>::defaultTag) {
    if (isReducing_) detail::storeFatalError("store: dispatch inside a reduction");
    Deferred deferred{std::move(makeAction), tag};
    if (isInMiddleware_) {
      carryOutFromMiddleware(Pending(std::move(deferred)));
      return;
    }
    if (isDispatching_) {
      pending_.emplace_back(std::move(deferred));
      return;
    }
    runDispatchLoop(Pending(std::move(deferred)));
  }
  // The same for a function giving an optional of anything the action converts from (a
  // document's function giving an optional undoable action).
  template <class F>
    requires std::invocable<F&, const State&> && (!std::same_as<std::remove_cvref_t<F>, StateFunction>)
  void dispatchFromState(F makeAction, Tag tag = ActionTagTraits<Tag>::defaultTag) {
    dispatchFromState(StateFunction([makeAction = std::move(makeAction)](const State& state) mutable
                                    -> std::optional<Action> {
                        auto made = makeAction(state);
                        if (!made) return std::nullopt;
                        return Action(std::move(*made));
                      }),
                      tag);
  }

  reactive::Disposable observeState(std::function<void(const State&)> observer) {
    return add(stateObservers_, std::move(observer));
  }
  reactive::Disposable observeDispatched(std::function<void(const Dispatched&)> observer) {
    return add(dispatchedObservers_, std::move(observer));
  }

 private:
  struct Deferred {
    StateFunction makeAction;
    Tag tag;
  };
  using Pending = std::variant<Tagged, Deferred>;

  // Carries out the first dispatch, then the ones queued meanwhile, in order.
  void runDispatchLoop(Pending first) {
    isDispatching_ = true;
    struct Reset {
      Store& store;
      ~Reset() {
        // After an error escaped a reducer, queued actions belong to a dispatch that failed.
        store.pending_.clear();
        store.isDispatching_ = false;
        store.isReducing_ = false;
        store.isInMiddleware_ = false;
      }
    } reset{*this};
    carryOut(first);
    while (!pending_.empty()) {
      Pending next = std::move(pending_.front());
      pending_.pop_front();
      carryOut(next);
    }
  }

  // One dispatch's turn: the middleware, then the reduction.
  void carryOut(Pending& pending) {
    if (Tagged* tagged = std::get_if<Tagged>(&pending)) {
      runMiddleware(Incoming{tagged, tagged->tag});
      reduceAndPublish(*tagged);
    } else {
      Deferred& deferred = std::get<Deferred>(pending);
      runMiddleware(Incoming{nullptr, deferred.tag});
      reduceDeferred(deferred);
    }
  }

  // A dispatch made by the middleware: carried out now, with observers that dispatch queueing
  // behind it as usual (they are not the middleware).
  void carryOutFromMiddleware(Pending pending) {
    isInMiddleware_ = false;
    struct BackInMiddleware {
      Store& store;
      ~BackInMiddleware() { store.isInMiddleware_ = true; }
    } back{*this};
    carryOut(pending);
  }

  void runMiddleware(const Incoming& incoming) {
    if (!middleware_) return;
    isInMiddleware_ = true;
    struct OutOfMiddleware {
      Store& store;
      ~OutOfMiddleware() { store.isInMiddleware_ = false; }
    } out{*this};
    middleware_(incoming, *this);
  }

  void reduceDeferred(Deferred& deferred) {
    std::optional<Action> made;
    try {
      isReducing_ = true;
      made = deferred.makeAction(std::as_const(state_));
      isReducing_ = false;
    } catch (...) {
      isReducing_ = false;
      if (!errorHandler_) throw;
      errorHandler_(std::current_exception());
      return;
    }
    if (made) reduceAndPublish(Tagged{std::move(*made), deferred.tag});
  }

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
  ErrorHandler errorHandler_;
  Middleware middleware_;
  bool isReducing_ = false;
  bool isDispatching_ = false;
  // True only while the middleware runs: what it dispatches is carried out at once.
  bool isInMiddleware_ = false;
  std::deque<Pending> pending_;
  std::shared_ptr<Observers<std::function<void(const State&)>>> stateObservers_ =
      std::make_shared<Observers<std::function<void(const State&)>>>();
  std::shared_ptr<Observers<std::function<void(const Dispatched&)>>> dispatchedObservers_ =
      std::make_shared<Observers<std::function<void(const Dispatched&)>>>();
  std::vector<std::weak_ptr<std::function<void(const State&)>>> stateScratch_;
  std::vector<std::weak_ptr<std::function<void(const Dispatched&)>>> dispatchedScratch_;
};

}  // namespace store
