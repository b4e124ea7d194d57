#include "basewerk/Mutex.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace basewerk {

namespace {

// Basewerk sits below the libraries that own the fatal-error report, so it prints its own.
[[noreturn]] void stopOnMutexError(const char* operation, int error) {
  std::fprintf(stderr, "Fatal error: Mutex %s failed: %s\n", operation, std::strerror(error));
  std::fflush(stderr);
  std::abort();
}

}  // namespace

Mutex::Mutex() {
  pthread_mutexattr_t attributes;
  if (int error = pthread_mutexattr_init(&attributes)) stopOnMutexError("attribute creation", error);
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_ERRORCHECK);
  int error = pthread_mutex_init(&primitive_, &attributes);
  pthread_mutexattr_destroy(&attributes);
  if (error) stopOnMutexError("creation", error);
}

Mutex::~Mutex() { pthread_mutex_destroy(&primitive_); }

void Mutex::lock() {
  if (int error = pthread_mutex_lock(&primitive_)) stopOnMutexError("lock", error);
}

bool Mutex::tryLock() {
  int error = pthread_mutex_trylock(&primitive_);
  if (error == 0) return true;
  if (error == EBUSY) return false;
  stopOnMutexError("try-lock", error);
}

void Mutex::unlock() {
  if (int error = pthread_mutex_unlock(&primitive_)) stopOnMutexError("unlock", error);
}

}  // namespace basewerk
