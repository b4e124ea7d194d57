#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/Store.h"

namespace store {
namespace {

// An edit that logs itself, with the token of its dispatch, into the state.
struct MiddlewareTestEdit {
  using Title = std::string;
  using Group = std::string;

  std::string name;
  bool fails = false;

  std::string title() const { return name; }
  std::optional<UndoGroupLink<std::string>> undoGroupLink() const { return std::nullopt; }
  bool operator==(const MiddlewareTestEdit&) const = default;
};

struct MiddlewareTestRegular {
  std::string name;
  bool operator==(const MiddlewareTestRegular&) const = default;
};

enum class MiddlewareTestTag { plain, marked };

}  // namespace

template <>
struct ActionTagTraits<MiddlewareTestTag> {
  static constexpr MiddlewareTestTag defaultTag = MiddlewareTestTag::plain;
};

namespace {

struct MiddlewareTestState {
  UndoState<MiddlewareTestEdit> undoState;
  std::vector<std::string> log;
  bool operator==(const MiddlewareTestState&) const = default;
};

using MiddlewareTestAction = UndoEnabledAction<MiddlewareTestRegular, MiddlewareTestEdit>;
using MiddlewareTestStore = Store<MiddlewareTestState, MiddlewareTestAction, MiddlewareTestTag>;
using MiddlewareTestTagged = TaggedAction<MiddlewareTestAction, MiddlewareTestTag>;

std::string middlewareTestDescription(const MiddlewareTestStore::Incoming& incoming) {
  if (incoming.action == nullptr) return "function";
  const MiddlewareTestAction& action = incoming.action->action;
  if (action.isRegular()) return "regular " + action.regular().name;
  if (action.isUndoable()) return "undoable " + action.undoable().name;
  return std::string(action.caseName());
}

// A store wired like an editor's: undo inside a token reducer, errors kept, and a middleware
// that logs what it sees and, while a draft is pending, commits it through the store first.
struct MiddlewareFixture {
  int tokensMade = 0;
  std::vector<std::string> seen;
  std::vector<std::string> errors;
  std::optional<std::string> pendingDraft;
  TokenReducer<MiddlewareTestTagged, MiddlewareTestState> tokenReducer;
  std::unique_ptr<MiddlewareTestStore> store;

  MiddlewareFixture() {
    auto undoReducer = makeUndoReducer<MiddlewareTestState, MiddlewareTestRegular, MiddlewareTestEdit>(
        [this](const MiddlewareTestRegular& action, MiddlewareTestState& state) {
          state.log.push_back("regular " + action.name + " " + tokenReducer.getToken());
        },
        [this](const MiddlewareTestEdit& edit, MiddlewareTestState& state, UndoMode mode) {
          if (edit.fails) throw std::runtime_error("refused " + edit.name);
          static constexpr const char* modes[] = {"do", "undo", "redo"};
          state.log.push_back(std::string(modes[static_cast<int>(mode)]) + " " + edit.name + " " +
                              tokenReducer.getToken());
        });
    tokenReducer = makeTokenReducer<MiddlewareTestTagged, MiddlewareTestState>(
        [this, undoReducer](const MiddlewareTestTagged& action,
                            MiddlewareTestState& state) -> std::optional<UndoHistoryChange> {
          try {
            return undoReducer(action.action, state);
          } catch (const std::exception& error) {
            errors.push_back(error.what());
            return std::nullopt;
          }
        },
        [this] { return "t" + std::to_string(++tokensMade); });
    store = std::make_unique<MiddlewareTestStore>(
        MiddlewareTestState{}, tokenReducer.reducerFunction,
        [this](std::exception_ptr error) {
          try {
            std::rethrow_exception(error);
          } catch (const std::exception& e) {
            errors.push_back(e.what());
          }
        },
        [this](const MiddlewareTestStore::Incoming& incoming, MiddlewareTestStore& target) {
          seen.push_back(middlewareTestDescription(incoming) +
                         (incoming.tag == MiddlewareTestTag::marked ? " marked" : ""));
          // Taken before dispatching, so the nested dispatch's own turn finds no draft.
          if (std::optional<std::string> draft = std::exchange(pendingDraft, std::nullopt))
            target.dispatch(MiddlewareTestEdit{*draft});
        });
  }

