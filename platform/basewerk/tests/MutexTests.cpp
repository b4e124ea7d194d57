#include "basewerk/Mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(Mutex, TryLockFailsWhileAnotherThreadHoldsIt) {
  basewerk::Mutex mutex;
  mutex.lock();
  bool acquiredElsewhere = true;
  std::thread([&] { acquiredElsewhere = mutex.tryLock(); }).join();
  EXPECT_FALSE(acquiredElsewhere);
  mutex.unlock();

  std::thread([&] {
    acquiredElsewhere = mutex.tryLock();
    if (acquiredElsewhere) mutex.unlock();
  }).join();
  EXPECT_TRUE(acquiredElsewhere);
}

TEST(Mutex, ExcludesConcurrentUpdates) {
  basewerk::Mutex mutex;
  long counter = 0;  // deliberately not atomic: only the mutex protects it
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        mutex.lock();
        ++counter;
        mutex.unlock();
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 40000);
}

TEST(MutexDeathTest, RelockingFromTheHoldingThreadStops) {
  EXPECT_DEATH(
      {
        basewerk::Mutex mutex;
        mutex.lock();
        mutex.lock();
      },
      "Fatal error: Mutex lock failed");
}

TEST(MutexDeathTest, UnlockingAFreeMutexStops) {
  EXPECT_DEATH(
      {
        basewerk::Mutex mutex;
        mutex.unlock();
      },
      "Fatal error: Mutex unlock failed");
}

}  // namespace
