#pragma once

#include "plexa_model/operations/ObjectsOrderChange.h"

namespace plexa_model {

// A label that is moved or edited comes to the front of everything it overlaps.
inline ObjectsOrderChange relationshipLabelToFront(const Diagram& diagram,
                                                   const Diagram::RelationshipLabelIdentifier& labelIdentifier) {
  return makeBringToFrontOrderChange(diagram, {}, {}, {labelIdentifier});
}

}  // namespace plexa_model
