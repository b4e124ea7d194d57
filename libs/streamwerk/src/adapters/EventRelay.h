#pragma once

#include <QEvent>
#include <QObject>

#include <utility>
#include <vector>

#include "reactive/Signal.h"

namespace streamwerk::detail {

// Turns the events that reach one object into signals: a hidden child of the object that
// filters its events (without holding any back) and sends each event of a watched type into that
// type's pipe. One relay per object serves every signal made for it, so observers of one type
// are called in the order they began observing. The pipes end when the object dies.
//
// The event is valid only during the delivery; observers map it to what they need at once.
class EventRelay final : public QObject {
 public:
  static EventRelay& of(QObject& object);

  reactive::Signal<QEvent*> events(QEvent::Type type);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit EventRelay(QObject& object);

  std::vector<std::pair<QEvent::Type, reactive::Pipe<QEvent*>>> pipes_;
};

}  // namespace streamwerk::detail
