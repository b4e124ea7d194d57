#include "adapters/EventRelay.h"

#include <algorithm>

#include "adapters/AttachedObject.h"
#include "streamwerk/adapters/Lifetimes.h"

namespace streamwerk::detail {

EventRelay& EventRelay::of(QObject& object) {
  return attachedObject<EventRelay>(object, [&] { return new EventRelay(object); });
}

EventRelay::EventRelay(QObject& object) : QObject(&object) {
  setObjectName(QStringLiteral("streamwerk.eventRelay"));
  object.installEventFilter(this);
}

reactive::Signal<QEvent*> EventRelay::events(QEvent::Type type) {
  auto found = std::find_if(pipes_.begin(), pipes_.end(), [type](const auto& entry) { return entry.first == type; });
  if (found == pipes_.end()) {
    pipes_.emplace_back(type, reactive::Signal<QEvent*>::pipe());
    found = std::prev(pipes_.end());
  }
  return found->second.output;
}

bool EventRelay::eventFilter(QObject* watched, QEvent* event) {
  if (watched != parent()) return false;
  const QEvent::Type type = event->type();
  for (const auto& [watchedType, pipe] : pipes_) {
    if (watchedType != type) continue;
    // A copy: an observer may ask for another type's signal and so grow the list.
    const reactive::Observer<QEvent*> input = pipe.input;
    input.send(event);
    break;
  }
  return false;
}

}  // namespace streamwerk::detail
