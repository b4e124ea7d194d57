#pragma once

#include <QPointer>

#include <utility>

#include "reactive/Property.h"
#include "streamwerk/adapters/Lifetimes.h"
#include "streamwerk/adapters/QtMainQueueScheduler.h"

namespace streamwerk::detail {

// A binding target of a Qt object: each value is applied on the UI scheduler (at once on the
// main thread, queued onto it from others) for as long as the object lives. The object is held
// weakly, so a value queued before it went is dropped.
template <class T, class Object, class Apply>
reactive::BindingTarget<T> uiBindingTarget(Object& object, Apply apply) {
  return reactive::BindingTarget<T>(
      lifetimeOf(object), [target = QPointer<Object>(&object), scheduler = uiScheduler(), apply](const T& value) {
        scheduler->schedule([target, apply, value] {
          if (Object* alive = target.data()) apply(*alive, value);
        });
      });
}

}  // namespace streamwerk::detail
