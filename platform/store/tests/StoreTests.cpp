#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/Store.h"

namespace store {
namespace {

// An edit named by a letter; equal groups join. `fails` makes its handler throw before it
// writes anything.
struct TestEdit {
  using Title = std::string;
  using Group = std::string;

  std::string name;
  std::optional<std::string> group = std::nullopt;
  bool overridesGroupTitle = false;
  bool fails = false;

  std::string title() const { return "title " + name; }
  std::optional<UndoGroupLink<std::string>> undoGroupLink() const {
    if (!group) return std::nullopt;
    return UndoGroupLink<std::string>{*group, overridesGroupTitle};
  }
  bool operator==(const TestEdit&) const = default;
};

struct TestRegular {
  int value = 0;
  bool dispatchesInside = false;
  bool operator==(const TestRegular&) const = default;
};

// A raw action that wraps itself as a regular one.
struct TestRawRegular {
  int value = 0;
  TestRegular wrapped() const { return TestRegular{value}; }
};

enum class TestSource { events, command };

}  // namespace

template <>
struct ActionTagTraits<TestSource> {
  static constexpr TestSource defaultTag = TestSource::command;
};

namespace {

struct TestState {
  UndoState<TestEdit> undoState;
  int value = 0;
  // "do a", "undo a", "redo a", each with the token it was done under.
  std::vector<std::string> log;
  bool operator==(const TestState&) const = default;
};

using TestAction = UndoEnabledAction<TestRegular, TestEdit>;
using TestStore = Store<TestState, TestAction, TestSource>;

// A store wired the way a document's is: an undo reducer inside a token reducer, errors
// caught and kept.
struct StoreFixture {
  int tokensMade = 0;
  std::vector<std::string> capturedErrors;
  TokenReducer<TaggedAction<TestAction, TestSource>, TestState> tokenReducer;
  std::unique_ptr<TestStore> store;

  StoreFixture() {
    auto undoReducer = makeUndoReducer<TestState, TestRegular, TestEdit>(
        [this](const TestRegular& action, TestState& state) {
          if (action.dispatchesInside) store->dispatch(TestRegular{1});
          state.value += action.value;
          state.log.push_back("regular " + tokenReducer.getToken());
        },
        [this](const TestEdit& edit, TestState& state, UndoMode mode) {
          if (edit.fails) throw std::runtime_error("refused " + edit.name);
          static constexpr const char* modes[] = {"do", "undo", "redo"};
          state.log.push_back(std::string(modes[static_cast<int>(mode)]) + " " + edit.name + " " +
                              tokenReducer.getToken());
        });
    tokenReducer = makeTokenReducer<TaggedAction<TestAction, TestSource>, TestState>(
        [this, undoReducer](const TaggedAction<TestAction, TestSource>& action,
                            TestState& state) -> std::optional<UndoHistoryChange> {
          try {
            return undoReducer(action.action, state);
          } catch (const std::exception& error) {
            capturedErrors.push_back(error.what());
            return std::nullopt;
          }
        },
        [this] { return "t" + std::to_string(++tokensMade); });
    store = std::make_unique<TestStore>(TestState{}, tokenReducer.reducerFunction);
  }

