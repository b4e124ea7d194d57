#include "toolwerk/RawMutex.h"

#include <gtest/gtest.h>

#include <basewerk/Mutex.h>

#include <future>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

static_assert(toolwerk::RawMutex<basewerk::Mutex>);

struct ThrownByBody {
  int code;
};

// Whether another thread can take the lock right now.
bool isFreeForAnotherThread(basewerk::Mutex& mutex) {
  return std::async(std::launch::async, [&] {
           if (!mutex.tryLock()) return false;
           mutex.unlock();
           return true;
         }).get();
}

class RawMutexTest : public testing::Test {
 protected:
  basewerk::Mutex mutex;
};

TEST_F(RawMutexTest, SyncHoldsTheLockForTheBodyAndReturnsItsResult) {
  bool heldDuringBody = false;
  std::string result = toolwerk::sync(mutex, [&] {
    heldDuringBody = !isFreeForAnotherThread(mutex);
    return std::string("done");
  });
  EXPECT_TRUE(heldDuringBody);
  EXPECT_EQ(result, "done");
  EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

TEST_F(RawMutexTest, SyncReleasesTheLockWhenTheBodyThrows) {
  try {
    toolwerk::sync(mutex, []() -> int { throw ThrownByBody{42}; });
    FAIL() << "the error did not reach the caller";
  } catch (const ThrownByBody& error) {
    EXPECT_EQ(error.code, 42);
  }
  EXPECT_TRUE(mutex.tryLock());
  mutex.unlock();
}

TEST_F(RawMutexTest, TrySyncSkipsTheBodyWhileAnotherThreadHoldsTheLock) {
  std::promise<void> locked, release;
  auto holder = std::async(std::launch::async, [&] {
    mutex.lock();
    locked.set_value();
    release.get_future().wait();
    mutex.unlock();
  });
  locked.get_future().wait();
  int runs = 0;
  EXPECT_EQ(toolwerk::trySync(mutex, [&] { return ++runs; }), std::nullopt);
  EXPECT_FALSE(toolwerk::trySync(mutex, [&] { ++runs; }));
  EXPECT_EQ(runs, 0);
  release.set_value();
  holder.get();

  EXPECT_EQ(toolwerk::trySync(mutex, [&] { return ++runs; }), 1);
  EXPECT_TRUE(toolwerk::trySync(mutex, [&] { ++runs; }));
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

TEST_F(RawMutexTest, TrySyncReleasesTheLockWhenTheBodyThrows) {
  EXPECT_THROW(toolwerk::trySync(mutex, []() -> int { throw std::runtime_error("body"); }), std::runtime_error);
  EXPECT_TRUE(isFreeForAnotherThread(mutex));
}

}  // namespace
