#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reactive/Disposable.h"
#include "reactive/Lifetime.h"

namespace reactive {
namespace {

TEST(DisposableTests, RunsItsActionOnceWhicheverCopyIsDisposed) {
  int runs = 0;
  Disposable disposable([&] { ++runs; });
  Disposable copy = disposable;
  EXPECT_FALSE(copy.isDisposed());

  copy.dispose();
  disposable.dispose();

  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(disposable.isDisposed());
  EXPECT_TRUE(Disposable().isDisposed());
  Disposable().dispose();  // nothing to end
}

TEST(DisposableTests, DisposingFromInsideItsOwnActionDoesNotRunItAgain) {
  int runs = 0;
  auto disposable = std::make_shared<Disposable>();
  *disposable = Disposable([&, disposable] {
    ++runs;
    disposable->dispose();
  });
  disposable->dispose();
  EXPECT_EQ(runs, 1);
}

TEST(DisposableTests, CompositeDisposesItsPartsAndLateAdditionsAtOnce) {
  std::vector<std::string> ended;
  CompositeDisposable composite;
  composite += Disposable([&] { ended.push_back("a"); });
  composite.add(Disposable([&] { ended.push_back("b"); }));
  Disposable handle = composite.asDisposable();

  handle.dispose();
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(composite.isDisposed());

  composite += Disposable([&] { ended.push_back("late"); });
  EXPECT_EQ(ended, (std::vector<std::string>{"a", "b", "late"}));
}

TEST(DisposableTests, ScopedDisposableEndsWithItsScopeAndWhenReplaced) {
  int first = 0;
  int second = 0;
  {
    ScopedDisposable scoped(Disposable([&] { ++first; }));
    scoped = ScopedDisposable(Disposable([&] { ++second; }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    ScopedDisposable moved = std::move(scoped);
    EXPECT_EQ(second, 0);
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(LifetimeTests, EndsOnceWhenItsTokenGoesAndRunsActionsInOrder) {
  std::vector<int> order;
  auto [lifetime, token] = Lifetime::make();
  lifetime.observeEnded([&] { order.push_back(1); });
  Disposable cancelled = lifetime.observeEnded([&] { order.push_back(2); });
  lifetime.observeEnded([&] { order.push_back(3); });
  int disposed = 0;
  lifetime += Disposable([&] { ++disposed; });
  cancelled.dispose();
  EXPECT_FALSE(lifetime.hasEnded());

  { Lifetime::Token ending = std::move(token); }

  EXPECT_TRUE(lifetime.hasEnded());
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  EXPECT_EQ(disposed, 1);

  // Too late to wait for the end: the action runs at once.
  lifetime.observeEnded([&] { order.push_back(4); });
  EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}

TEST(LifetimeTests, AssigningOverATokenEndsTheLifetimeItHeld) {
  auto [first, token] = Lifetime::make();
  auto [second, other] = Lifetime::make();
  token = std::move(other);
  EXPECT_TRUE(first.hasEnded());
  EXPECT_FALSE(second.hasEnded());
}

}  // namespace
}  // namespace reactive