  std::vector<std::string> dispatchAndLog(const TestAction& action) {
    const std::size_t before = store->state().log.size();
    store->dispatch(action);
    return {store->state().log.begin() + static_cast<std::ptrdiff_t>(before), store->state().log.end()};
  }
};

TEST(StoreUndoGroups, AGroupWithRegularActionsBetweenIsOneStepUndoneAndRedoneInOneDispatch) {
  StoreFixture f;
  f.store->dispatch(TestEdit{"insert", "G", true});
  f.store->dispatch(TestRegular{1});
  f.store->dispatch(TestRawRegular{2});
  f.store->dispatch(TestEdit{"caption", "G", false});

  const UndoState<TestEdit>& history = f.store->state().undoState;
  ASSERT_EQ(history.undoSteps().size(), 1u);
  EXPECT_EQ(history.undoSteps()[0].actions.size(), 2u);
  EXPECT_EQ(history.undoActionTitle(), "title insert");
  EXPECT_EQ(history.undoMenuItemTitle(), UndoMenuItemTitle<std::string>::withActionTitle("title insert"));
  EXPECT_EQ(f.store->state().value, 3);

  EXPECT_EQ(f.dispatchAndLog(TestAction::undo()), (std::vector<std::string>{"undo caption t5", "undo insert t5"}));
  EXPECT_FALSE(f.store->state().undoState.canUndo());
  EXPECT_EQ(f.store->state().undoState.redoActionTitle(), "title insert");

  EXPECT_EQ(f.dispatchAndLog(TestAction::redo()), (std::vector<std::string>{"redo insert t6", "redo caption t6"}));
  EXPECT_FALSE(f.store->state().undoState.canRedo());

  // A redone step is sealed: the group does not grow into it again.
  f.store->dispatch(TestEdit{"late", "G", false});
  EXPECT_EQ(f.store->state().undoState.undoSteps().size(), 2u);
}

TEST(StoreUndoGroups, AfterAnUndoTheSameGroupStartsANewStepAndRedoIsEmptied) {
  StoreFixture f;
  f.store->dispatch(TestEdit{"insert", "G", true});
  f.store->dispatch(TestAction::undo());
  ASSERT_TRUE(f.store->state().undoState.canRedo());

  f.store->dispatch(TestEdit{"caption", "G", false});
  const UndoState<TestEdit>& history = f.store->state().undoState;
  ASSERT_EQ(history.undoSteps().size(), 1u);
  EXPECT_EQ(history.undoSteps()[0].actions, (std::vector<TestEdit>{TestEdit{"caption", "G", false}}));
  EXPECT_EQ(history.undoActionTitle(), "title caption");
  EXPECT_FALSE(history.canRedo());
}

TEST(StoreUndoGroups, UndoSealsTheStepBelowSoTheGroupDoesNotJoinItAgain) {
  StoreFixture f;
  f.store->dispatch(TestEdit{"a", "G", false});
  f.store->dispatch(TestEdit{"b", std::nullopt, false});
  f.store->dispatch(TestAction::undo());
  f.store->dispatch(TestEdit{"c", "G", false});
  EXPECT_EQ(f.store->state().undoState.undoSteps().size(), 2u);
}

struct JoiningCase {
  const char* name;
  std::vector<TestEdit> edits;
  std::vector<std::size_t> stepSizes;
  std::vector<std::string> titles;
};

class StoreJoiningTest : public testing::TestWithParam<JoiningCase> {};

TEST_P(StoreJoiningTest, StepsAndTitles) {
  StoreFixture f;
  for (const TestEdit& edit : GetParam().edits) f.store->dispatch(edit);
  std::vector<std::size_t> sizes;
  std::vector<std::string> titles;
  for (const auto& step : f.store->state().undoState.undoSteps()) {
    sizes.push_back(step.actions.size());
    titles.push_back(step.title);
  }
  EXPECT_EQ(sizes, GetParam().stepSizes);
  EXPECT_EQ(titles, GetParam().titles);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreJoiningTest,
    testing::Values(
        JoiningCase{"noLinksStandAlone", {{"a"}, {"b"}}, {1, 1}, {"title a", "title b"}},
        JoiningCase{"differentGroupsStandApart", {{"a", "G"}, {"b", "H"}}, {1, 1}, {"title a", "title b"}},
        JoiningCase{"aLinkDoesNotJoinAStepWithoutGroup", {{"a"}, {"b", "G"}}, {1, 1}, {"title a", "title b"}},
        JoiningCase{"aStepWithoutLinkBreaksTheGroup", {{"a", "G"}, {"b"}, {"c", "G"}}, {1, 1, 1},
                    {"title a", "title b", "title c"}},
        JoiningCase{"overridingLinksRenameTheStepInTurn",
                    {{"create", "S"}, {"set", "S", true}, {"edit", "S"}, {"set again", "S", true}},
                    {4},
                    {"title set again"}},
        JoiningCase{"aJoiningLinkWithoutOverrideKeepsTheFirstTitle", {{"a", "G"}, {"b", "G"}}, {2}, {"title a"}}),
    [](const testing::TestParamInfo<JoiningCase>& info) { return info.param.name; });

TEST(StoreTokens, OneTokenPerReductionMadeOnlyWhenAsked) {
  StoreFixture f;
  f.store->dispatch(TestEdit{"a"});
  f.store->dispatch(TestEdit{"b"});
  f.store->dispatch(TestAction::undo());
  const std::vector<std::string> log = f.store->state().log;
  EXPECT_EQ(log, (std::vector<std::string>{"do a t1", "do b t2", "undo b t3"}));

  // A reduction that reads the token twice gets one token.
  TokenReducer<int, int> reducer;
  std::vector<std::string> reads;
  reducer = makeTokenReducer<int, int>(
      [&reads, &reducer](const int& readsPerReduction, int&) -> std::optional<UndoHistoryChange> {
        for (int i = 0; i < readsPerReduction; ++i) reads.push_back(reducer.getToken());
        return std::nullopt;
      },
      [count = 0]() mutable { return "token" + std::to_string(++count); });
  int unused = 0;
  reducer.reducerFunction(2, unused);
  reducer.reducerFunction(0, unused);
  reducer.reducerFunction(1, unused);
  EXPECT_EQ(reads, (std::vector<std::string>{"token1", "token1", "token2"}));
}

TEST(StoreUndo, UndoAndRedoWithEmptyHistoriesChangeNothing) {
  StoreFixture f;
  f.store->dispatch(TestRegular{4});
  const TestState before = f.store->state();
  std::vector<std::optional<UndoHistoryChange>> changes;
  reactive::Disposable observation =
      f.store->observeDispatched([&](const TestStore::Dispatched& d) { changes.push_back(d.historyChange); });
  f.store->dispatch(TestAction::undo());
  f.store->dispatch(TestAction::redo());
  EXPECT_EQ(f.store->state(), before);
  EXPECT_EQ(changes, (std::vector<std::optional<UndoHistoryChange>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(f.tokensMade, 1);
}

TEST(StoreUndo, AFailingHandlerRecordsNothingAndTheStoreGoesOn) {
  StoreFixture f;
  f.store->dispatch(TestEdit{"a", "G"});
  std::vector<std::optional<UndoHistoryChange>> changes;
  reactive::Disposable observation =
      f.store->observeDispatched([&](const TestStore::Dispatched& d) { changes.push_back(d.historyChange); });
  const TestState before = f.store->state();

  f.store->dispatch(TestEdit{"b", "G", false, true});
  EXPECT_EQ(f.store->state(), before);
  EXPECT_EQ(f.capturedErrors, (std::vector<std::string>{"refused b"}));

  f.store->dispatch(TestEdit{"c", "G"});
  EXPECT_EQ(f.store->state().undoState.undoSteps()[0].actions.size(), 2u);
  EXPECT_EQ(changes, (std::vector<std::optional<UndoHistoryChange>>{std::nullopt, UndoHistoryChange::done}));
}

TEST(StoreUndo, AReplayThatFailsClearsBothHistories) {
  // Undo and redo only replay actions whose handler once succeeded; this reducer refuses
  // every undo, as a diagram changed behind the history's back would.
  TestState state;
  auto reducer = makeUndoReducer<TestState, TestRegular, TestEdit>(
      [](const TestRegular&, TestState&) {},
      [](const TestEdit& edit, TestState& s, UndoMode mode) {
        if (mode == UndoMode::undo && edit.name == "b") throw std::runtime_error("gone");
        s.log.push_back(edit.name);
      });
  reducer(TestEdit{"a"}, state);
  reducer(TestEdit{"b"}, state);
  reducer(TestEdit{"c"}, state);
  reducer(TestAction::undo(), state);
  ASSERT_TRUE(state.undoState.canRedo());
  EXPECT_THROW(reducer(TestAction::undo(), state), std::runtime_error);
  EXPECT_FALSE(state.undoState.canUndo());
  EXPECT_FALSE(state.undoState.canRedo());
}

TEST(StoreObservers, StateThenDispatchedAndDispatchesFromObserversComeAfter) {
  StoreFixture f;
  std::vector<std::string> events;
  reactive::Disposable states = f.store->observeState([&](const TestState& s) {
    events.push_back("state " + std::to_string(s.value));
  });
  reactive::Disposable dispatched = f.store->observeDispatched([&](const TestStore::Dispatched& d) {
    events.push_back(std::string("dispatched ") + std::string(d.action.action.caseName()) +
                     (d.action.tag == TestSource::events ? " events" : " command"));
    if (d.action.action.isRegular() && d.action.action.regular().value == 1) f.store->dispatch(TestRegular{10});
  });
  reactive::Disposable second = f.store->observeState([&](const TestState& s) {
    events.push_back("second " + std::to_string(s.value));
  });

  f.store->dispatch(TestRegular{1}, TestSource::events);
  EXPECT_EQ(events, (std::vector<std::string>{"state 1", "second 1", "dispatched regular events", "state 11",
                                              "second 11", "dispatched regular command"}));

  events.clear();
  second.dispose();
  f.store->dispatch(TestEdit{"a"});
  EXPECT_EQ(events, (std::vector<std::string>{"state 11", "dispatched undoable command"}));
}

// A function of the state runs when its dispatch's turn comes: after the dispatch in progress
// and after what was queued before it, so it sees what they did.
TEST(StoreStateFunctions, RunOnTheStateOfTheirTurnAndDispatchWhatTheyGive) {
  StoreFixture f;
  std::vector<std::string> events;
  std::vector<int> seenValues;
  reactive::Disposable dispatched = f.store->observeDispatched([&](const TestStore::Dispatched& d) {
    events.push_back(std::string(d.action.action.caseName()));
    if (d.action.action.isRegular() && d.action.action.regular().value == 1) {
      f.store->dispatchFromState([&](const TestState& state) -> std::optional<TestAction> {
        seenValues.push_back(state.value);
        return TestAction(TestEdit{"made at " + std::to_string(state.value)});
      });
      f.store->dispatch(TestRegular{100});
    }
  });

  f.store->dispatch(TestRegular{1});
  EXPECT_EQ(seenValues, std::vector<int>{1});
  EXPECT_EQ(events, (std::vector<std::string>{"regular", "undoable", "regular"}));
  EXPECT_EQ(f.store->state().log.at(1), "do made at 1 t2");
  EXPECT_EQ(f.store->state().undoState.undoActionTitle(), std::optional<std::string>("title made at 1"));

  // None dispatches nothing: no reduction, no token, no observer told.
  events.clear();
  f.store->dispatchFromState([](const TestState&) -> std::optional<TestEdit> { return std::nullopt; });
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(f.tokensMade, 3);

  // A function giving the undoable payload itself is wrapped like a direct dispatch, with its tag.
  std::optional<TestSource> tag;
  reactive::Disposable tags = f.store->observeDispatched([&](const TestStore::Dispatched& d) { tag = d.action.tag; });
  f.store->dispatchFromState([](const TestState&) { return std::optional<TestEdit>(TestEdit{"b"}); },
                             TestSource::events);
  EXPECT_EQ(tag, TestSource::events);
  EXPECT_EQ(f.store->state().log.back(), "do b t4");
}

TEST(StoreStateFunctions, AThrowDispatchesNothingAndReachesTheErrorHandlerOrTheCaller) {
  std::vector<std::string> handled;
  TestStore store(TestState{}, [](const TaggedAction<TestAction, TestSource>& action, TestState& state) {
    if (action.action.isRegular()) state.value += action.action.regular().value;
    return std::optional<UndoHistoryChange>();
  }, [&](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      handled.push_back(e.what());
    }
  });
  int dispatches = 0;
  reactive::Disposable counting = store.observeDispatched([&](const TestStore::Dispatched&) { ++dispatches; });

  store.dispatchFromState([](const TestState&) -> std::optional<TestAction> { throw std::runtime_error("gone"); });
  EXPECT_EQ(handled, std::vector<std::string>{"gone"});
  EXPECT_EQ(dispatches, 0);
  // The store goes on.
  store.dispatch(TestRegular{2});
  EXPECT_EQ(store.state().value, 2);
  EXPECT_EQ(dispatches, 1);

  TestStore withoutHandler(TestState{}, [](const TaggedAction<TestAction, TestSource>&, TestState&) {
    return std::optional<UndoHistoryChange>();
  });
  EXPECT_THROW(withoutHandler.dispatchFromState(
                   [](const TestState&) -> std::optional<TestAction> { throw std::runtime_error("gone"); }),
               std::runtime_error);
  withoutHandler.dispatch(TestRegular{1});
}

using StoreDeathTest = testing::Test;

TEST_F(StoreDeathTest, DispatchInsideAReductionStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        StoreFixture f;
        f.store->dispatch(TestRegular{0, true});
      },
      "dispatch inside a reduction");
}

TEST_F(StoreDeathTest, DispatchInsideAStateFunctionStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        StoreFixture f;
        f.store->dispatchFromState([&](const TestState&) -> std::optional<TestAction> {
          f.store->dispatch(TestRegular{1});
          return std::nullopt;
        });
      },
      "dispatch inside a reduction");
}

TEST_F(StoreDeathTest, ReadingTheTokenOutsideAReductionStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        StoreFixture f;
        f.tokenReducer.getToken();
      },
      "token read outside a reduction");
}

}  // namespace
}  // namespace store
