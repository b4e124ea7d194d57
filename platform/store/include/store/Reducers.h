#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "store/Actions.h"
#include "store/UndoState.h"

namespace store {

namespace detail {
// Stops the program with the message: for misuse that no caller can recover from.
[[noreturn]] void storeFatalError(const char* message);
}  // namespace detail

// A state that keeps the undo history of its store in a field named `undoState`. The state
// never interprets it.
template <class State, class Undoable>
concept UndoEnabledState = UndoableAction<Undoable> && requires(State& state) {
  requires std::same_as<std::remove_cvref_t<decltype(state.undoState)>, UndoState<Undoable>>;
};

template <class State, class Regular, class Undoable>
using UndoReducerFunction =
    std::function<std::optional<UndoHistoryChange>(const UndoEnabledAction<Regular, Undoable>&, State&)>;

// The reducer of a store with undo. A regular action goes to `handleRegular`; an undoable
// action goes to `handleUndoable` in mode do and, when that returned normally, is recorded;
// undo replays the top undo step backward (last action first) in mode undo, redo the top redo
// step forward in mode redo.
//
// Errors of the handlers pass through. An undoable action whose handler threw is not recorded.
// A replay that throws part-way has left the state matching neither history, so both are
// cleared before the error passes on. Undo or redo with an empty history changes nothing.
template <class State, class Regular, UndoableAction Undoable>
  requires UndoEnabledState<State, Undoable>
UndoReducerFunction<State, Regular, Undoable> makeUndoReducer(
    std::function<void(const Regular&, State&)> handleRegular,
    std::function<void(const Undoable&, State&, UndoMode)> handleUndoable) {
  return [handleRegular = std::move(handleRegular), handleUndoable = std::move(handleUndoable)](
             const UndoEnabledAction<Regular, Undoable>& action, State& state) -> std::optional<UndoHistoryChange> {
    if (action.isRegular()) {
      handleRegular(action.regular(), state);
      return std::nullopt;
    }
    if (action.isUndoable()) {
      handleUndoable(action.undoable(), state, UndoMode::do_);
      state.undoState.record(action.undoable());
      return UndoHistoryChange::done;
    }
    const bool isUndo = action.isUndo();
    auto step = isUndo ? state.undoState.popUndoStep() : state.undoState.popRedoStep();
    if (!step) return std::nullopt;
    try {
      if (isUndo) {
        for (auto it = step->actions.rbegin(); it != step->actions.rend(); ++it)
          handleUndoable(*it, state, UndoMode::undo);
      } else {
        for (const Undoable& undoable : step->actions) handleUndoable(undoable, state, UndoMode::redo);
      }
    } catch (...) {
      state.undoState.clear();
      throw;
    }
    if (isUndo) {
      state.undoState.pushUndoneStep(std::move(*step));
      return UndoHistoryChange::undone;
    }
    state.undoState.pushRedoneStep(std::move(*step));
    return UndoHistoryChange::redone;
  };
}

// A reducer that gives each reduction one token, and the way to read it from inside.
template <class Action, class State>
struct TokenReducer {
  // Runs the inner reducer as one reduction.
  std::function<std::optional<UndoHistoryChange>(const Action&, State&)> reducerFunction;
  // The token of the reduction in progress: every call within one reduction gives the same
  // string, made by the token maker on the first call, so a reduction that never asks makes
  // none. Calling it outside a reduction stops the program.
  std::function<std::string()> getToken;
};

template <class Action, class State>
TokenReducer<Action, State> makeTokenReducer(
    std::function<std::optional<UndoHistoryChange>(const Action&, State&)> inner,
    std::function<std::string()> makeToken) {
  struct Context {
    std::function<std::string()> makeToken;
    std::optional<std::string> token;
    bool isReducing = false;
  };
  auto context = std::make_shared<Context>(Context{std::move(makeToken), std::nullopt, false});
  auto reducerFunction = [context, inner = std::move(inner)](const Action& action,
                                                              State& state) -> std::optional<UndoHistoryChange> {
    if (context->isReducing) detail::storeFatalError("store: a reduction started inside another reduction");
    struct Scope {
      Context& context;
      explicit Scope(Context& c) : context(c) {
        context.isReducing = true;
        context.token.reset();
      }
      ~Scope() {
        context.isReducing = false;
        context.token.reset();
      }
    } scope(*context);
    return inner(action, state);
  };
  auto getToken = [weak = std::weak_ptr<Context>(context)]() -> std::string {
    std::shared_ptr<Context> context = weak.lock();
    if (!context || !context->isReducing) detail::storeFatalError("store: change token read outside a reduction");
    if (!context->token) context->token = context->makeToken();
    return *context->token;
  };
  return TokenReducer<Action, State>{std::move(reducerFunction), std::move(getToken)};
}

}  // namespace store
