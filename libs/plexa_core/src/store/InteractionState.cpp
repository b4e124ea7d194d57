#include "plexa_core/store/InteractionState.h"

namespace plexa_core {

InteractionState InteractionState::copy() const {
  InteractionState copy;
  copy.interactiveOrdering = interactiveOrdering;
  copy.interactiveGeometry = interactiveGeometry;
  if (currentSession) copy.currentSession = currentSession->clone();
  copy.terminationRoutine = terminationRoutine;
  return copy;
}

}  // namespace plexa_core