  const std::vector<std::string>& log() const { return store->state().log; }
};

TEST(StoreMiddleware, SeesEveryKindOfDispatchOnceBeforeItIsReduced) {
  MiddlewareFixture f;
  f.store->dispatch(MiddlewareTestRegular{"r"});
  f.store->dispatch(MiddlewareTestEdit{"a"}, MiddlewareTestTag::marked);
  f.store->dispatch(MiddlewareTestAction::undo());
  f.store->dispatch(MiddlewareTestAction::redo());
  f.store->dispatchFromState([](const MiddlewareTestState& state) {
    return std::optional<MiddlewareTestEdit>(MiddlewareTestEdit{"made after " + std::to_string(state.log.size())});
  });

  EXPECT_EQ(f.seen, (std::vector<std::string>{"regular r", "undoable a marked", "undo", "redo", "function"}));
  EXPECT_EQ(f.log(), (std::vector<std::string>{"regular r t1", "do a t2", "undo a t3", "redo a t4",
                                               "do made after 4 t5"}));
}

// The draft's change is a dispatch of its own: reduced first under its own token, recorded as its
// own step, its observers told before the action that brought it out.
TEST(StoreMiddleware, ANestedDispatchIsCarriedOutCompletelyBeforeTheOuterOne) {
  MiddlewareFixture f;
  std::vector<std::string> told;
  reactive::Disposable dispatched = f.store->observeDispatched([&](const MiddlewareTestStore::Dispatched& d) {
    told.push_back(std::string(d.action.action.caseName()) + " after " + f.log().back());
  });

  f.pendingDraft = "title";
  f.store->dispatch(MiddlewareTestEdit{"create"});

  EXPECT_EQ(f.seen, (std::vector<std::string>{"undoable create", "undoable title"}));
  EXPECT_EQ(f.log(), (std::vector<std::string>{"do title t1", "do create t2"}));
  EXPECT_EQ(told, (std::vector<std::string>{"undoable after do title t1", "undoable after do create t2"}));
  const auto& steps = f.store->state().undoState.undoSteps();
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].title, "title");
  EXPECT_EQ(steps[1].title, "create");

  // Undo takes the outer step first, then the draft's.
  f.store->dispatch(MiddlewareTestAction::undo());
  f.store->dispatch(MiddlewareTestAction::undo());
  EXPECT_EQ(f.log().at(2), "undo create t3");
  EXPECT_EQ(f.log().at(3), "undo title t4");
}

TEST(StoreMiddleware, AFunctionOfTheStateIsMadeOnTheStateTheMiddlewareLeft) {
  MiddlewareFixture f;
  std::vector<std::vector<std::string>> logsSeenByFunction;
  f.pendingDraft = "title";
  f.store->dispatchFromState([&](const MiddlewareTestState& state) -> std::optional<MiddlewareTestAction> {
    logsSeenByFunction.push_back(state.log);
    return MiddlewareTestAction(MiddlewareTestEdit{"delete"});
  });

  EXPECT_EQ(logsSeenByFunction, (std::vector<std::vector<std::string>>{{"do title t1"}}));
  EXPECT_EQ(f.seen, (std::vector<std::string>{"function", "undoable title"}));
  EXPECT_EQ(f.log(), (std::vector<std::string>{"do title t1", "do delete t2"}));

  // A function that gives nothing still had its turn through the middleware, and its error goes
  // to the error handler after the draft landed.
  f.pendingDraft = "second";
  f.store->dispatchFromState([](const MiddlewareTestState&) -> std::optional<MiddlewareTestAction> {
    throw std::runtime_error("no selection");
  });
  EXPECT_EQ(f.log().back(), "do second t3");
  EXPECT_EQ(f.errors, (std::vector<std::string>{"no selection"}));
}

// Observers that dispatch still queue behind the dispatch in progress, also while the middleware
// has one of its own under way; a refused nested edit records nothing and the outer one goes on.
TEST(StoreMiddleware, ObserversOfANestedDispatchQueueAndARefusedNestedEditIsReportedOnce) {
  MiddlewareFixture f;
  bool answered = false;
  reactive::Disposable answering = f.store->observeDispatched([&](const MiddlewareTestStore::Dispatched& d) {
    if (!answered && d.action.action.isUndoable() && d.action.action.undoable().name == "title") {
      answered = true;
      f.store->dispatch(MiddlewareTestRegular{"answer"});
    }
  });

  f.pendingDraft = "title";
  f.store->dispatch(MiddlewareTestRegular{"select"});
  EXPECT_EQ(f.log(), (std::vector<std::string>{"do title t1", "regular select t2", "regular answer t3"}));
  EXPECT_EQ(f.seen, (std::vector<std::string>{"regular select", "undoable title", "regular answer"}));

  f.seen.clear();
  f.store->dispatch(MiddlewareTestEdit{"bad", true});
  EXPECT_EQ(f.errors, (std::vector<std::string>{"refused bad"}));
  EXPECT_EQ(f.store->state().undoState.undoSteps().size(), 1u);
}

TEST(StoreMiddleware, DispatchesFromTheMiddlewareNestAsDeepAsItAsks) {
  std::vector<std::string> order;
  int depth = 0;
  MiddlewareTestStore store(
      MiddlewareTestState{},
      [&](const MiddlewareTestTagged& action, MiddlewareTestState&) -> std::optional<UndoHistoryChange> {
        order.push_back("reduce " + action.action.regular().name);
        return std::nullopt;
      },
      {},
      [&](const MiddlewareTestStore::Incoming& incoming, MiddlewareTestStore& target) {
        order.push_back("see " + incoming.action->action.regular().name);
        if (depth < 2) {
          ++depth;
          target.dispatch(MiddlewareTestRegular{"nested" + std::to_string(depth)});
        }
      });
  store.dispatch(MiddlewareTestRegular{"outer"});
  EXPECT_EQ(order, (std::vector<std::string>{"see outer", "see nested1", "see nested2", "reduce nested2",
                                             "reduce nested1", "reduce outer"}));
}

}  // namespace
}  // namespace store
