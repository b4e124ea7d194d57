#pragma once

#include <variant>

#include "reactive/Lifetime.h"

class QObject;

namespace streamwerk {

// The value of signals that only tell that something happened.
using Empty = std::monostate;

// The life of a Qt object: it ends when the object is destroyed (at its `destroyed` signal, or
// when the object deletes its children, whichever comes first). One lifetime per object, kept by
// a hidden child; every call for the same object returns it. Main thread (the object's thread).
reactive::Lifetime lifetimeOf(QObject& object);

// Whether the calling thread is the application's main thread.
bool isMainThread();

}  // namespace streamwerk
