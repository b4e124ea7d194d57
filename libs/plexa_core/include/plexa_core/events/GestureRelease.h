#pragma once

#include "plexa_core/events/CoreEvents.h"
#include "plexa_core/events/Event.h"
#include "plexa_core/events/InputEvents.h"

namespace plexa_core {

// Whether `event` ends a drag gesture keeping what it shows: the button going up, or the canvas
// committing the running interaction mid-drag (before a save, an export or the palette editor),
// so that a half-finished move is part of what gets written.
inline bool releasesGesture(const Event& event) {
  if (eventIs<LeftMouseUpEvent>(event)) return true;
  const auto* terminate = eventAs<TerminateInteractionEvent>(event);
  return terminate != nullptr && terminate->caseValue() == TerminateInteractionEvent::Case::commit;
}

}  // namespace plexa_core
