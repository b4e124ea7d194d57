#pragma once

#include <pthread.h>

namespace basewerk {

// A POSIX mutex, shared by reference by everything that locks with it (hold it by reference or
// through a smart pointer; it neither copies nor moves, since the primitive must stay in place).
//
// The mutex checks errors: locking it again from the thread that holds it, or unlocking it from
// a thread that does not, stops the program instead of deadlocking or corrupting the lock.
class Mutex {
 public:
  using Primitive = pthread_mutex_t;

  Mutex();
  ~Mutex();
  Mutex(const Mutex&) = delete;
  Mutex& operator=(const Mutex&) = delete;

  Primitive& primitive() { return primitive_; }
  const Primitive& primitive() const { return primitive_; }

  // Blocks until the calling thread holds the lock.
  void lock();
  // Takes the lock when it is free and returns true; returns false at once when it is held.
  bool tryLock();
  void unlock();

 private:
  Primitive primitive_;
};

}  // namespace basewerk
